#pragma once
// The project's resource collection as the main window and the generators see it: the collection's file
// (".ers") remembered and loaded, written after a save, emptied on close; its diagram of items; its use as a
// picker of one image or one font.
#include <QString>
#include <functional>

class QObject;
class TDiagram;
class TDiagramControl;

class IResourceCollection {
public:
    virtual ~IResourceCollection() = default;
    std::function<void(const QString& text, int percent, QObject* sender)> OnProgress;
    // Told after "OK" changed the collection.
    std::function<void()> OnModified;
    // Remembers the project's collection file; with deferLoad the file is read only when first needed.
    virtual void OpenCollection(const QString& listFile, bool deferLoad) { (void)listFile; (void)deferLoad; }
    virtual bool SaveResourceCollection(const QString& fileName, bool force)
    {
        (void)fileName;
        (void)force;
        return true;
    }
    virtual bool CollectionHasItems() const { return false; }
    // The collection's diagram, read from its file first when load is set and it is not yet; null when there
    // is none.
    virtual const TDiagram* CollectionDiagram(bool load = true) { (void)load; return nullptr; }
    virtual void MarkToWriteAgain() {}
    virtual void ClearCollection() {}
    // The picker: the page shown, and the item of the first selected row (null for none or a pending row).
    virtual void ShowImagePage() {}
    virtual void ShowFontPage() {}
    virtual TDiagramControl* SelectedImage() const { return nullptr; }
    virtual TDiagramControl* SelectedFont() const { return nullptr; }
    virtual bool IsLoaded() const { return false; }
    // Why the collection's file could not be read the last time; empty when it was read or there is none.
    virtual QString LoadError() const { return {}; }
};
