#pragma once
// The registry of control classes offered for insertion: identifier (the class name), palette caption and
// category, in registration order. One process-wide list read by every screen's diagram and the palette.
#include <QList>
#include <QString>

struct TRegisteredControl {
    QString ClassName;
    QString Caption;
    QString Category;
};

class TControlRegistry {
public:
    void Clear() { FEntries.clear(); }
    // Stores an entry under the class name; an existing entry with that identifier is reused.
    void Register(const QString& className, const QString& caption, const QString& category);
    const QList<TRegisteredControl>& Entries() const { return FEntries; }
    const TRegisteredControl* Find(const QString& className) const;
    const TRegisteredControl* FindByCaption(const QString& caption) const;
    QStringList Categories() const;

private:
    QList<TRegisteredControl> FEntries;
};

// The process-wide registry.
TControlRegistry& ControlRegistry();
