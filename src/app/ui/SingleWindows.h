#pragma once
// The long-lived single windows that the main window creates at start-up. Those whose subsystems come later
// are stand-ins with their captions; the project settings stand-in answers what the main window asks.
#include <QDialog>

#include "app/PanelServices.h"
#include "project_settings/ProjectSettings.h"

class TSingleWindow : public QDialog {
    Q_OBJECT
public:
    TSingleWindow(const QString& formName, const QString& caption, QWidget* parent = nullptr);
};

class TfrmOptions : public TSingleWindow, public IProjectOptions {
    Q_OBJECT
public:
    explicit TfrmOptions(QWidget* parent = nullptr);
    // Until the project settings window stands, the kind comes from the project's settings store.
    int ControllerKind() const override { return Store ? int(Store->ControllerKind()) : FControllerKind; }
    bool ResourcesExternal() const override { return FResourcesExternal; }
    void SetControllerKind(int kind) { FControllerKind = kind; }
    void SetResourcesExternal(bool on) { FResourcesExternal = on; }
    const TProjectSettings* Store = nullptr;

private:
    int FControllerKind = 1; // "HX8347-D"
    bool FResourcesExternal = false;
};

class TfrmResourceCollection : public TSingleWindow, public IResourceCollection {
    Q_OBJECT
public:
    explicit TfrmResourceCollection(QWidget* parent = nullptr);
};
