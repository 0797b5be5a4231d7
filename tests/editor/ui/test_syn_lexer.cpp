#include <gtest/gtest.h>

#include "editor/SynHighlighterCpp.h"
#include "editor/SynHighlighterPas.h"
#include "editor/SynHighlighterVB.h"
#include "editor/ui/SynQsciLexer.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QWidget>

namespace {

// An editor with a lexer over a highlighter, its text set as bytes (8-bit) and styled throughout.
struct TStyledEditor {
    explicit TStyledEditor(TSynCustomHighlighter* h) : Lexer(h)
    {
        Lexer.Attach(&Editor);
    }
    ~TStyledEditor() { Editor.setLexer(nullptr); }
    void SetBytes(const QByteArray& bytes, bool styled = true)
    {
        Editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        Editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, bytes.size(), bytes.constData());
        if (styled)
            Colourise();
    }
    // Restyles from the start up to a position (everything by default).
    void Colourise(int end = -1) { Editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, end); }
    // Styles what is not styled yet up to the end of a line, as showing the line does.
    void StyleTo(int line)
    {
        const long endStyled = Editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
        Editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, endStyled, LineStart(line + 1));
    }
    // The lines styled so far (from the first).
    int StyledLines()
    {
        const long endStyled = Editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
        return int(Editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, endStyled));
    }
    int StyleAt(int position) { return int(Editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position)); }
    int LineStart(int line) { return int(Editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line)); }
    // The style of every byte of a line, as attribute names joined by '|' where the style changes; the line is
    // styled first if it was not, as when the user scrolls to it.
    std::string LineStyles(int line)
    {
        StyleTo(line);
        const int from = LineStart(line);
        const int to = int(Editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line));
        std::string out;
        int last = -1;
        for (int p = from; p < to; ++p) {
            const int s = StyleAt(p);
            if (s != last) {
                if (!out.empty())
                    out += '|';
                out += Lexer.description(s).toStdString();
                last = s;
            }
        }
        return out;
    }

    QsciScintilla Editor;
    TSynQsciLexer Lexer;
};

TEST(SynQsciLexer, OneStylePerAttributeWithTheAttributesLook)
{
    TSynCppSyn h;
    TStyledEditor e(&h);
    EXPECT_STREQ(e.Lexer.language(), "C/C++");
    for (int i = 0; i < h.AttrCount(); ++i)
        EXPECT_EQ(e.Lexer.description(i), h.Attribute(i)->Name());
    EXPECT_TRUE(e.Lexer.description(h.AttrCount()).isEmpty());
    const int key = h.AttributeIndex(h.KeyAttri);
    EXPECT_TRUE(e.Lexer.font(key).bold());
    EXPECT_TRUE(e.Lexer.font(h.AttributeIndex(h.HttpAttri)).underline());
    EXPECT_FALSE(e.Lexer.font(h.AttributeIndex(h.IdentifierAttri)).italic());
    EXPECT_EQ(e.Editor.SendScintilla(QsciScintillaBase::SCI_GETCODEPAGE), 0); // 8-bit document
    // Word characters: the identifier characters, also the accented letters of Windows-1252.
    const std::string words = e.Lexer.wordCharacters();
    EXPECT_NE(words.find('_'), std::string::npos);
    EXPECT_NE(words.find(char(0xE9)), std::string::npos);
    EXPECT_EQ(words.find('$'), std::string::npos);
}

TEST(SynQsciLexer, StylesAShortFileAndRestylesWhenAnEditOpensABlockComment)
{
    TSynCppSyn h;
    TStyledEditor e(&h);
    e.SetBytes("int x; // see http://a\r\ny = 1;\r\n#define Y 1\r\nreturn x;\r\n/* done */\r\n");
    EXPECT_EQ(e.LineStyles(0), "Reserved Word|Space|Identifier|Symbol|Space|Comment|Web link");
    EXPECT_EQ(e.LineStyles(1), "Identifier|Space|Symbol|Space|Number|Symbol");
    EXPECT_EQ(e.LineStyles(2), "Preprocessor");
    EXPECT_EQ(e.LineStyles(3), "Reserved Word|Space|Identifier|Symbol");
    EXPECT_EQ(e.LineStyles(4), "Comment");

    // "/*" at the end of the second line comments out everything up to the "*/" of the last line: the lines below
    // show it when they are styled, as they come into view.
    e.Editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, e.LineStart(2) - 2, "/*");
    e.Colourise(e.LineStart(2));
    EXPECT_EQ(e.LineStyles(1), "Identifier|Space|Symbol|Space|Number|Symbol|Comment");
    EXPECT_EQ(e.LineStyles(2), "Comment");
    EXPECT_EQ(e.LineStyles(3), "Comment");
    EXPECT_EQ(e.LineStyles(4), "Comment");
    // ... and closing it again brings the code back.
    e.Editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, e.LineStart(3), "*/");
    e.Colourise(e.LineStart(4));
    EXPECT_EQ(e.LineStyles(2), "Comment");
    EXPECT_EQ(e.LineStyles(3), "Comment|Reserved Word|Space|Identifier|Symbol");
    EXPECT_EQ(e.LineStyles(4), "Comment");
}

TEST(SynQsciLexer, StylesTheLinesShownAndTheLinesBeforeThemWhenTheyComeIntoView)
{
    TSynCppSyn h;
    TStyledEditor e(&h);
    // A block comment over the first 20,000 lines, then 20,000 lines of code.
    QByteArray text = "/* opened\r\n";
    for (int i = 1; i < 20000; ++i)
        text += "  x = " + QByteArray::number(i) + ";\r\n";
    text += "*/ int y;\r\n";
    for (int i = 20001; i < 40000; ++i)
        text += "y = " + QByteArray::number(i) + ";\r\n";
    e.Editor.resize(600, 400);
    e.Editor.show();
    QApplication::processEvents();
    e.SetBytes(text, false);
    e.Editor.viewport()->repaint();
    // Opening styled the first screen, not the file.
    EXPECT_GT(e.StyledLines(), 10);
    EXPECT_LT(e.StyledLines(), 200);
    EXPECT_EQ(e.LineStyles(5), "Comment");

    // A jump far down styles the lines shown and, for the comment's range, those before them.
    e.Editor.setFirstVisibleLine(30000);
    e.Editor.viewport()->repaint();
    EXPECT_GT(e.StyledLines(), 30010);
    EXPECT_LT(e.StyledLines(), 30200);
    EXPECT_EQ(e.LineStyles(30005), "Identifier|Space|Symbol|Space|Number|Symbol");
    EXPECT_EQ(e.LineStyles(19999), "Comment");
    EXPECT_EQ(e.LineStyles(20000), "Comment|Space|Reserved Word|Space|Identifier|Symbol");

    // An edit at the top restyles from there as far as the screen; the lines below follow when shown.
    e.Editor.setFirstVisibleLine(0);
    e.Editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 0L, 2L); // "/*" goes: the comment is no more
    e.Editor.viewport()->repaint();
    EXPECT_LT(e.StyledLines(), 200);
    EXPECT_EQ(e.LineStyles(5), "Space|Identifier|Space|Symbol|Space|Number|Symbol");
    EXPECT_EQ(e.LineStyles(20000), "Symbol|Space|Reserved Word|Space|Identifier|Symbol");
    e.Editor.hide();
}

TEST(SynQsciLexer, BytesAbove127ScanAsTheDialectSaysAndANulEndsTheLinesScan)
{
    TSynPasSyn h;
    TStyledEditor e(&h);
    // 0xE9 is unknown in Pascal (shown as a symbol); a NUL ends the scan, the rest shows as unknown.
    e.SetBytes(QByteArray("x\xE9y\r\n", 5) + QByteArray("a\0{b\r\nbegin", 11));
    EXPECT_EQ(e.LineStyles(0), "Identifier|Symbol|Identifier");
    EXPECT_EQ(e.LineStyles(1), "Identifier|Symbol");
    // The brace after the NUL opened no comment: the next line is code.
    EXPECT_EQ(e.LineStyles(2), "Reserved Word");
}

TEST(SynQsciLexer, AttributeAndSchemeChangesReachTheEditor)
{
    TSynCppSyn h;
    TStyledEditor e(&h);
    QSignalSpy colours(&e.Lexer, &QsciLexer::colorChanged);
    h.CommentAttri->SetForeground(0x0000FF); // red, as 0x00BBGGRR
    EXPECT_GE(colours.count(), 1);
    const int comment = h.AttributeIndex(h.CommentAttri);
    EXPECT_EQ(e.Lexer.color(comment), QColor(255, 0, 0));
    // Scintilla keeps colours as 0x00BBGGRR too.
    EXPECT_EQ(e.Editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, comment) & 0xFFFFFF, 0x0000FF);
}

} // namespace

namespace {

TEST(SynQsciLexer, FoldLevelsFromBracesInCAndBeginEndInPascal)
{
    auto levels = [](TStyledEditor& e, int lines) {
        std::vector<int> out;
        for (int line = 0; line < lines; ++line) {
            const int level = int(e.Editor.SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, line));
            const int depth = (level & QsciScintillaBase::SC_FOLDLEVELNUMBERMASK) - QsciScintillaBase::SC_FOLDLEVELBASE;
            out.push_back((level & QsciScintillaBase::SC_FOLDLEVELHEADERFLAG) ? 100 + depth : depth);
        }
        return out;
    };
    TSynCppSyn c;
    TStyledEditor ce(&c);
    // Braces in comments and strings do not count.
    ce.SetBytes("void f()\r\n{ // {\r\n  s = \"}\";\r\n}\r\nx;\r\n");
    EXPECT_EQ(levels(ce, 5), (std::vector<int>{0, 100, 1, 1, 0}));
    TSynPasSyn p;
    TStyledEditor pe(&p);
    pe.SetBytes("begin\r\n  case x of\r\n  1: y;\r\n  END;\r\n{ end }\r\nend;\r\n");
    EXPECT_EQ(levels(pe, 6), (std::vector<int>{100, 101, 2, 2, 1, 1}));
}

} // namespace

namespace {

// The three sample texts side by side with the shipped schemes; with LUMIDESK_SHOT set the window is saved there
// as a picture (run under a display server to look at it).
TEST(SynQsciLexer, ShowsTheSampleTextsOfTheThreeDialects)
{
    TSynCppSyn c;
    TSynPasSyn p;
    TSynVBSyn b;
    QWidget window;
    window.setWindowTitle("Dialect highlighters");
    auto* layout = new QHBoxLayout(&window);
    std::vector<std::unique_ptr<TSynQsciLexer>> lexers;
    for (TSynCustomHighlighter* h : std::initializer_list<TSynCustomHighlighter*>{&c, &p, &b}) {
        const QString scheme = h == &c ? "c" : h == &p ? "pascal" : "basic";
        EXPECT_TRUE(h->LoadSchemeFile(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Whidbey_") + scheme + ".col"));
        auto* editor = new QsciScintilla(&window);
        lexers.push_back(std::make_unique<TSynQsciLexer>(h));
        lexers.back()->SetBaseFont(QFont("DejaVu Sans Mono", 9));
        lexers.back()->Attach(editor);
        editor->setFolding(QsciScintilla::BoxedTreeFoldStyle);
        const QByteArray text = h->SampleText().toLatin1() + "\r\n// see http://example.com\r\n";
        editor->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, text.size(), text.constData());
        layout->addWidget(editor);
    }
    window.resize(1250, 480);
    window.show();
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("LUMIDESK_SHOT")) {
        EXPECT_TRUE(window.grab().save(qEnvironmentVariable("LUMIDESK_SHOT")));
    }
    for (QsciScintilla* editor : window.findChildren<QsciScintilla*>())
        editor->setLexer(nullptr);
}

} // namespace
