// The compiler table, the file version of a compiler's executable and the version test by architecture.
#include "project_settings/CompilerLookup.h"

#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CompilerLookup, VersionTestByArchitecture)
{
    struct TRow {
        const char* Version;
        int Architecture;
        bool Recent;
    };
    const TRow rows[] = {
        {"5.3.0.0", 1, true}, {"5.2.9.9", 1, false}, {"5.2.0.0", 2, true}, {"5.2.0.0", 3, true},
        {"1.0.0.0", 6, true}, {"", 6, false},        {"9.9.9.9", 4, false}, {"9.9.9.9", 8, false},
        {"2.0.0.0", 5, true}, {"1.9.9.9", 5, false}, {"x.y", 1, false},
    };
    for (const TRow& r : rows)
        EXPECT_EQ(CompilerIsRecent(QLatin1String(r.Version), r.Architecture), r.Recent) << r.Version << " " << r.Architecture;
}

TEST(CompilerLookup, FileVersionComesFromTheFixedVersionBlock)
{
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("c.exe"));
    QFile f(exe);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray bytes("MZ junk");
    bytes += QByteArray("\xBD\x04\xEF\xFE", 4);
    bytes += QByteArray("\x00\x00\x01\x00", 4);                   // structure version
    bytes += QByteArray("\x03\x00\x05\x00\x07\x00\x02\x00", 8);   // 5.3 then 2.7
    f.write(bytes);
    f.close();
    EXPECT_EQ(ReadFileVersion(exe), QStringLiteral("5.3.2.7"));
    EXPECT_EQ(ReadFileVersion(dir.filePath(QStringLiteral("missing.exe"))), QString());
    EXPECT_EQ(FindCompilerRow(QStringLiteral("KORVAC PRO FOR PIC"))->ProjectExtension, std::string(".kcppi"));
    EXPECT_EQ(FindCompilerRow(QStringLiteral("other")), nullptr);
}

namespace {
// A compiler executable whose version block says major.minor.0.0.
void WriteCompiler(const QString& folder, const QString& shortName, int major, int minor)
{
    QDir().mkpath(folder);
    QFile f(folder + u'/' + shortName + QStringLiteral(".exe"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray bytes("MZ");
    bytes += QByteArray("\xBD\x04\xEF\xFE", 4);
    bytes += QByteArray("\x00\x00\x01\x00", 4);
    bytes += char(minor) + QByteArray(1, '\0') + char(major) + QByteArray(5, '\0');
    f.write(bytes);
}
} // namespace

TEST(CompilerLookup, VersionOfTheFolderTheProjectSettingsFind)
{
    QTemporaryDir dir;
    WriteCompiler(dir.filePath(QStringLiteral("machine")), QStringLiteral("korvaC PRO PIC"), 5, 2);
    WriteCompiler(dir.filePath(QStringLiteral("user")), QStringLiteral("korvaC PRO PIC"), 5, 3);
    WriteCompiler(dir.filePath(QStringLiteral("machine")), QStringLiteral("korvaC PRO AVR"), 5, 4);
    QFile ini(dir.filePath(QStringLiteral("Registry.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[HKEY_LOCAL_MACHINE\\Software\\Korvanta\\korvaC PRO for PIC]\r\n@=" + dir.filePath("machine")
               + "\r\n[HKEY_CURRENT_USER\\Software\\Korvanta\\korvaC PRO for PIC]\r\n@=" + dir.filePath("user")
               + "\r\n[HKEY_LOCAL_MACHINE\\Software\\Korvanta\\korvaC PRO for AVR]\r\n@=" + dir.filePath("machine")
               + "\r\n[HKEY_CURRENT_USER\\Software\\Korvanta\\korvaC PRO for AVR]\r\n@=" + dir.filePath("gone")
               + "\r\n")
                  .toUtf8());
    ini.close();
    const TRegistry registry(ini.fileName());
    // The user's key first, as the project settings' own look-up reads it.
    EXPECT_EQ(ReadCompilerFileVersion(registry, QStringLiteral("korvaC PRO for PIC")), QStringLiteral("5.3.0.0"));
    // A user's key that names no folder: the machine's counts.
    EXPECT_EQ(ReadCompilerFileVersion(registry, QStringLiteral("korvaC PRO for AVR")), QStringLiteral("5.4.0.0"));
    EXPECT_EQ(ReadCompilerFileVersion(registry, QStringLiteral("korvaC PRO for 8051")), QString());
}
