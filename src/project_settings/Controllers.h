#pragma once
// The controller catalogue "Controllers.xml" in the board folder: display controllers beyond the built-in
// ones, their sizes and, per size and architecture, the display and touch connection lines.
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct TDispArhit {
    QString Name;                 // architecture element name, e.g. "_8051"
    QStringList TftConnections;   // "name;text" lines
    QStringList TouchConnections; // "name;text" lines
};

struct TDispDimension {
    QString Name; // e.g. "320x240"
    std::vector<std::unique_ptr<TDispArhit>> Arhitectures;
};

struct TController {
    QString Name;
    std::vector<std::unique_ptr<TDispDimension>> Sizes;
};

using TControllerList = std::vector<std::unique_ptr<TController>>;

enum class TCatalogueLoad { Loaded, Missing, Failed };

// Reads the catalogue at the path into the list (appending). A missing file reads nothing; an ill-formed one
// keeps what was read before the error.
TCatalogueLoad ReadControllerCatalogue(const QString& path, TControllerList& controllers);

// The catalogue's architecture element for an architecture 1..8 ("PIC", "DSPIC", ...); empty for others.
QString CatalogueArchitectureName(int architecture);

// Lookups in the catalogue file itself: the controller element (first of that name), its size element
// "_" + size, its architecture element. Null elements when absent.
QDomElement FindCatalogueElement(const QDomDocument& catalogue, const QString& controller, const QString& size = {},
                                 int architecture = 0);
// The sizes a controller lists, each with every underscore removed.
QStringList CatalogueSizes(const QDomDocument& catalogue, const QString& controller);
