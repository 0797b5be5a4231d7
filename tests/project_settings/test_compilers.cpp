#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "platform/Registry.h"
#include "project_settings/Compilers.h"
#include "project_settings/ProjectSettings.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

namespace {

// A program folder whose Registry.ini registers the fixture compilers.
struct TCompilerHome {
    TTempProgramFolder Home;
    TCompilerHome()
    {
        QByteArray ini = ReadAll(FixturePath("project_settings/Registry.ini"));
        ini.replace("%FIXTURES%", FixturePath("").toUtf8());
        Home.WriteFile("Registry.ini", ini);
    }
    TRegistry Registry() const { return TRegistry(Home.File("Registry.ini")); }
};

QStringList FileNames(const QStringList& paths)
{
    QStringList names;
    for (const QString& p : paths)
        names << QFileInfo(p).fileName();
    return names;
}

} // namespace

TEST(Compilers, InstallFolderUserThenMachineAndFolderMustExist)
{
    TCompilerHome home;
    const TRegistry reg = home.Registry();
    EXPECT_TRUE(GetCompilerPath(reg, "korvaBasic PRO for AVR").endsWith("compilers/korvaBasic_AVR"));
    EXPECT_TRUE(GetCompilerPath(reg, "korvaC PRO for PIC").endsWith("compilers/korvaC_PIC"));
    // The user's key names a folder that does not exist: the machine's counts.
    EXPECT_TRUE(GetCompilerPath(reg, "korvaC PRO for ARM").endsWith("compilers/korvaC_ARM"));
    // Key names are compared without regard to case ("dsPIC" and "DSPIC" find the same key).
    EXPECT_TRUE(GetCompilerPath(reg, "KORVAC pro FOR pic").endsWith("compilers/korvaC_PIC"));
    EXPECT_EQ(GetCompilerPath(reg, "korvaPascal PRO for PIC"), "");
}

TEST(Compilers, FindFilesRecursiveSkipsDotFoldersAndLinks)
{
    QStringList list;
    FindFilesRecursive(list, FixturePath("project_settings/compilers/korvaBasic_AVR/Defs"), "*.klk");
    EXPECT_EQ(FileNames(list), (QStringList{"ATMEGA32.klk", "ATMEGA644P.klk"}));
    EXPECT_TRUE(list[1].endsWith("Defs/sub/ATMEGA644P.klk"));

    // A directory link that loops back is not followed.
    TTempProgramFolder home;
    home.WriteFile("tree/a.klk", "<D/>");
    home.WriteFile("tree/sub/b.klk", "<D/>");
    ASSERT_TRUE(QFile::link(home.File("tree"), home.File("tree/sub/loop")));
    list.clear();
    FindFilesRecursive(list, home.File("tree"), "*.klk");
    EXPECT_EQ(FileNames(list), (QStringList{"a.klk", "b.klk"}));
}

TEST(Compilers, DeviceListsFromInstalledCompilersElseBuiltIn)
{
    TCompilerHome home;
    const TDeviceLists lists = FillDevLists(home.Registry());
    // korvaBasic for AVR installed: its device files.
    EXPECT_EQ(lists.List(3), (QStringList{"ATMEGA32", "ATMEGA644P"}));
    // PIC: P12/P16 anywhere in the name (upper-cased) are dropped; a name stops at its first ".".
    EXPECT_EQ(lists.List(1), (QStringList{"P18F4520", "P18F45K22"}));
    // Families without a compiler keep their built-in lists.
    EXPECT_EQ(lists.List(2), BuiltInDevices(2));
    EXPECT_EQ(lists.List(4), (QStringList{"AT89S8253", "C8051F120"}));
    EXPECT_EQ(lists.List(5), (QStringList{"P32MX460F512L", "P32MX795F512L"}));
    EXPECT_EQ(lists.List(8), (QStringList{"FT900", "FT908"}));
    EXPECT_TRUE(lists.List(7).isEmpty());
    // ARM: every device file; the internal TFT list skips STM32 files and ill-formed files.
    EXPECT_EQ(lists.List(6),
              (QStringList{"BROKEN", "LM3S9B95", "NOLIBS", "STM32F429ZI", "TM4C129LNCZAD", "TM4C129XNCZAD"}));
    ASSERT_TRUE(lists.InternalTftDevices.has_value());
    EXPECT_EQ(*lists.InternalTftDevices, (QStringList{"TM4C129LNCZAD", "TM4C129XNCZAD"}));
}

TEST(Compilers, NoCompilerInstalled)
{
    TTempProgramFolder home;
    const TDeviceLists lists = FillDevLists(TRegistry(home.File("Registry.ini")));
    for (int arch : DeviceListArchitectures)
        EXPECT_EQ(lists.List(arch), BuiltInDevices(arch)) << arch;
    EXPECT_TRUE(lists.List(3).contains("ATxmega128A1"));
    EXPECT_FALSE(lists.InternalTftDevices.has_value());
}

TEST(Compilers, FillDevicesCBByArchitectureAndController)
{
    TCompilerHome home;
    TProjectSettings store;
    store.FillDevLists(home.Registry());
    store.FillDevicesCB(Arch::_arAVR);
    EXPECT_EQ(store.DeviceCB.Items(), (QStringList{"ATMEGA32", "ATMEGA644P"}));
    // Architecture 0 and 7 leave the entries.
    store.FillDevicesCB(Arch::_arUnknown);
    store.FillDevicesCB(Arch::_arARM_ST);
    EXPECT_EQ(store.DeviceCB.Items(), (QStringList{"ATMEGA32", "ATMEGA644P"}));
    store.FillDevicesCB(Arch::_arARM);
    EXPECT_EQ(store.DeviceCB.Items().size(), 6);
    store.SetControllerName("tiva");
    store.FillDevicesCB(Arch::_arARM);
    EXPECT_EQ(store.DeviceCB.Items(), (QStringList{"TM4C129LNCZAD", "TM4C129XNCZAD"}));

    // TIVA with no ARM compiler: the entries stay.
    TTempProgramFolder bare;
    TProjectSettings plain;
    plain.FillDevLists(TRegistry(bare.File("Registry.ini")));
    plain.FillDevicesCB(Arch::_arPIC32);
    plain.SetControllerName("TIVA");
    plain.FillDevicesCB(Arch::_arARM);
    EXPECT_EQ(plain.DeviceCB.Items(), BuiltInDevices(5));
}

TEST(Compilers, SelectDefaultCompilerReadsTheProgramSettings)
{
    TTempProgramFolder home;
    TProjectSettings store;
    store.CompilerCB.SetItems({"korvaC PRO for PIC32", "korvaPascal PRO for PIC32", "korvaBasic PRO for PIC32"});
    store.CompilerCB.SetItemIndex(0);
    ProgramSettings().SetDefaultLanguage("korvaPascal");
    store.SelectDefaultCompiler();
    EXPECT_EQ(store.CompilerCB.Text(), "korvaPascal PRO for PIC32");
    // No entry holds it (case-sensitive): the selection stays.
    ProgramSettings().SetDefaultLanguage("korvapascal");
    store.CompilerCB.SetItemIndex(2);
    store.SelectDefaultCompiler();
    EXPECT_EQ(store.CompilerCB.Text(), "korvaBasic PRO for PIC32");
    // Without the setting the default is korvaC.
    FreeProgramSettings();
    QFile::remove(home.File("Settings.ini"));
    store.SelectDefaultCompiler();
    EXPECT_EQ(store.CompilerCB.Text(), "korvaC PRO for PIC32");
    // The program settings file is "Settings.ini"; a lower-case "settings.ini" beside it is not read.
    home.WriteFile("Settings.ini", "[Settings]\r\nDefaultLanguage=korvaBasic\r\n");
    home.WriteFile("settings.ini", "[Settings]\r\nDefaultLanguage=korvaPascal\r\n");
    FreeProgramSettings();
    store.SelectDefaultCompiler();
    EXPECT_EQ(store.CompilerCB.Text(), "korvaBasic PRO for PIC32");
    FreeProgramSettings();
}
