#pragma once
// The state of one run of the object page's change event and the text parsing its rows share (used by
// InspectorChange.cpp and InspectorKindChange.cpp only).
#include "designer/ObjectInspector.h"
#include "platform/BoolText.h"
#include "platform/Dialogs.h"

#include <QString>
#include <optional>

class TDiagram;
class TDiagramControl;
class TMyScreen;

namespace inspector_change {

inline const QString NumericMessage = QStringLiteral("You must enter numeric value.");

// A whole decimal number (32-bit unless wide); none for any other text, an empty one included.
inline std::optional<int64_t> ParseInt(const QString& text, bool wide = false)
{
    bool ok = false;
    const QByteArray t = text.toLatin1().trimmed();
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || t.isEmpty() || (!wide && (v < INT32_MIN || v > INT32_MAX)))
        return std::nullopt;
    return v;
}

inline bool IsTrue(const QString& text)
{
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace inspector_change

struct TObjectInspector::TChangeRun {
    TChangeRun(TInspectorItem& item, const QString& text) : Item(item), Text(text) {}
    TInspectorItem& Item;
    QString Text;
    QString Caption;
    QString Category;
    int Id = -1;
    TMyScreen* Screen = nullptr;
    TDiagram* Diagram = nullptr;
    TDiagramControl* C = nullptr;
    bool Stop = false;
    bool MessageShown = false;
    // The edit changed other controls than C too: its undo step compares every control.
    bool Wide = false;
    // The edited row's own replacement text: the run ends and the edit runs again with it.
    std::optional<QString> Rerun;

    bool Is(const char* caption) const { return Caption == QLatin1String(caption); }
    bool In(const char* category) const { return Category == QLatin1String(category); }
    // One message per user edit: later components refused by the same edit stay unchanged silently.
    void Message(const QString& text)
    {
        if (MessageShown)
            return;
        MessageShown = true;
        ShowMessageBox(QStringLiteral("Error"), text, TTaskIcon::Error);
    }
};
