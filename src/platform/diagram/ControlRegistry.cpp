/*
 * Keeps control classes in one flat list searched front to back, with unique class names and
 * captions that may repeat, and hands out a single instance built on first use.
 */
#include "platform/diagram/ControlRegistry.h"

#include <QStringList>

void TControlRegistry::Register(const QString& className, const QString& caption, const QString& category)
{
    for (TRegisteredControl& e : FEntries) {
        if (e.ClassName == className) {
            e.Caption = caption;
            e.Category = category;
            return;
        }
    }
    FEntries.append(TRegisteredControl{className, caption, category});
}

// The result points into the list, so a later Clear, or a Register that appends, can leave it
// dangling; look it up again after either.
const TRegisteredControl* TControlRegistry::Find(const QString& className) const
{
    for (const TRegisteredControl& e : FEntries)
        if (e.ClassName == className)
            return &e;
    return nullptr;
}

const TRegisteredControl* TControlRegistry::FindByCaption(const QString& caption) const
{
    for (const TRegisteredControl& e : FEntries)
        if (e.Caption == caption)
            return &e;
    return nullptr;
}

QStringList TControlRegistry::Categories() const
{
    QStringList out;
    for (const TRegisteredControl& e : FEntries)
        if (!out.contains(e.Category))
            out.append(e.Category);
    return out;
}

TControlRegistry& ControlRegistry()
{
    static TControlRegistry registry;
    return registry;
}
