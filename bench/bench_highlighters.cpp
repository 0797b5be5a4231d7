// Benchmarks of the dialect highlighters: scanning a 20,000-line file line by line with ranges, styling all of it
// in the styled editor (as a jump to its end does), the restyle after one keystroke that changes no range, and
// opening a generated driver of 144,595 lines in the "Generated Code" page.
#include "editor/SynHighlighterCpp.h"
#include "editor/SynHighlighterPas.h"
#include "editor/SynHighlighterVB.h"
#include "editor/ui/CodeEditor.h"
#include "editor/ui/GeneratedCodeForm.h"
#include "editor/ui/SynQsciLexer.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int FileLines = 20000;

// A generated file of the dialect with its comments (one with a link), directives, strings and numbers.
QByteArray GeneratedFile(int language, int lines = FileLines)
{
    QByteArray out;
    for (int i = 0; i < lines; ++i) {
        const QByteArray n = QByteArray::number(i);
        switch (language * 10 + i % 10) {
        case 0: out += "/* Object " + n; break;
        case 1: out += "   see http://example.com/objects */ #define OBJECT_" + n + " 0x" + QByteArray::number(i, 16); break;
        case 2: out += "const code char Button" + n + "_Caption[7] = \"Button\";"; break;
        case 3: out += "  Button" + n + ".Left = " + n + "; // left edge"; break;
        case 4: out += "  if (Button" + n + ".Active != 0 && x >= 1.5f) {"; break;
        case 5: out += "    DrawButton(&Button" + n + ");"; break;
        case 6: out += "  }"; break;
        case 7: out += "  asm { nop; }"; break;
        case 8: out += "#ifdef OBJECT_" + n; break;
        case 9: out += "void Button" + n + "OnClick() { Button" + n + ".Color = 0b1010 + 017; }"; break;
        case 10: out += "{ Object " + n; break;
        case 11: out += "  see http://example.com/objects } {$IFDEF OBJECT_" + n + "}"; break;
        case 12: out += "  Button" + n + "_Caption : string[7]; const 'Button' + #13#10;"; break;
        case 13: out += "  Button" + n + ".Left := " + n + "; // left edge"; break;
        case 14: out += "  if (Button" + n + ".Active <> 0) and (x >= 1.5) then"; break;
        case 15: out += "  begin DrawButton(@Button" + n + "); end;"; break;
        case 16: out += "  (* plain comment *)"; break;
        case 17: out += "  property Color: Word read FColor write SetColor;"; break;
        case 18: out += "  asm nop end;"; break;
        case 19: out += "procedure Button" + n + "OnClick; begin Button" + n + ".Color := $FF + %1010; end;"; break;
        case 20: out += "' Object " + n + " see http://example.com/objects"; break;
        case 21: out += "#IF OBJECT_" + n + " THEN"; break;
        case 22: out += "dim Button" + n + "_Caption as string[7]"; break;
        case 23: out += "  Button" + n + ".Left = " + n + " ' left edge"; break;
        case 24: out += "  if (Button" + n + ".Active <> 0) and (x >= 1.5) then"; break;
        case 25: out += "    DrawButton(@Button" + n + ")"; break;
        case 26: out += "  end if"; break;
        case 27: out += "Label" + n + ": x = $FF + %1010 + 0x1F"; break;
        case 28: out += "  asm nop end asm"; break;
        case 29: out += "sub procedure Button" + n + "OnClick() Button" + n + ".Color = 1.5E+3 end sub"; break;
        }
        out += "\r\n";
    }
    return out;
}

std::unique_ptr<TSynCustomHighlighter> Highlighter(int language)
{
    switch (language) {
    case 1: return std::make_unique<TSynPasSyn>();
    case 2: return std::make_unique<TSynVBSyn>();
    default: return std::make_unique<TSynCppSyn>();
    }
}

// Scans every line as the editor does, with the range carried from line to line.
void BM_ScanFile(benchmark::State& state)
{
    const int language = int(state.range(0));
    const QByteArray file = GeneratedFile(language);
    std::vector<QByteArray> lines;
    QList<QByteArray> parts = file.split('\n');
    parts.removeLast(); // after the last line break
    for (const QByteArray& line : parts)
        lines.push_back(line.endsWith('\r') ? line.chopped(1) : line);
    auto h = Highlighter(language);
    qint64 tokens = 0;
    for (auto _ : state) {
        h->ClearRange();
        for (const QByteArray& line : lines) {
            h->StartLine(line.constData(), 0);
            while (!h->AtLineEnd()) {
                benchmark::DoNotOptimize(h->TokenAttribute());
                ++tokens;
                h->NextToken();
            }
        }
    }
    state.SetLabel(h->LanguageTitle().toStdString() + ", " + std::to_string(lines.size()) + " lines");
    state.counters["tokens/iter"] = double(tokens) / double(state.iterations());
}
BENCHMARK(BM_ScanFile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void SetBytes(QsciScintilla& editor, const QByteArray& bytes)
{
    editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, bytes.size(), bytes.constData());
}

// The file set in the styled editor and every line styled (what a jump to the end of the file costs).
void BM_OpenStyled(benchmark::State& state)
{
    const int language = int(state.range(0));
    const QByteArray file = GeneratedFile(language);
    for (auto _ : state) {
        auto h = Highlighter(language);
        QsciScintilla editor;
        TSynQsciLexer lexer(h.get());
        lexer.Attach(&editor);
        editor.resize(800, 600);
        SetBytes(editor, file);
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
        editor.setLexer(nullptr);
    }
}
BENCHMARK(BM_OpenStyled)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One keystroke in the middle of the file that changes no range, and the restyle of a screenful from there.
void BM_KeystrokeRestyle(benchmark::State& state)
{
    const int language = int(state.range(0));
    auto h = Highlighter(language);
    QsciScintilla editor;
    TSynQsciLexer lexer(h.get());
    lexer.Attach(&editor);
    SetBytes(editor, GeneratedFile(language));
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    const int line = FileLines / 2 + 5; // a code line ("DrawButton(...)" / "begin ..." / "DrawButton(...)")
    for (auto _ : state) {
        const long at = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line) + 6;
        editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, at, "x");
        const long screenEnd = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 60);
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, at, screenEnd);
        state.PauseTiming();
        editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, at, 1);
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, at, screenEnd);
        state.ResumeTiming();
    }
    editor.setLexer(nullptr);
}
BENCHMARK(BM_KeystrokeRestyle)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Opening the generated driver of a project of 100 screens of 50 components (144,595 lines) in the "Generated
// Code" page: the file read, set in the page's editor and the page painted, as the user sees it after a
// generation. styled_lines: the lines styled by then.
void BM_OpenInGeneratedCodePage(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Big_driver.c"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(GeneratedFile(0, int(state.range(0)))) < 0) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    TfrmGeneratedCode form;
    form.resize(1000, 700);
    form.show();
    QApplication::processEvents();
    double styled = 0;
    for (auto _ : state) {
        form.ShowGeneratedFiles({path});
        TCodeEditor* editor = form.PageEditor(0);
        editor->viewport()->repaint();
        const long endStyled = editor->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
        styled = double(editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, endStyled));
        state.PauseTiming();
        form.ClearGeneratedCode();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["styled_lines"] = styled;
}
BENCHMARK(BM_OpenInGeneratedCodePage)->Arg(144595)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
