#include "app/ProgramSettingsPages.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Scope is declared after Scripted because it points to it: the scope must end before the dialogs
// it redirects to are destroyed.
class ProgramSettingsPagesTest : public ::testing::Test {
protected:
    TTempProgramFolder Folder;
    TScriptedDialogs Scripted;
    TDialogsScope Scope{&Scripted};
    TProgramSettingsPages Pages;
    QString IniPath() const { return Folder.File(QStringLiteral("Settings.ini")); }
    // Writes a file that holds just the [Settings] section with the given lines; the caller ends
    // each line with \r\n. A TLMDKSettings made earlier is not told, so the tests create a new one
    // after calling this.
    void Store(const QByteArray& settingsLines) const
    {
        Folder.WriteFile(QStringLiteral("Settings.ini"), "[Settings]\r\n" + settingsLines);
    }
    // Opens the file anew on each call, so it sees what is on disk and not what a settings object
    // holds in memory. The default "<absent>" tells a missing key from an empty value.
    QString FileValue(const QString& key, const QString& section = QStringLiteral("Settings")) const
    {
        return TIniFile(IniPath()).ReadString(section, key, QStringLiteral("<absent>"));
    }
};

// Flags as text in the form the file uses; two can be joined, as in the "00" of the
// CodeMergeEnabled row.
QString B(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }

// One setting: the value stored before the window opens, what its control shows, an edit in the window and
// what OK writes afterwards.
struct TSettingCase {
    const char* Key;
    // Raw file text, which may be out of range or no number at all.
    QByteArray Stored;
    std::function<QString(const TProgramSettingsPages&)> Shown;
    QString ShownExpected;
    // Does nothing in the rows about bad values: there Written shows that OK stores the corrected
    // value by itself.
    std::function<void(TProgramSettingsPages&)> Edit;
    QString Written;
};

// Checks each key on its own through the full way from file to control and back to the file.
TEST_F(ProgramSettingsPagesTest, EverySettingLoadsIntoItsControlAndOkWritesTheEdit)
{
    using P = TProgramSettingsPages;
    // Bad values are mended on loading: FontSize "abc" becomes 8, FontStartChar -5 becomes 0,
    // FontEndChar 900 becomes 255, and the unknown language Cobol becomes korvaC. Colours are
    // stored in decimal, so the edit 0x00FF00 is written as 65280. SystemFontSizeChange takes an
    // index and not a size: 5 is the sixth entry of Roboto's list, 24. The FontStartChar row sets
    // EndChar too, which keeps the range valid for OK.
    const std::vector<TSettingCase> cases{
        {"EnableAutoUpdate", "0", [](const P& p) { return B(p.EnableAutoUpdate); }, "0",
         [](P& p) { p.EnableAutoUpdate = true; }, "1"},
        {"ShowWelcomePageOnStartup", "0", [](const P& p) { return B(p.ShowWelcomePage); }, "0",
         [](P& p) { p.ShowWelcomePage = true; }, "1"},
        {"ShowTipsOnStartup", "1", [](const P& p) { return B(p.ShowTipsOnStartup); }, "1",
         [](P& p) { p.ShowTipsOnStartup = false; }, "0"},
        {"DefaultLanguage", "korvaBasic", [](const P& p) { return p.Language; }, "korvaBasic",
         [](P& p) { p.Language = QStringLiteral("korvaPascal"); }, "korvaPascal"},
        {"DefaultLanguage", "Cobol", [](const P& p) { return p.Language; }, "korvaC", [](P&) {}, "korvaC"},
        {"CodeMergeEnabled", "0", [](const P& p) { return B(p.EnableCodeMerge) + B(p.MergeBoxesEnabled); }, "00",
         [](P& p) { p.EnableCodeMerge = true; }, "1"},
        {"ShowAutoMergeMsg", "0", [](const P& p) { return B(p.ShowAutoMergeMsg); }, "0",
         [](P& p) { p.ShowAutoMergeMsg = true; }, "1"},
        {"ShowMergeManuallyMsg", "0", [](const P& p) { return B(p.ShowMergeManuallyMsg); }, "0",
         [](P& p) { p.ShowMergeManuallyMsg = true; }, "1"},
        {"MergeResources", "1", [](const P& p) { return B(p.MergeRes); }, "1", [](P& p) { p.MergeRes = false; }, "0"},
        {"GenerateConfigFile", "0", [](const P& p) { return B(p.GenerateCfg); }, "0",
         [](P& p) { p.GenerateCfg = true; }, "1"},
        {"GenerateCodeOnSave", "5", [](const P& p) { return B(p.GenerateCodeOnSave); }, "1",
         [](P& p) { p.GenerateCodeOnSave = false; }, "0"},
        // Shown inverted as "Don't show message on code generation".
        {"ShowMsgOnCodeGen", "1", [](const P& p) { return B(p.DontShowMsgOnCodeGen); }, "0",
         [](P& p) { p.DontShowMsgOnCodeGen = true; }, "0"},
        {"ShowMsgOnCodeGen", "0", [](const P& p) { return B(p.DontShowMsgOnCodeGen); }, "1",
         [](P& p) { p.DontShowMsgOnCodeGen = false; }, "1"},
        {"ShowCodeEditMsg", "0", [](const P& p) { return B(p.ShowCodeEditMsg); }, "0",
         [](P& p) { p.ShowCodeEditMsg = true; }, "1"},
        {"ShowHintOnUselected", "0", [](const P& p) { return B(p.ShowHintOnUnselObj); }, "0",
         [](P& p) { p.ShowHintOnUnselObj = true; }, "1"},
        {"ShowWarningOnExtChange", "0", [](const P& p) { return B(p.ShowWarnExtChange); }, "0",
         [](P& p) { p.ShowWarnExtChange = true; }, "1"},
        {"FontName", "Verdana", [](const P& p) { return p.FontName + u'/' + p.Preview.Name; }, "Verdana/Verdana",
         [](P& p) { p.FontSelectorChange(QStringLiteral("DejaVu Sans")); }, "DejaVu Sans"},
        {"FontSize", "14", [](const P& p) { return p.FontSizeText + u'/' + QString::number(p.Preview.Size); }, "14/14",
         [](P& p) { p.FontSizeSelectorChange(QStringLiteral("  32")); }, "32"},
        {"FontSize", "abc", [](const P& p) { return p.FontSizeText; }, "8", [](P&) {}, "8"},
        {"FontColor", "255", [](const P& p) { return QString::number(p.Preview.Color); }, "255",
         [](P& p) { p.FontColorPickerChange(0x00FF00); }, "65280"},
        {"FontColor", "536870911", [](const P& p) { return QString::number(p.FontColor); }, "0", [](P&) {}, "0"},
        {"FontStartChar", "40", [](const P& p) { return QString::number(p.StartChar); }, "40",
         [](P& p) { p.StartChar = 65; p.EndChar = 65; }, "65"},
        {"FontStartChar", "-5", [](const P& p) { return QString::number(p.StartChar); }, "0", [](P&) {}, "0"},
        {"FontEndChar", "900", [](const P& p) { return QString::number(p.EndChar); }, "255", [](P&) {}, "255"},
        {"FontEndChar", "200", [](const P& p) { return QString::number(p.EndChar); }, "200",
         [](P& p) { p.EndChar = 255; }, "255"},
        {"SystemFontName", "Nouveau IBM", [](const P& p) { return p.SystemFontSizes.join(u','); }, "10,12",
         [](P& p) { p.SystemFontName = QStringLiteral("Helvetica"); }, "Helvetica"},
        {"SystemFontName", "Arial", [](const P& p) { return p.SystemFontName; }, "Roboto", [](P&) {}, "Roboto"},
        {"SystemFontSize", "14", [](const P& p) { return p.SystemFontSizeText() + u'/' + QString::number(p.SystemPreview.Size); },
         "14/14", [](P& p) { p.SystemFontSizeChange(5); }, "24"},
        {"SystemFontSize", "9", [](const P& p) { return p.SystemFontSizeText(); }, "8", [](P&) {}, "8"},
        {"SystemFontColor", "16711680", [](const P& p) { return QString::number(p.SystemPreview.Color); }, "16711680",
         [](P& p) { p.SystemFontColorChange(0x808080); }, "8421504"},
    };
    for (const TSettingCase& c : cases) {
        const QString key = QLatin1String(c.Key);
        // The file holds this one key, so the others take their defaults and no row depends on the
        // one before.
        Store(QByteArray(c.Key) + '=' + c.Stored + "\r\n");
        TLMDKSettings settings(IniPath());
        TProgramSettingsPages pages;
        pages.FormActivate(settings);
        // Read before the edit, which would otherwise hide a wrong load.
        EXPECT_EQ(c.Shown(pages), c.ShownExpected) << c.Key << '=' << c.Stored.constData();
        c.Edit(pages);
        EXPECT_EQ(pages.OkBtnClick(settings), TProgramSettingsPages::TOkResult::Ok) << c.Key;
        EXPECT_EQ(FileValue(key), c.Written) << c.Key << '=' << c.Stored.constData();
    }
    // Covers all rows at once: neither mended values nor the one-character range 65 to 65 may
    // raise a dialog.
    EXPECT_TRUE(Scripted.Shown.empty());
}

// Starts without a settings file, so the keys found afterwards are written by OK from the
// defaults.
TEST_F(ProgramSettingsPagesTest, OkWritesEveryKeyAndTellsTheObserversOnce)
{
    TLMDKSettings settings(IniPath());
    struct TObserver : ISettingsObserver {
        int Count = 0;
        void SettingsChanged(TSettings&) override { ++Count; }
    } observer;
    // Attached before FormActivate, so the count of one also proves that loading the pages
    // notifies nobody.
    settings.AttachObserver(&observer);
    Pages.FormActivate(settings);
    ASSERT_EQ(Pages.OkBtnClick(settings), TProgramSettingsPages::TOkResult::Ok);
    EXPECT_EQ(observer.Count, 1);
    const QStringList keys = TIniFile(IniPath()).ReadSection(QStringLiteral("Settings"));
    // 28 settings, 31 keys, less the three answers that the window does not show.
    EXPECT_EQ(keys.size(), 28) << keys.join(u',').toStdString();
    for (const char* absent : {"MergeManuallyAnswer", "CodeEditMsgAnswer", "WarnExtChangeAnswer"})
        EXPECT_FALSE(keys.contains(QLatin1String(absent))) << absent;
    EXPECT_EQ(FileValue(QStringLiteral("FontStyleBold")), "0");
    EXPECT_EQ(FileValue(QStringLiteral("SystemFontEndChar")), "127");
    // Kept in a section of its own, which is why the node is not among the 28 keys counted above.
    EXPECT_EQ(FileValue(QStringLiteral("ActiveNode"), QStringLiteral("frmSettings")), "0");
}

// The style is a set of bits in the window but four separate keys in the file; this follows it
// through both forms.
TEST_F(ProgramSettingsPagesTest, FontStyleButtonsLoadAndSaveTheFourMembers)
{
    Store("FontStyleItalic=1\r\nFontStyleStrikeout=1\r\n");
    TLMDKSettings settings(IniPath());
    Pages.FormActivate(settings);
    EXPECT_EQ(Pages.FontStyle, TLMDKSettings::fsItalic | TLMDKSettings::fsStrikeOut);
    EXPECT_EQ(Pages.Preview.Style, Pages.FontStyle);
    // A button changes its own bit alone: italic and strikeout, plus bold, less strikeout, leaves
    // bold and italic.
    Pages.ApplyStyleButton(TLMDKSettings::fsBold, true);
    Pages.ApplyStyleButton(TLMDKSettings::fsStrikeOut, false);
    EXPECT_EQ(Pages.Preview.Style, TLMDKSettings::fsBold | TLMDKSettings::fsItalic);
    ASSERT_EQ(Pages.OkBtnClick(settings), TProgramSettingsPages::TOkResult::Ok);
    // Joined in the order bold, italic, underline, strikeout, so "1100" means the first two are
    // on.
    EXPECT_EQ(FileValue("FontStyleBold") + FileValue("FontStyleItalic") + FileValue("FontStyleUnderline") +
                  FileValue("FontStyleStrikeout"),
              "1100");
}

// Leading spaces are accepted, while a trailing space, a letter, zero, a minus sign or an
// overflowing number turns the text into 8 at once. Blank text is left alone while typing, with
// the preview staying at 12, and becomes 8 only on leaving the field.
TEST_F(ProgramSettingsPagesTest, WindowsFontSizeTextRules)
{
    struct TCase {
        const char* Typed;
        // Whether the field is left after typing, which matters for blank text: "" keeps the
        // preview at 12 without it and gives 8 with it.
        bool Exit;
        const char* Text;
        int Preview;
    };
    // Starting from "12" with the preview at 12.
    const TCase cases[] = {
        {"32", false, "32", 32},     {"64", false, "64", 64},  {"  20", false, "  20", 20},
        {"1x", false, "8", 8},       {"20 ", false, "8", 8},   {"", false, "", 12},
        {"   ", false, "   ", 12},   {"", true, "8", 8},       {"   ", true, "8", 8},
        {"0", false, "8", 8},        {"-4", false, "8", 8},    {"99999999999", false, "8", 8},
        {"120", true, "120", 120},
    };
    for (const TCase& c : cases) {
        // Puts text and preview back to 12, so that a blank row shows the preview being kept and
        // not a leftover of the row before.
        Pages.FontSizeSelectorChange(QStringLiteral("12"));
        ASSERT_EQ(Pages.Preview.Size, 12);
        Pages.FontSizeSelectorChange(QString::fromLatin1(c.Typed));
        if (c.Exit)
            Pages.FontSizeSelectorExit();
        EXPECT_EQ(Pages.FontSizeText, QLatin1String(c.Text)) << '"' << c.Typed << '"';
        EXPECT_EQ(Pages.Preview.Size, c.Preview) << '"' << c.Typed << '"';
    }
    EXPECT_EQ(TProgramSettingsPages::FontSizeItems().join(u' '), "8 10 12 14 16 18 20 22 24 26 28 32 64 72 85 100 120");
}

// A refused OK must show one warning, lead the user to the page at fault and leave the disk
// untouched; after the correction the same window can be confirmed.
TEST_F(ProgramSettingsPagesTest, EndCharBelowStartCharIsRefusedWithTheWarningAndNothingWritten)
{
    TLMDKSettings settings(IniPath());
    Pages.FormActivate(settings);
    // Starts on a page other than the Windows font one, so that the jump checked below is visible.
    Pages.SelectNode(1);
    Pages.StartChar = 65;
    Pages.EndChar = 64;
    // A second, valid edit: it must not be written either when the range is refused.
    Pages.EnableAutoUpdate = false;
    EXPECT_EQ(Pages.OkBtnClick(settings), TProgramSettingsPages::TOkResult::Invalid);
    ASSERT_EQ(Scripted.Shown.size(), 1u);
    const TTaskDialogSpec& shown = Scripted.Last();
    EXPECT_EQ(shown.Title, "Warning");
    EXPECT_EQ(shown.Instruction, "Invalid char set values.");
    EXPECT_EQ(shown.Content, "End Char value should be greater than Start Char value.");
    EXPECT_EQ(shown.Buttons, tbOk);
    EXPECT_EQ(shown.MainIcon, TTaskIcon::Information);
    EXPECT_EQ(Pages.ActivePage, TProgramSettingsPages::pgTFTProjectsControls);
    EXPECT_EQ(Pages.SelectedNode, TProgramSettingsPages::ndWindowsFont);
    // There was no file at the start, so its absence shows that OK checks the range before it
    // writes anything.
    EXPECT_FALSE(QFileInfo::exists(IniPath())) << "nothing written";

    Pages.EndChar = 65;
    // Equal ends are accepted: 65 to 65 is a range of one character, and only an end below the
    // start is refused.
    EXPECT_EQ(Pages.OkBtnClick(settings), TProgramSettingsPages::TOkResult::Ok);
    EXPECT_EQ(FileValue("FontStartChar") + u'-' + FileValue("FontEndChar"), "65-65");
    // Still the one dialog from the refused attempt.
    EXPECT_EQ(Scripted.Shown.size(), 1u);
}

// The sizes and character sets on offer depend on the system font, so a change of font has to find
// a valid choice in the new lists.
TEST_F(ProgramSettingsPagesTest, SystemFontListsFollowTheChosenFont)
{
    Store("SystemFontName=Nouveau IBM\r\nSystemFontSize=12\r\nSystemFontStartChar=128\r\nSystemFontEndChar=255\r\n");
    TLMDKSettings settings(IniPath());
    Pages.FormActivate(settings);
    EXPECT_EQ(Pages.SystemCharSets, (QStringList{"0 - 127", "128 - 255"}));
    EXPECT_EQ(Pages.SystemCharSetText(), "128 - 255");
    EXPECT_EQ(Pages.SystemFontSizeText(), "12");
    EXPECT_EQ(Pages.SystemPreview, (TFontPreview{"Nouveau IBM", 12, 0, 0}));

    // The first set: OK writes 0 and 127.
    Pages.SystemCharSetIndex = 0;
    ASSERT_EQ(Pages.OkBtnClick(settings), TProgramSettingsPages::TOkResult::Ok);
    EXPECT_EQ(FileValue("SystemFontStartChar") + u'-' + FileValue("SystemFontEndChar"), "0-127");
    // The second set: 128 and 255; then Roboto offers only the first.
    Pages.SystemCharSetIndex = 1;
    // Also stores size 12, which the change of font below looks up again.
    ASSERT_EQ(Pages.OkBtnClick(settings), TProgramSettingsPages::TOkResult::Ok);
    EXPECT_EQ(FileValue("SystemFontStartChar") + u'-' + FileValue("SystemFontEndChar"), "128-255");
    // Needs the settings because the size is taken from the stored value. The position would not
    // do: 12 is second in Nouveau IBM's list (10,12) but third in Roboto's.
    Pages.SystemFontSelectorChange(settings, QStringLiteral("Roboto"));
    EXPECT_EQ(Pages.SystemCharSets, QStringList{"0 - 127"});
    // Index 1 has no entry in Roboto's single set, so the selection falls back to the first.
    EXPECT_EQ(Pages.SystemCharSetIndex, 0);
    EXPECT_EQ(Pages.SystemFontSizes.join(u','), "8,10,12,14,18,24");
    EXPECT_EQ(Pages.SystemFontSizeText(), "12") << "the stored size where the new list has it";
    EXPECT_EQ(Pages.SystemPreview.Name, "Roboto");

    // Nouveau IBM with a stored size it lacks takes its first size; a set other than 128..255 the first set.
    Store("SystemFontName=Nouveau IBM\r\nSystemFontSize=8\r\nSystemFontStartChar=128\r\nSystemFontEndChar=200\r\n");
    // A new object is needed to read the file just rewritten.
    TLMDKSettings other(IniPath());
    TProgramSettingsPages pages;
    pages.FormActivate(other);
    // The stored 8 is not among 10 and 12, so the first size is taken.
    EXPECT_EQ(pages.SystemFontSizeText(), "10");
    // Both ends have to match a set: 128 to 200 shares only its start with the second one.
    EXPECT_EQ(pages.SystemCharSetText(), "0 - 127");

    // Nothing selected: the character range stays as stored.
    pages.SystemCharSetIndex = -1;
    // With the first set still selected, OK would have written 0-127 over the stored 128-200;
    // index -1 leaves both keys alone.
    ASSERT_EQ(pages.OkBtnClick(other), TProgramSettingsPages::TOkResult::Ok);
    EXPECT_EQ(FileValue("SystemFontStartChar") + u'-' + FileValue("SystemFontEndChar"), "128-200");
}

// The node is remembered from one window to the next, and each node leads to a page; a stored
// value that is no valid node must end at node 0.
TEST_F(ProgramSettingsPagesTest, TheActiveNodeIsStoredOnOkAndRestoredOnActivation)
{
    TLMDKSettings settings(IniPath());
    Pages.FormActivate(settings);
    // No file yet, so the first node is the default.
    EXPECT_EQ(Pages.SelectedNode, 0);
    EXPECT_EQ(Pages.ActivePage, TProgramSettingsPages::pgEnvironmentGeneral);
    Pages.SelectNode(TProgramSettingsPages::ndSystemFont);
    EXPECT_EQ(Pages.ActivePage, TProgramSettingsPages::pgFT8xxProjectControls);
    ASSERT_EQ(Pages.OkBtnClick(settings), TProgramSettingsPages::TOkResult::Ok);
    EXPECT_EQ(FileValue("ActiveNode", "frmSettings"), "5");

    // A second window on the same settings stands for opening the dialog again.
    TProgramSettingsPages next;
    next.FormActivate(settings);
    EXPECT_EQ(next.SelectedNode, TProgramSettingsPages::ndSystemFont);
    EXPECT_EQ(next.ActivePage, TProgramSettingsPages::pgFT8xxProjectControls);

    // Each node's page, and a damaged stored value.
    const int pages[] = {0, 0, 1, 1, 2, 3};
    // A top node shares the page of its first child: nodes 0 and 1 give page 0, nodes 2 and 3 page
    // 1, while the two font nodes have pages of their own.
    for (int node = 0; node < TProgramSettingsPages::NodeCount; ++node) {
        next.SelectNode(node);
        EXPECT_EQ(next.ActivePage, pages[node]) << node;
    }
    // One past the last node, one below the first, no number, and a number too large for an int.
    for (const char* stored : {"6", "-1", "x", "99999999999"}) {
        Folder.WriteFile("Settings.ini", QByteArray("[frmSettings]\r\nActiveNode=") + stored + "\r\n");
        TLMDKSettings damaged(IniPath());
        TProgramSettingsPages p;
        // Moves away from node 0 first, so that the zeros below prove a reset and not just the
        // initial state.
        p.SelectNode(3);
        p.FormActivate(damaged);
        EXPECT_EQ(p.SelectedNode, 0) << stored;
        EXPECT_EQ(p.ActivePage, 0) << stored;
    }
    // No selection: a click changes nothing.
    next.SelectNode(4);
    // Set directly, as SelectNode would change the page too; the click must then leave page 2 of
    // node 4 showing.
    next.SelectedNode = -1;
    next.settingsTreeViewClick();
    EXPECT_EQ(next.ActivePage, 2);
}

// Each entry reads as text@parent, where the parent is an index into the same list and -1 marks a
// top node. The order matters beyond display, since the stored ActiveNode is such an index.
TEST_F(ProgramSettingsPagesTest, ThePageTreeHasSixNodesUnderTwoTops)
{
    QStringList texts;
    for (int i = 0; i < TProgramSettingsPages::NodeCount; ++i)
        texts << Pages.NodeText(i) + u'@' + QString::number(TProgramSettingsPages::NodeInfos()[size_t(i)].Parent);
    EXPECT_EQ(texts.join(u','), "Enviroment@-1,General@0,Projects@-1,General@2,Windows font@2,System font@2");
}

// Unticking is not a reset: the boxes are only disabled, and OK goes on writing the values they
// hold.
TEST_F(ProgramSettingsPagesTest, UntickingCodeMergeDisablesTheMergeBoxesButKeepsTheirValues)
{
    Store("ShowAutoMergeMsg=0\r\nMergeResources=1\r\n");
    TLMDKSettings settings(IniPath());
    Pages.FormActivate(settings);
    EXPECT_TRUE(Pages.MergeBoxesEnabled);
    Pages.EnableCodeMerge = false;
    // Called by hand after the field is set, as MergeBoxesEnabled is a separate member that has to
    // be brought into line.
    Pages.UpdateMergeBoxes();
    EXPECT_FALSE(Pages.MergeBoxesEnabled);
    // Changed while the boxes are disabled, to show that OK writes the current value even then.
    Pages.ShowMergeManuallyMsg = false;
    ASSERT_EQ(Pages.OkBtnClick(settings), TProgramSettingsPages::TOkResult::Ok);
    // In order: merge unticked (0), the stored 0, the 0 set just above, and the stored 1.
    EXPECT_EQ(FileValue("CodeMergeEnabled") + FileValue("ShowAutoMergeMsg") + FileValue("ShowMergeManuallyMsg") +
                  FileValue("MergeResources"),
              "0001");
}

// A write failure is reported to the user and told apart from Invalid by its own result.
TEST_F(ProgramSettingsPagesTest, AFailedCommitShowsTheErrorAndDoesNotStoreTheNode)
{
    // Creates a directory with the name of the settings file, which makes writing fail without
    // relying on permissions.
    QDir().mkpath(IniPath()); // the file's place is taken: nothing can be written
    TLMDKSettings settings(IniPath());
    Pages.FormActivate(settings);
    Pages.SelectNode(3);
    EXPECT_EQ(Pages.OkBtnClick(settings), TProgramSettingsPages::TOkResult::CommitFailed);
    // One dialog for the whole failed commit, not one for each key.
    ASSERT_EQ(Scripted.Shown.size(), 1u);
    EXPECT_EQ(Scripted.Last().Title, "Error");
    EXPECT_EQ(Scripted.Last().Instruction, QStringLiteral("Unable to write to ") + IniPath());
}

} // namespace
