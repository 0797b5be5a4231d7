#pragma once
// The web addresses of the program: the maker's web page, forum and support address, the news feed, the
// update base address and the links of the welcome page. They live in "WebAddresses.ini" in the program
// folder so that an installer can set the real ones. Every value read is checked: an address must be http or
// https with a host (the support address an e-mail address) and at most MaxLength characters; a missing file,
// a missing key or an unusable value gives the built-in default under "korvanta.example".
#include <QString>

#include "platform/WebAddressCheck.h"

class TWebAddresses {
public:
    static constexpr int MaxLength = WebAddressMaxLength;
    static QString FileName() { return QStringLiteral("WebAddresses.ini"); }

    // The defaults, then the values of the program folder's file (read at every call; nothing is cached).
    static TWebAddresses Program();
    // The values of the file at path over the current ones; a missing or unreadable file changes nothing.
    void Load(const QString& path);

    // [WEB]
    QString WebPage;     // the maker's web page
    QString Forum;       // the maker's support forum
    QString SupportMail; // e-mail address, without "mailto:"
    QString NewsFeed;    // the news feed of the welcome page
    QString UpdateBase;  // the update base address (the update information file lies below it)
    // [WELCOME]
    QString FirstProject; // getting-started document
    QString Video1, Video2, Video3;
    QString Shop, Compilers, Designer, Libraries, Packages;

    // True for an address the program may open or download from: http or https with a host.
    static bool IsWebAddress(const QString& text) { return ::IsWebAddress(text); }
    // True for an address under the reserved top-level domain "example": a default that no installer replaced.
    // Nothing is ever downloaded from such an address.
    static bool IsPlaceholder(const QString& url) { return IsPlaceholderAddress(url); }
    // True for a plain e-mail address (name@host, no blanks, no scheme).
    static bool IsMailAddress(const QString& text);
    // The support address as a "mailto:" address.
    QString SupportMailUrl() const { return QStringLiteral("mailto:") + SupportMail; }

    TWebAddresses();
};
