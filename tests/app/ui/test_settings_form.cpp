// The settings window on the offscreen platform: loading, OK, Esc, the char-set warning, a failed commit, help.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "app/Splash.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsForm.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "support/TestSupport.h"

namespace {

// Each test gets its own program folder with a known Settings.ini, dialogs that are recorded
// instead of shown, and an observer on the program settings. Tests drive the real form through its
// widgets, then judge the outcome by the file, the observer's count and the recorded dialogs.
class SettingsForm : public ::testing::Test {
protected:
    TTempProgramFolder Folder;
    TScriptedDialogs Dialogs;
    // Declared after Dialogs, so it is destroyed first and never outlives the object it points to.
    TDialogsScope Scope{&Dialogs};
    // Counts change notices: 1 after an accepted OK, 0 where nothing may have been committed.
    struct TObserver : ISettingsObserver {
        int Count = 0;
        void SettingsChanged(TSettings&) override { ++Count; }
    } Observer;

    void SetUp() override
    {
        Folder.WriteFile(QStringLiteral("Settings.ini"),
                         "[Settings]\r\nEnableAutoUpdate=1\r\nDefaultLanguage=korvaPascal\r\nCodeMergeEnabled=0\r\n"
                         "FontName=Liberation Serif\r\nFontSize=14\r\nFontStyleBold=1\r\nSystemFontName=Nouveau IBM\r\n"
                         "SystemFontSize=12\r\nSystemFontStartChar=128\r\nSystemFontEndChar=255\r\n");
        // The settings object is shared by the whole process. It is dropped once the file above is
        // in place, so that the next ProgramSettings() call starts from this file and not from an
        // earlier test's values.
        FreeProgramSettings();
        ProgramSettings().AttachObserver(&Observer);
    }
    void TearDown() override
    {
        // The observer is a member of the fixture, so it must be detached before the fixture goes
        // away.
        ProgramSettings().DetachObserver(&Observer);
        FreeProgramSettings();
    }
    // A fixed family list keeps the font tests independent of the fonts installed on the machine.
    static QStringList Families() { return {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif")}; }
    // Opens the file anew on every call, so it sees what is on disk and not what the form holds.
    // The "<absent>" default tells a missing key from an empty value.
    QString FileValue(const QString& key, const QString& section = QStringLiteral("Settings")) const
    {
        return TIniFile(Folder.File(QStringLiteral("Settings.ini"))).ReadString(section, key, QStringLiteral("<absent>"));
    }
    // Handling one event can queue another, so several passes are made before a test looks at the
    // window.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Activation matters as well as showing: a widget reports hasFocus() only in the active
    // window.
    static void Open(TfrmSettings& w)
    {
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        Settle();
    }
    // Finds the caption at any depth, then keeps the item whose parent is titled top; an empty top
    // stands for a top-level item. If nothing matches, the current node stays and no failure is
    // reported, so check the page index when it matters.
    static void ChooseNode(TfrmSettings& w, const QString& top, const QString& caption)
    {
        for (QTreeWidgetItem* item : w.settingsTreeView->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive))
            if ((item->parent() ? item->parent()->text(0) : QString()) == top)
                w.settingsTreeView->setCurrentItem(item);
    }
};

TEST_F(SettingsForm, ShowsTheStoredSettingsOnItsPages)
{
    TfrmSettings w(nullptr, Families);
    Open(w);
    EXPECT_EQ(w.windowTitle(), "Lumidesk Settings");
    EXPECT_EQ(w.size(), QSize(620, 489));
    ASSERT_EQ(w.settingsTreeView->topLevelItemCount(), 2);
    EXPECT_EQ(w.settingsTreeView->topLevelItem(0)->text(0), "Enviroment");
    EXPECT_EQ(w.settingsTreeView->topLevelItem(1)->text(0), "Projects");
    EXPECT_TRUE(w.settingsTreeView->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(w.settingsTreeView->topLevelItem(1)->isExpanded());
    // The starting file has no [frmSettings] section, so the form opens on the first node and page
    // 0.
    EXPECT_EQ(w.settingsTreeView->topLevelItem(1)->childCount(), 3);
    EXPECT_EQ(w.PageControl->currentIndex(), 0);
    EXPECT_EQ(w.settingsTreeView->currentItem(), w.settingsTreeView->topLevelItem(0));

    EXPECT_TRUE(w.EnableAutoUpdateChkBox->isChecked());
    EXPECT_EQ(w.LangComboBox->currentText(), "korvaPascal");
    EXPECT_FALSE(w.EnableCodeMergeChkBox->isChecked());
    // Follows from CodeMergeEnabled=0 in the starting file: the dependent box is disabled, not
    // just unticked.
    EXPECT_FALSE(w.MergeResChkBox->isEnabled());
    EXPECT_EQ(w.FontSelector->currentText(), "Liberation Serif");
    EXPECT_EQ(w.FontSizeSelector->currentText(), "14");
    EXPECT_TRUE(w.BoldFontBtn->isChecked());
    EXPECT_TRUE(w.PreviewText->font().bold());
    EXPECT_EQ(w.PreviewText->font().pointSize(), 14);
    EXPECT_EQ(w.SystemFontSelector->currentText(), "Nouveau IBM");
    EXPECT_EQ(w.SystemFontSize->count(), 2);
    EXPECT_EQ(w.SystemFontSize->currentText(), "12");
    // Start 128 and end 255 are two separate keys in the file, shown here as one entry.
    EXPECT_EQ(w.SystemFontChrSetComboBox->currentText(), "128 - 255");

    // Ticking "Enable code merge" enables its three boxes at once.
    w.EnableCodeMergeChkBox->click();
    EXPECT_TRUE(w.MergeResChkBox->isEnabled());
    // The tree chooses the page; the pages hold every control with an accessible name.
    ChooseNode(w, QStringLiteral("Projects"), QStringLiteral("System font"));
    EXPECT_EQ(w.PageControl->currentIndex(), 3);
    ChooseNode(w, QStringLiteral("Projects"), QStringLiteral("General"));
    EXPECT_EQ(w.PageControl->currentIndex(), 1);
    // The search is recursive, so controls on pages that are not showing are checked too. The
    // object name in the message identifies the one that fails.
    for (QWidget* child : w.findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(child) || qobject_cast<QSpinBox*>(child) || qobject_cast<QToolButton*>(child)) {
            EXPECT_FALSE(child->accessibleName().isEmpty()) << child->objectName().toStdString();
        }
    }
}

TEST_F(SettingsForm, OkWritesCommitsAndRemembersTheNodeAndPlace)
{
    TfrmSettings w(nullptr, Families);
    Open(w);
    w.EnableAutoUpdateChkBox->click();
    w.DontShowMsgOnCodeGenChkBox->click();
    ChooseNode(w, QStringLiteral("Projects"), QStringLiteral("Windows font"));
    EXPECT_EQ(w.PageControl->currentIndex(), 2);
    w.FontSizeSelector->setFocus();
    // Selecting the text first makes the typed key replace the stored 14 instead of adding to it.
    w.FontSizeSelector->lineEdit()->selectAll();
    QTest::keyClicks(w.FontSizeSelector->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(w.FontSizeSelector->currentText(), "8") << "a text that is no number becomes 8";
    // The field now holds 8, so it is selected again; otherwise the digits would join it instead
    // of giving 64.
    w.FontSizeSelector->lineEdit()->selectAll();
    QTest::keyClicks(w.FontSizeSelector->lineEdit(), QStringLiteral("64"));
    EXPECT_EQ(w.PreviewText->font().pointSize(), 64);
    w.ItalicFontBtn->click();
    // Nouveau IBM's first character set.
    w.SystemFontChrSetComboBox->setCurrentIndex(0);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it by hand to run the form's handler.
    emit w.SystemFontChrSetComboBox->activated(0);
    w.move(40, 30);
    w.OkBtn->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), 1);
    EXPECT_EQ(Observer.Count, 1);
    EXPECT_EQ(FileValue("EnableAutoUpdate"), "0");
    // The box is worded the opposite way to its key: ticking "don't show" stores 0.
    EXPECT_EQ(FileValue("ShowMsgOnCodeGen"), "0");
    EXPECT_EQ(FileValue("FontSize"), "64");
    // Italic was just clicked and bold came from the file, so the two values joined read "11".
    EXPECT_EQ(FileValue("FontStyleItalic") + FileValue("FontStyleBold"), "11");
    EXPECT_EQ(FileValue("FontName"), "Liberation Serif");
    EXPECT_EQ(FileValue("SystemFontStartChar") + u'-' + FileValue("SystemFontEndChar"), "0-127");
    // The stored node is 4 although the page index is 2, so this value must not be read as a page
    // number.
    EXPECT_EQ(FileValue("ActiveNode", "frmSettings"), "4");
    EXPECT_EQ(FileValue("Width", "frmSettings"), "620");

    // The next showing starts on the Windows font page, at the stored place.
    TfrmSettings next(nullptr, Families);
    Open(next);
    EXPECT_EQ(next.PageControl->currentIndex(), 2);
    // A hidden widget keeps its position, so the closed window can still be compared with.
    EXPECT_EQ(next.pos(), w.pos());
    EXPECT_EQ(next.FontSizeSelector->currentText(), "64");
}

TEST_F(SettingsForm, AStoredFontThatIsNotInstalledIsKeptAndAPlaceOffTheScreensIsNotTaken)
{
    Folder.WriteFile(QStringLiteral("Settings.ini"), "[Settings]\r\nFontName=Tahoma\r\n"
                                                     "[frmSettings]\r\nLeft=-9000\r\nTop=-9000\r\nWidth=620\r\nHeight=489\r\n");
    // SetUp has already created the settings from the first file. They are dropped to pick up the
    // new one, and the observer is attached again to the new object.
    FreeProgramSettings();
    ProgramSettings().AttachObserver(&Observer);
    TfrmSettings w(nullptr, Families);
    Open(w);
    EXPECT_NE(w.pos(), QPoint(-9000, -9000));
    EXPECT_EQ(w.FontSelector->currentText(), "Tahoma");
    // The two families from the list plus the stored Tahoma, which is added so that OK cannot
    // silently replace it.
    EXPECT_EQ(w.FontSelector->count(), 3);
    w.OkBtn->click();
    EXPECT_EQ(FileValue("FontName"), "Tahoma");
}

TEST_F(SettingsForm, EscapeAndCancelWriteNothing)
{
    // Comparing raw bytes also catches a rewrite that leaves the values equal but changes the
    // layout.
    const QByteArray before = ReadAll(Folder.File(QStringLiteral("Settings.ini")));
    TfrmSettings w(nullptr, Families);
    Open(w);
    w.EnableAutoUpdateChkBox->click();
    ChooseNode(w, QStringLiteral("Projects"), QStringLiteral("System font"));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    // Esc gives 2, as Cancel does below, and not QDialog::Rejected, which is 0.
    EXPECT_EQ(w.result(), 2);
    Open(w);
    EXPECT_TRUE(w.EnableAutoUpdateChkBox->isChecked()) << "every showing reloads the settings";
    // The System font node chosen before Esc was not remembered either.
    EXPECT_EQ(w.PageControl->currentIndex(), 0);
    w.ShowTipsOnStartupChkBox->click();
    w.CancelBtn->click();
    EXPECT_EQ(w.result(), 2);
    EXPECT_EQ(ReadAll(Folder.File(QStringLiteral("Settings.ini"))), before);
    EXPECT_EQ(Observer.Count, 0);
}

TEST_F(SettingsForm, EndCharBelowStartCharKeepsTheWindowOpenOnTheWindowsFontPage)
{
    TfrmSettings w(nullptr, Families);
    Open(w);
    w.StartChar->setValue(65);
    // An end of 64 below a start of 65 is an empty range, which OK must refuse.
    w.EndChar->setValue(64);
    w.OkBtn->click();
    EXPECT_TRUE(w.isVisible());
    // Stops the test here if no dialog was recorded, since the next line reads the last one.
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Instruction, "Invalid char set values.");
    // The window was opened on page 0, so the form itself moved to the page with the wrong value
    // and put the focus there.
    EXPECT_EQ(w.PageControl->currentIndex(), 2);
    EXPECT_EQ(w.settingsTreeView->currentItem()->text(0), "Windows font");
    EXPECT_TRUE(w.EndChar->hasFocus());
    EXPECT_EQ(Observer.Count, 0);
    EXPECT_EQ(FileValue("FontStartChar"), "<absent>");

    // Equal ends are valid: 65 to 65 is a range of one character.
    w.EndChar->setValue(65);
    w.OkBtn->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(FileValue("FontStartChar") + u'-' + FileValue("FontEndChar"), "65-65");
}

TEST_F(SettingsForm, AFailedCommitShowsTheErrorAndKeepsTheWindowOpen)
{
    TfrmSettings w(nullptr, Families);
    Open(w);
    // From now on the settings file cannot be written.
    QFile::remove(Folder.File(QStringLiteral("Settings.ini")));
    // A directory now has the file's name, so opening it for writing fails, even for a user whom
    // file permissions would not stop.
    QDir().mkpath(Folder.File(QStringLiteral("Settings.ini")));
    w.OkBtn->click();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Title, "Error");
    EXPECT_TRUE(Dialogs.Last().Instruction.startsWith("Unable to write to "));
    w.CancelBtn->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SettingsForm, HelpAndF1AskForTheSettingsKeyword)
{
    Folder.WriteFile(QStringLiteral("help/index.html"), "<html></html>");
    Folder.WriteFile(QStringLiteral("help/program-settings.html"), "<html></html>");
    Folder.WriteFile(QStringLiteral("help/keywords.ini"), "[Keywords]\r\nLMDK Settings=program-settings.html\r\n");
    TRecordingShell shell;
    SetShell(&shell);
    TfrmSettings w(nullptr, Families);
    Open(w);
    w.HelpBtn->click();
    // The key goes to a child control, not to the window, which shows that F1 works from wherever
    // the focus is.
    QTest::keyClick(w.LangComboBox, Qt::Key_F1);
    // The recorder is a local object, so it is unregistered before it goes out of scope.
    SetShell(nullptr);
    const QString page = QStringLiteral("open:") + Folder.File(QStringLiteral("help/program-settings.html"));
    // One entry comes from the button and one from F1, both for the page that keywords.ini names.
    EXPECT_EQ(shell.Calls, (QStringList{page, page}));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(SettingsForm, TheMainWindowShowsItFromItsSettingsCommand)
{
    Folder.WriteFile(QStringLiteral("Board Defs/Controllers.xml"),
                     ReadAll(FixturePath(QStringLiteral("../../resources/program/Board Defs/Controllers.xml"))));
    ProgramVersionText() = QStringLiteral("3.9.0");
    // The instance channel of this main window is the test's own.
    QTemporaryDir runtime;
    const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Set before the main window is built, and put back only after the inner block has destroyed
    // it.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    {
        TfrmMain main;
        ASSERT_NE(main.actSettings, nullptr);
        EXPECT_EQ(main.actSettings->text(), "Settings ...");
        EXPECT_TRUE(main.ToolBars[3]->actions().contains(main.actSettings));
        bool inMenu = false;
        // A menu bar action without a menu returns null from menu(), hence the first check.
        for (QAction* a : main.menuBar()->actions())
            if (a->menu() && a->menu()->actions().contains(main.actSettings))
                inMenu = true;
        EXPECT_TRUE(inMenu);
        ASSERT_NE(main.frmSettings, nullptr);
        EXPECT_EQ(main.frmSettings->objectName(), "frmSettings");
        bool shown = false;
        Folder.WriteFile(QStringLiteral("help/index.html"), "<html></html>");
        Folder.WriteFile(QStringLiteral("help/settings.html"), "<html></html>");
        Folder.WriteFile(QStringLiteral("help/keywords.ini"), "[Keywords]\r\nLMDK Settings=settings.html\r\n");
        TRecordingShell shell;
        SetShell(&shell);
        // Queued before the command is triggered, because trigger() does not return while the
        // modal window is open. The lambda runs inside that window's event loop.
        QTimer::singleShot(0, main.frmSettings, [&] {
            shown = main.frmSettings->isVisible() && main.frmSettings->isModal();
            // F1 over the modal window is its own help, not the main window's contents.
            QTest::keyClick(main.frmSettings->ShowHintOnUnselObjChkBox, Qt::Key_F1);
            main.frmSettings->ShowHintOnUnselObjChkBox->click();
            // Closing the window here is what lets trigger() return; without it the test would
            // hang.
            main.frmSettings->OkBtn->click();
        });
        main.actSettings->trigger();
        SetShell(nullptr);
        EXPECT_TRUE(shown);
        // Exactly one call is expected: had the main window also answered F1, a second entry would
        // follow.
        EXPECT_EQ(shell.Calls, QStringList{QStringLiteral("open:") + Folder.File(QStringLiteral("help/settings.html"))});
        EXPECT_EQ(Observer.Count, 1);
        EXPECT_EQ(FileValue("ShowHintOnUselected"), "0");
    }
    // The version text is shared by the process, so it is emptied again for the tests that follow.
    ProgramVersionText().clear();
    qputenv("XDG_RUNTIME_DIR", previousRuntime);
}

} // namespace
