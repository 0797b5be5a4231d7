/*
 * Fills the program's addresses from one table that ties an INI section and key to a member and
 * its default. The constructor writes the defaults, and Load then replaces those for which the
 * file has a usable value. A new address needs a member and a table row, and no other code here.
 */
#include "app/WebAddresses.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

namespace {
struct TAddressKey {
    const char* Section;
    const char* Key;
    // A pointer to member, so the loops can reach the field of whichever object they work on.
    QString TWebAddresses::*Member;
    const char* Default;
    // Chooses the check in Load: an e-mail address or a web address.
    bool Mail;
};

const TAddressKey AddressKeys[] = {
    {"WEB", "WebPage", &TWebAddresses::WebPage, "https://www.korvanta.example/", false},
    {"WEB", "Forum", &TWebAddresses::Forum, "https://forum.korvanta.example/", false},
    {"WEB", "SupportMail", &TWebAddresses::SupportMail, "support@korvanta.example", true},
    {"WEB", "NewsFeed", &TWebAddresses::NewsFeed, "https://www.korvanta.example/lumidesk/news/rss.xml", false},
    {"WEB", "UpdateBase", &TWebAddresses::UpdateBase, "https://www.korvanta.example/lumidesk/update/", false},
    {"WELCOME", "FirstProject", &TWebAddresses::FirstProject,
     "https://www.korvanta.example/lumidesk/docs/first-project.html", false},
    {"WELCOME", "Video1", &TWebAddresses::Video1, "https://www.korvanta.example/lumidesk/videos/first-screen.html", false},
    {"WELCOME", "Video2", &TWebAddresses::Video2, "https://www.korvanta.example/lumidesk/videos/eve-widgets.html", false},
    {"WELCOME", "Video3", &TWebAddresses::Video3, "https://www.korvanta.example/lumidesk/videos/generate-code.html",
     false},
    {"WELCOME", "Shop", &TWebAddresses::Shop, "https://shop.korvanta.example/", false},
    {"WELCOME", "Compilers", &TWebAddresses::Compilers, "https://www.korvanta.example/compilers/", false},
    {"WELCOME", "Designer", &TWebAddresses::Designer, "https://www.korvanta.example/visual-designer/", false},
    {"WELCOME", "Libraries", &TWebAddresses::Libraries, "https://libstock.korvanta.example/", false},
    {"WELCOME", "Packages", &TWebAddresses::Packages, "https://www.korvanta.example/package-manager/", false},
};
} // namespace

TWebAddresses::TWebAddresses()
{
    for (const TAddressKey& k : AddressKeys)
        this->*k.Member = QLatin1String(k.Default);
}

TWebAddresses TWebAddresses::Program()
{
    TWebAddresses addresses;
    addresses.Load(TProgramFolder::File(FileName()));
    return addresses;
}

// Each entry is judged alone: a bad one keeps its present value and the rest still load.
void TWebAddresses::Load(const QString& path)
{
    const QFileInfo info(path);
    // A program file of addresses is small; anything else is not read.
    if (!info.isFile() || info.size() > 256 * 1024)
        return;
    TIniFile ini(path);
    if (!ini.Loaded())
        return;
    for (const TAddressKey& k : AddressKeys) {
        const QString value = ini.ReadString(QLatin1String(k.Section), QLatin1String(k.Key)).trimmed();
        if (value.size() > MaxLength)
            continue;
        if (k.Mail ? IsMailAddress(value) : IsWebAddress(value))
            this->*k.Member = value;
    }
}

bool TWebAddresses::IsMailAddress(const QString& text)
{
    static const QRegularExpression mail(QStringLiteral(R"(^[^\s@:/?#<>"]+@[A-Za-z0-9.-]+\.[A-Za-z0-9-]+$)"));
    return text.size() <= MaxLength && mail.match(text).hasMatch();
}
