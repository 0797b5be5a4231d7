/*
 * Checks the program settings, the form storage and the recent-file list against a real
 * Settings.ini in a temporary program folder. A test builds a settings object on that path,
 * changes it through setters or through helpers constructed on it, and then looks at the result
 * through a fresh TIniFile, the raw bytes or a second settings object. Reading back through a new
 * object is what shows that a value reached the disk and not just memory. Observers append to a
 * string list, so the number and the order of notifications can be compared in one step.
 */
#include "platform/Settings.h"
#include "platform/IniFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and no
// settings carry over.
class SettingsTest : public ::testing::Test {
protected:
    TTempProgramFolder Folder;
    QString IniPath() const { return Folder.File(QStringLiteral("Settings.ini")); }
    // Opens the file anew on each call, so it reports what is on disk and not what a live settings
    // object holds. The fallback text tells a missing key from a key with an empty value.
    QString FileValue(const QString& key) const
    {
        return TIniFile(IniPath()).ReadString(QStringLiteral("Settings"), key, QStringLiteral("<absent>"));
    }
};

class TCountingObserver : public ISettingsObserver {
public:
    // The log is borrowed: it must outlive the observer, and several observers may share it to
    // record their relative order.
    explicit TCountingObserver(QStringList* log, QString name) : FLog(log), FName(std::move(name)) {}
    void SettingsChanged(TSettings& settings) override
    {
        *FLog << FName + u':' + settings.SectionName();
    }

private:
    QStringList* FLog;
    QString FName;
};

TEST_F(SettingsTest, EveryKeyReadsItsDefaultWithoutAFile)
{
    TLMDKSettings s(IniPath());
    EXPECT_TRUE(s.GetEnableAutoUpdate());
    EXPECT_TRUE(s.GetShowWelcomePageOnStartup());
    EXPECT_TRUE(s.GetShowTipsOnStartup());
    EXPECT_EQ(s.GetDefaultLanguage(), "korvaC");
    EXPECT_TRUE(s.GetCodeMergeEnabled());
    EXPECT_FALSE(s.GetMergeResources());
    EXPECT_TRUE(s.GetShowMergeManuallyMsg());
    EXPECT_EQ(s.GetMergeManuallyAnswer(), 6);
    EXPECT_TRUE(s.GetShowAutoMergeMsg());
    EXPECT_TRUE(s.GetGenerateConfigFile());
    EXPECT_TRUE(s.GetGenerateCodeOnSave());
    EXPECT_TRUE(s.GetShowMsgOnCodeGen());
    EXPECT_TRUE(s.GetShowCodeEditMsg());
    EXPECT_EQ(s.GetCodeEditMsgAnswer(), 7);
    EXPECT_TRUE(s.GetShowWarningOnExtChange());
    EXPECT_EQ(s.GetWarnExtChangeAnswer(), 7);
    EXPECT_TRUE(s.GetShowHintOnUselected());
    EXPECT_EQ(s.GetFontName(), "Tahoma");
    EXPECT_EQ(s.GetFontSize(), 8);
    EXPECT_EQ(s.GetFontColor(), 0);
    EXPECT_EQ(s.GetFontStyle(), 0);
    EXPECT_EQ(s.GetFontStartChar(), 32);
    EXPECT_EQ(s.GetFontEndChar(), 127);
    EXPECT_EQ(s.GetSystemFontName(), "Roboto");
    EXPECT_EQ(s.GetSystemFontSize(), 8);
    EXPECT_EQ(s.GetSystemFontColor(), 0);
    EXPECT_EQ(s.GetSystemFontStartChar(), 0);
    EXPECT_EQ(s.GetSystemFontEndChar(), 127);
    EXPECT_FALSE(QFile::exists(IniPath())) << "reading must not create the file";
}

TEST_F(SettingsTest, ValuesAreDecodedAsWritten)
{
    // The section and one key are in lower case and the line ends are mixed, so the reads below
    // pass only if letter case and the kind of line break do not matter.
    Folder.WriteFile(QStringLiteral("Settings.ini"),
                     "[settings]\r\nshowcodeeditmsg=5\r\nCodeEditMsgAnswer=abc\nShowTipsOnStartup=0\n"
                     "FontStyleItalic=1\r\nFontName=Arial Narrow\r\nFontColor=16711680\r\n");
    TLMDKSettings s(IniPath());
    EXPECT_TRUE(s.GetShowCodeEditMsg());
    // "abc" is no number, so the default 7 comes back.
    EXPECT_EQ(s.GetCodeEditMsgAnswer(), 7);
    EXPECT_FALSE(s.GetShowTipsOnStartup());
    // Only the italic key is in the file; the other three styles count as off, which leaves
    // fsItalic alone in the combined value.
    EXPECT_EQ(s.GetFontStyle(), TLMDKSettings::fsItalic);
    EXPECT_EQ(s.GetFontName(), "Arial Narrow");
    // 16711680 is 255 * 65536, the decimal form of 0xFF0000.
    EXPECT_EQ(s.GetFontColor(), 0xFF0000);
}

TEST_F(SettingsTest, SettersWriteThroughAndBooleansAreOneOrZero)
{
    TLMDKSettings s(IniPath());
    QStringList log;
    TCountingObserver observer(&log, QStringLiteral("a"));
    s.AttachObserver(&observer);

    EXPECT_TRUE(s.SetFontStyle(TLMDKSettings::fsBold | TLMDKSettings::fsUnderline));
    EXPECT_TRUE(s.SetMergeResources(true));
    EXPECT_TRUE(s.SetEnableAutoUpdate(false));
    EXPECT_TRUE(s.SetDefaultLanguage(QStringLiteral("korvaPascal")));
    EXPECT_TRUE(s.SetFontEndChar(255));

    // One SetFontStyle call ends up as four keys. Cleared styles are written as 0 rather than left
    // out, so a style that was on earlier cannot survive in the file.
    EXPECT_EQ(FileValue(QStringLiteral("FontStyleBold")), "1");
    EXPECT_EQ(FileValue(QStringLiteral("FontStyleItalic")), "0");
    EXPECT_EQ(FileValue(QStringLiteral("FontStyleUnderline")), "1");
    EXPECT_EQ(FileValue(QStringLiteral("FontStyleStrikeout")), "0");
    EXPECT_EQ(FileValue(QStringLiteral("MergeResources")), "1");
    EXPECT_EQ(FileValue(QStringLiteral("EnableAutoUpdate")), "0");
    EXPECT_EQ(FileValue(QStringLiteral("DefaultLanguage")), "korvaPascal");
    EXPECT_EQ(FileValue(QStringLiteral("FontEndChar")), "255");
    EXPECT_TRUE(log.isEmpty()) << "a setter without commit tells nobody";

    TLMDKSettings again(IniPath());
    EXPECT_EQ(again.GetFontStyle(), TLMDKSettings::fsBold | TLMDKSettings::fsUnderline);
    EXPECT_EQ(again.GetFontEndChar(), 255);
    EXPECT_TRUE(ReadAll(IniPath()).startsWith("[Settings]\r\n"));
}

TEST_F(SettingsTest, CommitTellsObserversOnceEachInAttachOrder)
{
    TLMDKSettings s(IniPath());
    QStringList log;
    TCountingObserver a(&log, QStringLiteral("a")), b(&log, QStringLiteral("b")), c(&log, QStringLiteral("c"));
    // b goes in before a, so the expected order b, a can come only from the order of attaching and
    // not from the names.
    s.AttachObserver(&b);
    s.AttachObserver(&a);
    // The second attach of b must neither add a call (b, a, b) nor move b behind a (a, b).
    s.AttachObserver(&b); // no duplicate
    s.AttachObserver(&c);
    s.DetachObserver(&c);
    s.DetachObserver(&c); // not there: nothing happens
    EXPECT_TRUE(s.Commit());
    EXPECT_EQ(log, (QStringList{"b:Settings", "a:Settings"}));
    log.clear();
    s.DetachObserver(&b);
    EXPECT_TRUE(s.Commit());
    EXPECT_EQ(log, QStringList{"a:Settings"});
}

TEST_F(SettingsTest, OtherSectionsSurviveSettingWrites)
{
    // The edited section stands between two others. Comparing the whole file afterwards proves
    // that section order, backslashes and unknown entries are unchanged and that only FontSize
    // differs.
    Folder.WriteFile(QStringLiteral("Settings.ini"),
                     "[frmMain]\r\nLeft=10\r\nLastProject=C:\\p\\a.lmdk\r\n[Settings]\r\nFontSize=9\r\n[Unknown]\r\nx=y\r\n");
    TLMDKSettings s(IniPath());
    s.SetFontSize(12);
    const QByteArray text = ReadAll(IniPath());
    EXPECT_EQ(text, "[frmMain]\r\nLeft=10\r\nLastProject=C:\\p\\a.lmdk\r\n[Settings]\r\nFontSize=12\r\n"
                    "[Unknown]\r\nx=y\r\n");
}

TEST_F(SettingsTest, FailedWriteIsReportedAndTheValueStaysInMemory)
{
    // The settings file's place is taken by a folder: no write can succeed.
    QDir().mkpath(IniPath());
    TLMDKSettings s(IniPath());
    QStringList log;
    TCountingObserver observer(&log, QStringLiteral("a"));
    s.AttachObserver(&observer);
    // The setter returns false for the failed write but still takes the new value, so the getter
    // below answers Verdana.
    EXPECT_FALSE(s.SetFontName(QStringLiteral("Verdana")));
    EXPECT_EQ(s.LastError(), QStringLiteral("Unable to write to ") + IniPath());
    EXPECT_EQ(s.GetFontName(), "Verdana");
    // Commit reports the same failure, yet it is the call that adds the single log entry: the
    // failed setter before it notified nobody.
    EXPECT_FALSE(s.Commit());
    EXPECT_EQ(s.LastError(), QStringLiteral("Unable to write to ") + IniPath());
    EXPECT_EQ(log.size(), 1) << "the values in memory are in effect: observers are told";
}

TEST_F(SettingsTest, ProgramSettingsLivesInTheProgramFolder)
{
    ProgramSettings().SetFontSize(11);
    EXPECT_EQ(ProgramSettings().FileName(), IniPath());
    EXPECT_EQ(&ProgramSettings(), &ProgramSettings());
    // The shared object writes through like a local one, without a Commit.
    EXPECT_EQ(FileValue(QStringLiteral("FontSize")), "11");
    {
        // While this inner folder exists it is the program folder, and ProgramSettings follows it.
        // When the block ends the outer folder must be in force again, or the 11 read below would
        // not be found.
        TTempProgramFolder other;
        EXPECT_EQ(ProgramSettings().GetFontSize(), 8) << "a new program folder has its own settings";
    }
    EXPECT_EQ(ProgramSettings().GetFontSize(), 11);
    // Dropping the object forces the next call to build it again, so the 11 that follows is read
    // from the file.
    FreeProgramSettings();
    EXPECT_EQ(ProgramSettings().GetFontSize(), 11);
    // Leaves no shared object bound to this test's folder for the tests that run later.
    FreeProgramSettings();
}

TEST_F(SettingsTest, FormStorageSharesTheFileWithTheSettings)
{
    TLMDKSettings s(IniPath());
    // The form name is passed with a trailing backslash, which the section name in the file does
    // not have.
    TFormStorage main(s, QStringLiteral("frmMain\\"));
    EXPECT_EQ(main.Section(), "frmMain");
    // Nothing has been stored yet, and that shows as a placement that is not valid rather than as
    // an error.
    EXPECT_FALSE(main.ReadPlacement().Valid());
    EXPECT_TRUE(main.WritePlacement({2, QRect(10, 20, 800, 600)}));
    EXPECT_TRUE(main.WriteString(QStringLiteral("LastProject"), QStringLiteral("/p/a.lmdk")));
    EXPECT_TRUE(main.WriteStrings(QStringLiteral("ColorsCB.Items"), {"Blue", "Dark"}));
    EXPECT_TRUE(main.WriteStrings(QStringLiteral("layoutCB.Items"), {"Default", "Mine", "Wide"}));
    // A shorter list replaces a longer one. The entries beyond the new end must be deleted from
    // the file, which the check for the Item1 key confirms below.
    EXPECT_TRUE(main.WriteStrings(QStringLiteral("layoutCB.Items"), {"Default"}));
    s.SetFontSize(10); // a settings write keeps the window's values

    TLMDKSettings again(IniPath());
    TFormStorage mainAgain(again, QStringLiteral("frmMain\\"));
    TWindowPlacement p = mainAgain.ReadPlacement();
    EXPECT_EQ(p.State, 2);
    EXPECT_EQ(p.Bounds, QRect(10, 20, 800, 600));
    EXPECT_EQ(mainAgain.ReadString(QStringLiteral("LastProject")), "/p/a.lmdk");
    EXPECT_EQ(mainAgain.ReadStrings(QStringLiteral("ColorsCB.Items")), (QStringList{"Blue", "Dark"}));
    EXPECT_EQ(mainAgain.ReadStrings(QStringLiteral("layoutCB.Items")), QStringList{"Default"});
    EXPECT_FALSE(again.IniFile().ValueExists(QStringLiteral("frmMain"), QStringLiteral("layoutCB.Items.Item1")));
    EXPECT_EQ(again.GetFontSize(), 10);
}

TEST_F(SettingsTest, RecentListKeepsTenNewestWithoutDuplicates)
{
    TLMDKSettings s(IniPath());
    TRecentFileList recent(s, QStringLiteral("frmMain\\"));
    // Twelve files go in, numbered 0 to 11. The newest stands first and the list holds ten, so 0
    // and 1 drop out and 2 is last.
    for (int i = 0; i < 12; ++i)
        recent.Add(QStringLiteral("/p/%1.lmdk").arg(i));
    QStringList items = recent.Items();
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items.first(), "/p/11.lmdk");
    EXPECT_EQ(items.last(), "/p/2.lmdk");
    // Paths are compared without regard to letter case, so this replaces the entry /p/5.lmdk and
    // moves it to the front in its new spelling. The size stays 10, and the case-sensitive count
    // below finds the old spelling gone.
    recent.Add(QStringLiteral("/P/5.LMDK"));
    items = recent.Items();
    EXPECT_EQ(items.size(), 10);
    EXPECT_EQ(items.first(), "/P/5.LMDK");
    EXPECT_EQ(items.count(QStringLiteral("/p/5.lmdk")), 0);
    recent.Remove(QStringLiteral("/p/11.lmdk"));
    EXPECT_EQ(recent.Items().size(), 9);
    // A second list on the same settings and form name shows the same items, so the entries do not
    // live in one list object alone.
    EXPECT_EQ(TRecentFileList(s, QStringLiteral("frmMain\\")).Items(), recent.Items());
}

} // namespace
