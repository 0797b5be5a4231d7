#pragma once
// The resource collection window as the project's life sees it: its two events and the project's resource
// list (".ers"), remembered and loaded, written after a save, emptied on close.
#include <QString>
#include <functional>

class QObject;
class TDiagram;

class IResourceCollection {
public:
    virtual ~IResourceCollection() = default;
    std::function<void(const QString& text, int percent, QObject* sender)> OnProgress;
    std::function<void()> OnChange;
    virtual void OpenCollection(const QString& listFile, bool loadNow) { (void)listFile; (void)loadNow; }
    virtual bool SaveResourceCollection(const QString& fileName, bool force)
    {
        (void)fileName;
        (void)force;
        return true;
    }
    virtual bool CollectionHasItems() const { return false; }
    // The collection's diagram, loaded first when it is not yet; null when there is none.
    virtual const TDiagram* CollectionDiagram() { return nullptr; }
    virtual void MarkToWriteAgain() {}
    virtual void ClearCollection() {}
};
