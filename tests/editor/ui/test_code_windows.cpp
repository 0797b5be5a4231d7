// The code windows offscreen: the editor control behind the documents, the user-code window's keys, the
// generated-code pages and their refusal of edits.
#include <gtest/gtest.h>

#include "editor/SynHighlighterCpp.h"
#include "editor/SynHighlighterPas.h"
#include "editor/ui/CodeEditor.h"
#include "editor/ui/GeneratedCodeForm.h"
#include "editor/ui/UserCodeForm.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <functional>

namespace {

// Drives the code editor and the two windows built on it through direct calls and synthetic key
// presses, then compares text, line flags, callback counts and dialogs with fixed expectations.
// Files go from Write into the temporary folder and from there into a window through LoadFromFile
// or ShowGeneratedFiles. Dialogs are scripted: an answer is queued with Answer before the action
// that asks, and Shown is checked afterwards. GoogleTest builds a new fixture for each test, so
// files and recorded dialogs do not carry over.
class CodeWindowsTest : public ::testing::Test {
protected:
    TTempProgramFolder Folder;
    TScriptedDialogs Dialogs;
    TDialogsScope Scope{&Dialogs};
    QTemporaryDir Dir;
    // Runs after the test body's windows are gone but before the fixture's members are destroyed,
    // so the settings are freed while Folder still stands.
    void TearDown() override { FreeProgramSettings(); }
    // Creates or overwrites a file with exact bytes and a fixed modification time. Two writes with
    // the default time get the same stamp, so a test can change the content without the time
    // giving it away.
    QString Write(const QString& name, const QByteArray& bytes, const QDateTime& time = QDateTime(QDate(2024, 1, 1), QTime(9, 0)))
    {
        const QString path = Dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        // The time is set on a second opening, after close has flushed the bytes, so that no late
        // write moves it again. setFileTime needs an open file, and ReadWrite, unlike WriteOnly,
        // does not truncate it.
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(time, QFileDevice::FileModificationTime);
        return path;
    }
};

TEST_F(CodeWindowsTest, TheEditorBufferKeepsLinesFlagsAndTheCodePage)
{
    TCodeEditor e;
    EXPECT_EQ(e.LineCount(), 0);
    e.SetLines({QStringLiteral("a"), QStringLiteral("\u20ac b"), QStringLiteral("c")});
    EXPECT_EQ(e.LineCount(), 3);
    EXPECT_EQ(e.Line(1), QStringLiteral("\u20ac b")); // Windows-1252 0x80 both ways
    // The characters a, euro sign, space, b and c take five bytes, and two one-byte line ends make
    // seven; the last line has no end.
    EXPECT_EQ(e.SendScintilla(QsciScintillaBase::SCI_GETLENGTH), 7); // one byte for the euro sign
    e.SetLineFlag(1, true);
    e.InsertLine(0, QStringLiteral("first"));
    e.InsertLine(4, QStringLiteral("last"));
    e.ReplaceLine(3, QStringLiteral("C"));
    EXPECT_EQ(e.Lines(), (QStringList{QStringLiteral("first"), QStringLiteral("a"), QStringLiteral("\u20ac b"),
                                      QStringLiteral("C"), QStringLiteral("last")}));
    EXPECT_TRUE(e.LineFlag(2)); // moved with its line
    EXPECT_FALSE(e.LineFlag(1));
    e.DeleteLine(4);
    e.DeleteLine(0);
    EXPECT_EQ(e.Lines(), (QStringList{QStringLiteral("a"), QStringLiteral("\u20ac b"), QStringLiteral("C")}));
    EXPECT_TRUE(e.LineFlag(1));
    EXPECT_TRUE(e.Modified());
    EXPECT_NE(e.markerFindNext(0, 1 << TCodeEditor::ModifiedMarker), -1); // the gutter marks the edits
    e.SetModified(false);
    EXPECT_EQ(e.markerFindNext(0, 1 << TCodeEditor::ModifiedMarker), -1);
    e.SetCaret(2, 9);
    EXPECT_EQ(e.CaretLine(), 2);
    EXPECT_EQ(e.CaretColumn(), 1); // within the line
}

// A key that changes the text marks the project; keys that only read it (arrows, F12, a menu's Alt) do not, and
// neither does a file loaded into the editor.
TEST_F(CodeWindowsTest, AKeyThatChangesTheTextMarksTheProjectAndF12GoesToTheDisplay)
{
    TfrmUserCode form;
    form.resize(500, 300);
    form.show();
    int edits = 0, display = 0;
    form.OnTextEdited = [&] { ++edits; };
    form.OnDisplayPanel = [&] { ++display; };
    // The line is added with no buffer attached, and SrcEditor is attached afterwards; the edit
    // callback is already connected, and neither step may fire it.
    form.Document().SetBuffer(nullptr);
    form.Document().Add(QStringLiteral("int a;"));
    form.Document().SetBuffer(form.SrcEditor);
    EXPECT_EQ(edits, 0);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_End, Qt::Key_Alt, Qt::Key_F12})
        QTest::keyClick(form.SrcEditor, key);
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(display, 1);
    QTest::keyClick(form.SrcEditor, Qt::Key_X);
    // One key may report more than one change, so just a lower bound is checked, and the undo is
    // measured against the count reached here.
    EXPECT_GE(edits, 1);
    const int typed = edits;
    QTest::keyClick(form.SrcEditor, Qt::Key_Z, Qt::ControlModifier); // undone: changed again
    EXPECT_GT(edits, typed);
    // The pop-up menu of the editor.
    QStringList captions;
    for (QAction* a : form.PopupMenu->actions())
        captions << a->text() + u' ' + a->shortcut().toString();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Cut Ctrl+X"), QStringLiteral("Copy Ctrl+C"),
                                     QStringLiteral("Paste Ctrl+V")}));
    EXPECT_FALSE(form.SrcEditor->accessibleName().isEmpty());
}

TEST_F(CodeWindowsTest, AnExternalChangeIsAskedOnceInTheWindow)
{
    TfrmUserCode form;
    form.show();
    const QString path = Write(QStringLiteral("P_events_code.c"), "void a() {}\r\n");
    ASSERT_TRUE(form.Document().LoadFromFile(path));
    EXPECT_EQ(form.SrcEditor->text(), QStringLiteral("void a() {}"));
    Write(QStringLiteral("P_events_code.c"), "void b() {}\r\n", QDateTime(QDate(2024, 1, 1), QTime(9, 30)));
    Dialogs.Answer(mrNo);
    // Declining keeps the editor's text and also settles this change: the second call finds
    // nothing new and opens no dialog, so the count stays at one.
    EXPECT_EQ(form.CheckUserCodeFileChanged(path, QStringLiteral("P")), TUserCodeCheck::Kept);
    EXPECT_EQ(form.CheckUserCodeFileChanged(path, QStringLiteral("P")), TUserCodeCheck::Unchanged);
    EXPECT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(form.SrcEditor->text(), QStringLiteral("void a() {}"));
}

TEST_F(CodeWindowsTest, ALetterInGeneratedCodeOffersTheCompilerAndCtrlCCopies)
{
    TfrmGeneratedCode form;
    form.resize(600, 400);
    int started = 0;
    form.CompilerName = [] { return QStringLiteral("korvaC PRO for ARM"); };
    form.StartCompiler = [&] { ++started; };
    form.show();
    form.ShowGeneratedFiles({Write(QStringLiteral("P_main.c"), "void main() {}\r\n")});
    TCodeEditor* e = form.SynEdit1;
    e->setFocus();
    // Ctrl+C is tried before an answer is queued: it must copy the selection and not count as a
    // typed letter that offers the compiler.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("void main() {}"));
    Dialogs.Answer(mrYes);
    QTest::keyClick(e, Qt::Key_K);
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Content, QStringLiteral("Would you like to run korvaC PRO for ARM?"));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(e->text(), QStringLiteral("void main() {}")); // read-only
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(Dialogs.Shown.size(), 1u);
}

TEST_F(CodeWindowsTest, OnePagePerGeneratedFileAndClearingHidesThem)
{
    TfrmGeneratedCode form;
    form.show();
    QStringList paths;
    for (int i = 1; i <= 7; ++i)
        paths << Write(QStringLiteral("f%1.c").arg(i), QStringLiteral("file %1\r\n").arg(i).toLatin1());
    form.ShowGeneratedFiles(paths);
    ASSERT_EQ(form.AdvOfficePager1->count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(form.AdvOfficePager1->tabText(i), QStringLiteral("f%1.c").arg(i + 1));
        ASSERT_TRUE(form.PageEditor(i));
        // The first five are loaded, each in its own page; the others are captioned only.
        EXPECT_EQ(form.PageEditor(i)->text(), i < 5 ? QStringLiteral("file %1").arg(i + 1) : QString()) << i;
    }
    form.ShowGeneratedFiles(paths.mid(0, 2));
    EXPECT_EQ(form.AdvOfficePager1->count(), 2);
    // The files f3.c to f7.c now take pages 0 to 4. As the seventh page f7.c had just a caption;
    // as the fifth it is loaded, so the position in the list decides.
    form.ShowGeneratedFiles(paths.mid(2, 5));
    EXPECT_EQ(form.AdvOfficePager1->count(), 5);
    EXPECT_EQ(form.PageEditor(4)->text(), QStringLiteral("file 7"));
    form.ClearGeneratedCode();
    EXPECT_FALSE(form.AdvOfficePager1->isVisible());
    EXPECT_TRUE(form.SynEdit1->text().isEmpty());
}

// Showing the files again (after each generation) loads only a page whose file changed: one that shows the
// same file's bytes keeps its text and what the reader set in it (here a line flag).
TEST_F(CodeWindowsTest, ShowingTheFilesAgainReloadsOnlyAPageWhoseFileChanged)
{
    const struct {
        const char* Name;
        std::function<QString(TfrmGeneratedCode&)> Between; // returns the path shown second
        QString Text;
        bool Kept;
    } cases[] = {
        {"the same bytes", [this](TfrmGeneratedCode&) { return Dir.filePath("f.c"); },
         QStringLiteral("one\ntwo"), true},
        {"other bytes of the same size",
         [this](TfrmGeneratedCode&) { return Write(QStringLiteral("f.c"), "one\r\nsix\r\n"); },
         QStringLiteral("one\nsix"), false},
        {"another file of the same bytes",
         [this](TfrmGeneratedCode&) { return Write(QStringLiteral("g.c"), "one\r\ntwo\r\n"); },
         QStringLiteral("one\ntwo"), false},
        {"the pages cleared in between",
         [this](TfrmGeneratedCode& form) {
             // Clearing drops what the page knew of its file, so the same path with the same bytes
             // is loaded again and the flag is gone.
             form.ClearGeneratedCode();
             return Dir.filePath("f.c");
         },
         QStringLiteral("one\ntwo"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmGeneratedCode form;
        form.show();
        // The file is written anew for each case, since an earlier case leaves one and six in it.
        form.ShowGeneratedFiles({Write(QStringLiteral("f.c"), "one\r\ntwo\r\n")});
        form.SynEdit1->SetLineFlag(1, true);
        form.ShowGeneratedFiles({c.Between(form)});
        EXPECT_EQ(form.SynEdit1->text(), c.Text);
        EXPECT_EQ(form.SynEdit1->LineFlag(1), c.Kept);
        EXPECT_TRUE(form.SynEdit1->isVisible());
        EXPECT_FALSE(form.SynEdit1->Modified());
    }
}

TEST_F(CodeWindowsTest, SetLanguageGivesTheEditorsTheDialectsHighlighter)
{
    TfrmUserCode user;
    TfrmGeneratedCode generated;
    user.SetLanguage(2);
    generated.SetLanguage(2);
    EXPECT_EQ(user.SrcEditor->Highlighter(), static_cast<TSynCustomHighlighter*>(user.SynPasSyn1));
    EXPECT_EQ(generated.SynEdit4->Highlighter(), static_cast<TSynCustomHighlighter*>(generated.SynPasSyn1));
    EXPECT_EQ(generated.SynEdit5->Highlighter(), static_cast<TSynCustomHighlighter*>(generated.SynCppSyn1)); // the fifth keeps C
    // With 0 the editor still has SynPasSyn1, the highlighter that 2 gave it.
    user.SetLanguage(0);
    EXPECT_EQ(user.SrcEditor->Highlighter(), static_cast<TSynCustomHighlighter*>(user.SynPasSyn1));
}

} // namespace
