/*
 * Shows tips one at a time; FCurrent is the index of the tip now in the FTip label.
 */
#pragma once
// The tip-of-the-day dialog.
#include <QDialog>

class QCheckBox;
class QLabel;

class TTipOfDayDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTipOfDayDialog(int firstTip, QWidget* parent = nullptr);
    QCheckBox* ShowOnStartup;
    void NextTip();
    int CurrentTip() const { return FCurrent; }

private:
    QLabel* FTip;
    int FCurrent;
};
