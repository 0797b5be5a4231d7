/*
 * Reads the controller catalogue, an XML tree of controllers, their sizes, and the architectures
 * of each size. ReadControllerCatalogue copies the whole tree into objects, whereas
 * FindCatalogueElement and CatalogueSizes work on a parsed document and return elements or names
 * from it. Both ways rely on size elements beginning with an underscore, since an XML name cannot
 * start with a digit.
 */
#include "project_settings/Controllers.h"

#include "project_settings/XmlFile.h"

#include <QFileInfo>

namespace {

// Each child becomes one "tag;text" line, in document order. Text that itself holds a semicolon is
// not escaped, so only the first one separates.
void ReadConnectionLines(const QDomElement& element, QStringList& lines)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        lines.append(child.tagName() + u';' + child.text());
}

} // namespace

TCatalogueLoad ReadControllerCatalogue(const QString& path, TControllerList& controllers)
{
    if (!QFileInfo(path).isFile())
        return TCatalogueLoad::Missing;
    QDomDocument document;
    // A failed parse returns before anything is appended, so the caller's list stays as it was.
    if (!ParseXmlFile(path, document))
        return TCatalogueLoad::Failed;
    const QDomElement root = document.documentElement();
    for (QDomElement c = root.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        auto controller = std::make_unique<TController>();
        controller->Name = c.tagName();
        for (QDomElement s = c.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
            auto size = std::make_unique<TDispDimension>();
            // Drops the leading underscore: "_320x240" becomes "320x240". The name is limited to
            // 255 characters.
            size->Name = s.tagName().mid(1).left(255);
            for (QDomElement a = s.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
                auto arch = std::make_unique<TDispArhit>();
                arch->Name = a.tagName();
                const QDomElement tft = a.firstChildElement(QStringLiteral("TFT_MODULE_CONNECTIONS"));
                // A size may lack either group of connections; its list then stays empty.
                if (!tft.isNull())
                    ReadConnectionLines(tft, arch->TftConnections);
                const QDomElement touch = a.firstChildElement(QStringLiteral("TOUCH_PANEL_MODULE_CONNECTIONS"));
                if (!touch.isNull())
                    ReadConnectionLines(touch, arch->TouchConnections);
                size->Arhitectures.push_back(std::move(arch));
            }
            controller->Sizes.push_back(std::move(size));
        }
        // Appended without a look at the names already there, so reading twice gives each
        // controller twice.
        controllers.push_back(std::move(controller));
    }
    return TCatalogueLoad::Loaded;
}

QString CatalogueArchitectureName(int architecture)
{
    // Indexed by architecture; the empty first entry lets the numbers start at 1. "_8051" has its
    // underscore for the same reason as the sizes.
    static const char* names[] = {"", "PIC", "DSPIC", "AVR", "_8051", "PIC32", "ARM", "ARM_ST", "FT90x"};
    if (architecture < 1 || architecture > 8)
        return {};
    return QString::fromLatin1(names[architecture]);
}

QDomElement FindCatalogueElement(const QDomDocument& catalogue, const QString& controller, const QString& size,
                                 int architecture)
{
    QDomElement element = catalogue.documentElement().firstChildElement(controller);
    // An omitted size or architecture ends the descent early, so one function serves all three
    // levels.
    if (element.isNull() || size.isEmpty())
        return element;
    element = element.firstChildElement(u'_' + size);
    if (element.isNull() || architecture == 0)
        return element;
    const QString arch = CatalogueArchitectureName(architecture);
    // An unknown architecture has to return a null element here: firstChildElement with an empty
    // name would return the first child, whatever it is.
    return arch.isEmpty() ? QDomElement() : element.firstChildElement(arch);
}

QStringList CatalogueSizes(const QDomDocument& catalogue, const QString& controller)
{
    QStringList sizes;
    const QDomElement element = catalogue.documentElement().firstChildElement(controller);
    for (QDomElement s = element.firstChildElement(); !s.isNull(); s = s.nextSiblingElement())
        sizes << QString(s.tagName()).remove(u'_');
    return sizes;
}
