#pragma once
// The custom library objects: component texts kept as "<caption>.lmo" files in the library "Default"
// ("Libs/dlib_Default/" beside the program), offered on the palette as "LIB_" + caption.
#include <QList>
#include <QString>

class TGroupBlock;
class TMyScreen;

struct TLibraryObject {
    QString Caption;
    QString Text;
    QString RegisteredName() const { return QStringLiteral("LIB_") + Caption; }
};

class TLibraryStore {
public:
    // libsFolder: the program's "Libs/" folder.
    explicit TLibraryStore(QString libsFolder) : FLibs(std::move(libsFolder)) {}
    QString Folder() const;
    QString FileOf(const QString& caption) const;
    // The objects of the folder in name order; files that are not component text are left out.
    QList<TLibraryObject> Load() const;
    // True when the text is component text holding at least one control.
    static bool IsObjectText(const QString& text, QString* error = nullptr);

    // Import Object: the file is read and checked first, an existing object of that name is replaced only after
    // the question, the copy is written whole. Messages are shown; true when imported.
    bool ImportObject(const QString& fileName) const;
    // Delete Custom Object: asks, then deletes the object's file; true when deleted.
    bool DeleteObject(const QString& caption) const;
    // Add New Object: keeps a group's component text as "<caption>.lmo". The caption must be an identifier, an
    // existing object is replaced only after the question, the file is written whole. Messages are shown; true
    // when written.
    bool AddObject(const QString& caption, const QString& text) const;

private:
    QString FLibs;
};

// The group Add New Object keeps: the current screen's only selected control, when it is a group block that
// belongs to no group; null otherwise (the command's enabling).
TGroupBlock* NewObjectGroup(const TMyScreen* screen);

// The index of a library item ("LIB_" + caption) among the registered library items, -1 when absent.
int FindRegisteredControlIndex(const QList<TLibraryObject>& registered, const QString& registeredName);
