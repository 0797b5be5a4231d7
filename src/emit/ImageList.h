#pragma once
// The image list of one generation: every picture file once, with a unique identifier for the generated
// code and the components that show it. Entries are shared: the resource writer's list holds the same
// entries, and each lives as long as the last list that refers to it.
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

class TDiagramControl;
// A component that shows a picture (not owned). The image list only keeps and compares them.
using TImageUser = TDiagramControl*;

struct TImageInfo {
    QString Path;         // as the component stores it (a full path or ".\..." relative to the project)
    QString Identifier;   // the unique code identifier
    QList<TImageUser> Users;
};

class TMyImageList {
public:
    // Adds a use of a picture file; paths compare without case. Always 0.
    int AddImage(const QString& path, TImageUser component);
    // The identifier of the entry with this path (without case); empty when there is none.
    QString IdentifierOf(const QString& path) const;

    int Count() const { return int(FItems.size()); }
    const TImageInfo& Item(int index) const { return *FItems.at(index); }
    std::shared_ptr<TImageInfo> Entry(int index) const { return FItems.at(index); }

private:
    QList<std::shared_ptr<TImageInfo>> FItems;
    QMap<QString, int> FPaths;         // lower-case path -> entry position
    QMap<QString, int> FIdentifiers;   // lower-case identifier -> use counter
};

// An identifier made of a picture's file name: blanks and "." become "_"; a result that is not a valid
// name of the generated code (a leading digit, a "-") is made one.
QString ImageIdentifierOf(const QString& path);
