// The compiler table, the file version of a compiler's executable and the version test by architecture.
#include "project_settings/CompilerLookup.h"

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
    // The explicit length keeps the zero bytes; without it QByteArray would stop at the first one.
    bytes += QByteArray("\x00\x00\x01\x00", 4);                   // structure version
    // Within each pair the low word is stored first, so 3 then 5 reads as 5.3.
    bytes += QByteArray("\x03\x00\x05\x00\x07\x00\x02\x00", 8);   // 5.3 then 2.7
    f.write(bytes);
    f.close();
    EXPECT_EQ(ReadFileVersion(exe), QStringLiteral("5.3.2.7"));
    EXPECT_EQ(ReadFileVersion(dir.filePath(QStringLiteral("missing.exe"))), QString());
    EXPECT_EQ(FindCompilerRow(QStringLiteral("KORVAC PRO FOR PIC"))->ProjectExtension, std::string(".kcppi"));
    EXPECT_EQ(FindCompilerRow(QStringLiteral("other")), nullptr);
}
