#pragma once
// "Select Font": a font name, size, colour, character range and style with a live preview. The resource
// collection owns one (its OK button captioned "Add"); the main window keeps another.
#include "emit/ResourceCollectionModel.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmFontSelector : public QDialog {
    Q_OBJECT
public:
    // The installed font families offered (TrueType ones only); injectable for tests.
    using TFamilyList = std::function<QStringList()>;
    explicit TfrmFontSelector(QWidget* parent = nullptr, TFamilyList families = {});

    QComboBox* DgrFontSelector2 = nullptr;
    QComboBox* DgrFontSizeSelector1 = nullptr;
    QPushButton* NxColorPicker1 = nullptr;
    QLineEdit* StartChar = nullptr;
    QLineEdit* EndChar = nullptr;
    QToolButton* Bold_Btn = nullptr;
    QToolButton* Italic_Btn = nullptr;
    QToolButton* Underline_Btn = nullptr;
    QToolButton* Strikethrough_Btn = nullptr;
    QLabel* Preview_Text = nullptr;
    QPushButton* Ok_btn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The last size picked from the list (trimmed); empty until one is picked.
    QString LastValidSize;
    // The style set of the four buttons (bold 1, italic 2, underline 4, strike-out 8).
    int StyleSet() const;
    // What the caller reads after OK (the colour is the preview's only).
    TFontChoice Choice() const;
    // The values every show starts from.
    void Reset();
    // Enter in the size box and the character edits (also used by the collection before it adds a row).
    void SizeEnter();
    void StartCharEnter();
    void EndCharEnter();
    // The Enter rules of all three boxes; true when the size is a whole number from 3 to 120.
    bool ApplyEnterRules();
    // Set by the collection: OK ("Add") first applies the Enter rules and closes only with a valid size.
    bool ValidateOnOk = false;
    void reject() override { done(2); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillFamilies();
    void UpdatePreview();
    QColor FColor;
    int FPreviewSize = 8;
    TFamilyList FFamilies;
    bool FFamiliesFilled = false;
};

// The installed families whose fontconfig format counts as TrueType, sorted.
QStringList InstalledTrueTypeFamilies();
