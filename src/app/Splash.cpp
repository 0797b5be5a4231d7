/*
 * Supplies the pictures, texts and fade-in values of the splash and About windows. DrawSplashTexts
 * picks one form's entries from SplashTexts, which reads the shared ProgramVersionText at that
 * moment, so the version must be set before drawing or the line shows only "VERSION ".
 * LoadPictureResource registers the embedded pictures itself and needs no earlier call.
 */
#include "app/Splash.h"

#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QUrl>

#include "app/WebAddresses.h"
#include "platform/IniFile.h"

QString& ProgramVersionText()
{
    static QString text;
    return text;
}

QString ReadProgramVersionText(const QString& iniPath)
{
    if (!QFileInfo(iniPath).isFile())
        return QString();
    TIniFile ini(iniPath);
    QString version = ini.ReadString(QStringLiteral("UPDATE_VERSION"), QStringLiteral("Version"));
    if (version.size() >= 2)
        version.chop(2);
    return version;
}

int NextSplashAlpha(int alpha)
{
    // The step shrinks as alpha nears 255: 0 goes to 8, 254 to 255. The added 1 keeps alpha moving
    // once the division gives 0, and from a start below 255 the result never passes 255, so the
    // loop in SplashAlphaSteps ends exactly there.
    return alpha + ((255 - alpha) / 32) + 1;
}

std::vector<int> SplashAlphaSteps()
{
    std::vector<int> steps{0};
    int alpha = 0;
    while (alpha < 255) {
        alpha = NextSplashAlpha(alpha);
        steps.push_back(alpha);
    }
    return steps;
}

bool PremultiplyAlpha(QImage& picture)
{
    if (picture.isNull() || picture.depth() != 32 || !picture.hasAlphaChannel())
        return false;
    // A picture that is already premultiplied is turned back into plain colours here, so its alpha
    // is not applied twice.
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    // One row of 256 results for each alpha, built on the first call: alpha 128 and colour 200
    // give 25600 / 255 = 100.
    static const auto table = [] {
        std::vector<uchar> t(256 * 256);
        for (int a = 0; a < 256; ++a)
            for (int c = 0; c < 256; ++c)
                t[a * 256 + c] = static_cast<uchar>((a * c) / 255);
        return t;
    }();
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            QRgb p = line[x];
            int a = qAlpha(p);
            const uchar* row = &table[a * 256];
            line[x] = qRgba(row[qRed(p)], row[qGreen(p)], row[qBlue(p)], a);
        }
    }
    // Same bytes, now read as premultiplied.
    picture.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

namespace {
struct TSplashText {
    const char* form;
    QString text;
    int x;
    int y;
    int size;
};

std::vector<TSplashText> SplashTexts()
{
    QString version = QStringLiteral("VERSION ") + ProgramVersionText();
    std::vector<TSplashText> texts{
        {"TfrmSplash", version, 338, 85, 12},
        {"TfrmAbout", version, 356, 100, 10},
    };
    const QStringList credits{
        QStringLiteral("Design and development: the Lumidesk team"),
        QStringLiteral("Design surface and inspector"),
        QStringLiteral("Code generators for C, Pascal and Basic"),
        QStringLiteral("EVE controller support"),
        QStringLiteral("Code editor and merge"),
        QStringLiteral("Board definitions and device lists"),
        QStringLiteral("Pictures, fonts and resources"),
    };
    for (int i = 0; i < credits.size(); ++i)
        texts.push_back({"TfrmAbout", credits[i], 204, 155 + 15 * i, AboutTextPixelSize});
    texts.push_back({"TfrmAbout", QStringLiteral("Thanks to everyone who reported problems and ideas."), 204, 290,
                     AboutTextPixelSize});
    return texts;
}
} // namespace

void DrawSplashTexts(const QString& formClassName, QImage& picture)
{
    if (picture.isNull())
        return;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(255, 255, 255, 254));
    for (const TSplashText& t : SplashTexts()) {
        if (formClassName != QLatin1String(t.form))
            continue;
        QFont font(QStringLiteral("Lucida Sans Unicode"));
        font.setPixelSize(t.size);
        painter.setFont(font);
        QFontMetrics metrics(font);
        // drawText takes the baseline at this point, so the ascent is added to make y the top of
        // the text.
        painter.drawText(QPointF(t.x, t.y + metrics.ascent()), t.text);
    }
}

namespace {
// A web address as the link shows it: its host, with the path when it is more than "/".
QString LinkText(const QString& address)
{
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty())
        return address;
    const QString path = url.path();
    return path.isEmpty() || path == QLatin1String("/") ? url.host() : url.host() + path;
}
} // namespace

std::vector<TAboutLinkInfo> AboutLinks(const TWebAddresses& addresses)
{
    return {
        {LinkText(addresses.WebPage), addresses.WebPage, QPoint(204, 318)},
        {addresses.SupportMail, addresses.SupportMailUrl(), QPoint(204, 348)},
        {LinkText(addresses.Forum), addresses.Forum, QPoint(204, 378)},
    };
}

void InitEmbeddedResources()
{
    // The macro declares an external function, so it has to be used outside any namespace.
    Q_INIT_RESOURCE(embedded);
}

QImage LoadPictureResource(const QString& resourceName)
{
    InitEmbeddedResources();
    return QImage(QStringLiteral(":/lumidesk/pictures/") + resourceName + QStringLiteral(".png"));
}
