#pragma once
// The long-lived single windows that the main window creates at start-up. Those whose subsystems come later
// are stand-ins with their captions.
#include <QDialog>

class TSingleWindow : public QDialog {
    Q_OBJECT
public:
    TSingleWindow(const QString& formName, const QString& caption, QWidget* parent = nullptr);
};
