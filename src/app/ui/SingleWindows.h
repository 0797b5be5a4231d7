#pragma once
// The long-lived single windows that the main window creates at start-up. Those whose subsystems come later
// are stand-ins with their captions; the project settings stand-in answers what the main window asks.
#include <QDialog>

class TSingleWindow : public QDialog {
    Q_OBJECT
public:
    TSingleWindow(const QString& formName, const QString& caption, QWidget* parent = nullptr);
};

class TfrmOptions : public TSingleWindow {
    Q_OBJECT
public:
    explicit TfrmOptions(QWidget* parent = nullptr);
    // The display controller's number: 16..19 the FT800 family, 20 "TIVA", 0 unknown.
    int ControllerKind() const { return FControllerKind; }
    // The option "Externally" (resources in external memory) is selected.
    bool ResourcesExternal() const { return FResourcesExternal; }
    void SetControllerKind(int kind) { FControllerKind = kind; }
    void SetResourcesExternal(bool on) { FResourcesExternal = on; }

private:
    int FControllerKind = 1; // "HX8347-D"
    bool FResourcesExternal = false;
};
