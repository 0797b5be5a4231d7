#pragma once
// The resource collection window: pages "Image List" and "Font List" over the collection model, with the
// buttons that add, remove and export items, and the previews. Created once by the main window and reused;
// also shown as a picker of one image or font.
#include "emit/ResourceCollectionModel.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TfrmFontSelector;

class TfrmResourceCollection : public QDialog {
    Q_OBJECT
public:
    explicit TfrmResourceCollection(QWidget* parent = nullptr, TfrmFontSelector* fontSelector = nullptr);
    ~TfrmResourceCollection() override;

    TResourceCollectionModel Model;
    // The add-images dialog's filter in the "description|patterns" form.
    QString ImageFilter = QStringLiteral("Image files (*.bmp, *.jpg, *.jpeg)|*.bmp;*.jpg;*.jpeg");
    // The files chosen for "Add Images" (a multi-file dialog unless replaced).
    std::function<QStringList(const QString& filter)> ChooseImageFiles;
    // Opens the help page of a keyword ("Resource Collection").
    std::function<void(const QString& keyword)> OnHelp;

    QTabWidget* PageControl = nullptr;
    QTableWidget* ImagesStringGrid = nullptr;
    QTableWidget* FontsStringGrid = nullptr;
    QPushButton* AddImagesBtn = nullptr;
    QPushButton* ClearImagesListBtn = nullptr;
    QPushButton* RemoveAllImagesBtn = nullptr;
    QPushButton* ExportImagesButton = nullptr;
    QPushButton* AddFontBtn = nullptr;
    QPushButton* ClearFontsList = nullptr;
    QPushButton* RemoveAllFontsBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* WhatIsThisBtn = nullptr;
    QLabel* PreviewImage = nullptr;
    QLabel* FontPreviewLabel = nullptr;
    TfrmFontSelector* FontSelector = nullptr;

    void AddImagesBtnClick();
    void AddFontBtnClick();
    void OkBtnClick();
    void ExportImagesButtonClick();
    void WhatIsThisBtnClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RefreshGrids();
    void RefreshPreviews();
    void SelectionToModel(QTableWidget* table, TCollectionGrid& grid);
    bool FRefreshing = false;
};
