/*
 * Judges an address by what QUrl parses out of it, its scheme and its host, without touching the
 * network.
 */
#include "platform/WebAddressCheck.h"

#include <QUrl>

bool IsWebAddress(const QString& text)
{
    if (text.isEmpty() || text.size() > WebAddressMaxLength)
        return false;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool IsPlaceholderAddress(const QString& url)
{
    const QString host = QUrl(url).host().toLower();
    // The leading dot matters: "get.example" matches, "myexample" does not.
    return host == QLatin1String("example") || host.endsWith(QLatin1String(".example"));
}
