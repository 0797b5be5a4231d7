// The program's web addresses: defaults, the installed file, and values that are refused.
#include <gtest/gtest.h>

#include "app/WebAddresses.h"
#include "platform/IniFile.h"
#include "support/TestSupport.h"

// Checks that built-in addresses, the shipped INI file and a customised one give the expected
// values. Each test creates its temporary program folder before calling TWebAddresses::Program(),
// so the result depends on what that folder holds: nothing in the first test, a mix of good and
// bad entries in the second. A default-constructed TWebAddresses supplies the built-in values to
// compare against.
TEST(WebAddresses, DefaultsLieUnderTheReservedDomainAndMatchTheInstalledFile)
{
    TTempProgramFolder folder; // no file: the defaults
    const TWebAddresses defaults = TWebAddresses::Program();
    for (const QString& address : {defaults.WebPage, defaults.Forum, defaults.NewsFeed, defaults.UpdateBase,
                                   defaults.FirstProject, defaults.Video1, defaults.Video2, defaults.Video3,
                                   defaults.Shop, defaults.Compilers, defaults.Designer, defaults.Libraries,
                                   defaults.Packages}) {
        EXPECT_TRUE(TWebAddresses::IsWebAddress(address)) << address.toStdString();
        // The slash ends the host name, so korvanta.example.org would fail while a subdomain in
        // front passes.
        EXPECT_TRUE(address.contains(QLatin1String("korvanta.example/"))) << address.toStdString();
    }
    EXPECT_EQ(defaults.SupportMailUrl(), QStringLiteral("mailto:support@korvanta.example"));

    // The file laid beside the executable says the same as the built-in defaults.
    TWebAddresses installed;
    installed.Load(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/WebAddresses.ini"));
    TIniFile file(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/WebAddresses.ini"));
    // Stops here if the file can't be read: installed starts out with the defaults, so the
    // comparisons below could pass without it.
    ASSERT_TRUE(file.Loaded());
    // The 13 addresses in the loop above plus SupportMail; a key added to either section changes
    // this sum.
    EXPECT_EQ(file.ReadSection(QStringLiteral("WEB")).size() + file.ReadSection(QStringLiteral("WELCOME")).size(), 14);
    EXPECT_EQ(installed.NewsFeed, defaults.NewsFeed);
    EXPECT_EQ(installed.UpdateBase, defaults.UpdateBase);
    EXPECT_EQ(installed.Packages, defaults.Packages);
}

TEST(WebAddresses, AnInstallerSetsAddressesAndUnusableValuesKeepTheDefault)
{
    TTempProgramFolder folder;
    // The prefix has 18 characters, so this exceeds MaxLength by 18 and only its length is
    // unacceptable.
    const QByteArray longUrl = "https://x.example/" + QByteArray(TWebAddresses::MaxLength, 'a');
    // Must be written before Program() reads the folder. The lower-case names and padded value
    // show that case and outer spaces don't matter.
    folder.WriteFile(TWebAddresses::FileName(),
                     "[web]\r\n"
                     "webpage= https://real.example/home \r\n"
                     "Forum=javascript:alert(1)\r\n"
                     "NewsFeed=file:///etc/passwd\r\n"
                     "UpdateBase=" + longUrl + "\r\n"
                     "SupportMail=mailto:x@y.example\r\n"
                     "[WELCOME]\r\n"
                     "Shop=http://shop.real.example/\r\n"
                     "Video1=https://\r\n");
    const TWebAddresses defaults;
    const TWebAddresses read = TWebAddresses::Program();
    EXPECT_EQ(read.WebPage, QStringLiteral("https://real.example/home"));
    // Plain http is accepted too, and refused neighbours don't affect a good value.
    EXPECT_EQ(read.Shop, QStringLiteral("http://shop.real.example/"));
    EXPECT_EQ(read.Forum, defaults.Forum);
    EXPECT_EQ(read.NewsFeed, defaults.NewsFeed);
    EXPECT_EQ(read.UpdateBase, defaults.UpdateBase);
    EXPECT_EQ(read.SupportMail, defaults.SupportMail);
    // A scheme with no host after it is not enough.
    EXPECT_EQ(read.Video1, defaults.Video1);
}
