#pragma once
// The inspector form docked in the "Object Inspector" panel: the screens box with the screen pages above, the
// components box with the object pages below; a view over TInspectorForm.
#include "designer/InspectorForm.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QTabWidget;
class TInspectorView;

class TfrmInspector : public QWidget {
    Q_OBJECT
public:
    explicit TfrmInspector(TInspectorForm& form, QWidget* parent = nullptr);
    ~TfrmInspector() override;
    TInspectorForm& Form() const { return FForm; }

    QGroupBox* ScreenGroupBox;
    QComboBox* ScreensCB;
    QTabWidget* AdvOfficePager2;
    TInspectorView* ScreenInspector;
    TInspectorView* ScrEventsInspector;
    QGroupBox* ComponentsGroupBox;
    QComboBox* ComponentsCB;
    QTabWidget* AdvOfficePager1;
    TInspectorView* ObjInspector;
    TInspectorView* EventsInspector;

    // Shows the pagers' state of the form again.
    void SyncPages();

private:
    TInspectorForm& FForm;
    QWidget* FScreenEventsPage;
    QWidget* FObjectEventsPage;
};
