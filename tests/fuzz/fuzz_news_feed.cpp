// Fuzzes the news feed reader: any downloaded bytes give entries or a refusal, never a crash, and no entry
// carries a link that is not http or https.
#include "app/NewsFeed.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rssFeed.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qsizetype(size));
    file.close();
    QStringList entries;
    ParseNewsFeed(path, entries);
    for (const QString& entry : entries) {
        qsizetype at = 0;
        while ((at = entry.indexOf(QLatin1String("<A href=\""), at)) >= 0) {
            at += 9;
            if (!entry.mid(at, 7).startsWith(QLatin1String("http://")) && !entry.mid(at, 8).startsWith(QLatin1String("https://")))
                std::abort();
        }
    }
    return 0;
}
