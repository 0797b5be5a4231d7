#include "emit/ui/FontSelector.h"
#include "emit/ui/ResourceCollectionWindow.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Fixed list handed to the selector in place of the machine's fonts, so the family count of 2
// holds wherever the test runs.
QStringList FixedFamilies()
{
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")};
}

TEST(ResourceCollectionWindow, CaptionsKeysAndModalResults)
{
    TScriptedDialogs dialogs;
    TDialogsScope scope(&dialogs);
    auto* selector = new TfrmFontSelector(nullptr, FixedFamilies);
    TfrmResourceCollection window(nullptr, selector);
    // The flags are passed again because setParent without them would clear the window type and
    // embed the selector in its parent. From here the window, which lives on the stack, deletes
    // the selector.
    selector->setParent(&window, selector->windowFlags());
    bool open = true;
    QStringList help;
    window.Model.ClearOpenFlag = [&open] { open = false; };
    window.OnHelp = [&help](const QString& keyword) { help << keyword; };

    QStringList captions;
    for (QPushButton* b : {window.AddImagesBtn, window.ClearImagesListBtn, window.RemoveAllImagesBtn,
                           window.ExportImagesButton, window.AddFontBtn, window.ClearFontsList,
                           window.RemoveAllFontsBtn, window.OkBtn, window.CancelBtn, window.WhatIsThisBtn})
        captions << b->text();
    EXPECT_EQ(captions, QStringList({"Add Images", "Remove Image", "Remove All Images", "Export All Images",
                                     "Add Font", "Remove Font", "Remove All Fonts", "OK", "Cancel",
                                     "What is this?"}));
    EXPECT_EQ(window.PageControl->tabText(0), "Image List (0)");
    EXPECT_EQ(window.PageControl->tabText(1), "Font List (0)");
    EXPECT_TRUE(window.ImagesStringGrid->isColumnHidden(2));
    // The grid keeps one row while the tab counts 0 images, so the caption is not simply the row
    // count.
    EXPECT_EQ(window.ImagesStringGrid->rowCount(), 1);
    EXPECT_EQ(selector->Ok_btn->text(), "Add");

    // Esc: Cancel, the rows as shown.
    window.show();
    window.Model.AddFontRow(TFontChoice{"DejaVu Sans", "12", "32", "127", 0});
    EXPECT_EQ(window.PageControl->tabText(1), "Font List (1)");
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(window.result(), mrCancel);
    EXPECT_FALSE(open);
    EXPECT_EQ(window.PageControl->tabText(1), "Font List (0)");

    // F1: no result, the help keyword.
    open = true;
    window.show();
    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(window.result(), mrNone);
    EXPECT_EQ(help, QStringList("Resource Collection"));
    EXPECT_FALSE(window.isVisible());

    // OK: result 1, the item made.
    open = true;
    window.Model.ShowFontPage();
    window.show();
    window.Model.AddFontRow(TFontChoice{"DejaVu Serif", "14", "32", "127", 1});
    window.OkBtn->click();
    EXPECT_EQ(window.result(), mrOk);
    EXPECT_FALSE(open);
    EXPECT_EQ(window.PageControl->currentIndex(), 1);
    // Stops the test here on failure, as the preview checks below need a selected font.
    ASSERT_NE(window.Model.SelectedFont(), nullptr);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.FontPreviewLabel->isVisibleTo(&window));
    // The row was added with size 14, yet the preview stays at 24 points.
    EXPECT_EQ(window.FontPreviewLabel->font().pointSize(), 24);
    window.reject();
}

TEST(FontSelectorWindow, ResetsOnEveryShowAndAppliesEnterRules)
{
    TScriptedDialogs dialogs;
    TDialogsScope scope(&dialogs);
    TfrmFontSelector selector(nullptr, FixedFamilies);
    EXPECT_EQ(selector.windowTitle(), "Select Font");
    EXPECT_EQ(selector.DgrFontSizeSelector1->count(), 17);
    selector.show();
    EXPECT_EQ(selector.DgrFontSelector2->count(), 2);
    selector.DgrFontSelector2->setEditText("DejaVu Serif");
    selector.Bold_Btn->setChecked(true);
    selector.StartChar->setText("100");
    selector.EndChar->setText("100");
    // Enter keeps the start below the end: with both at 100, the start drops to 99.
    QTest::keyClick(selector.StartChar, Qt::Key_Return);
    EXPECT_EQ(selector.StartChar->text(), "99");
    selector.DgrFontSizeSelector1->setEditText("abc");
    QTest::keyClick(selector.DgrFontSizeSelector1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dialogs.Last().Content, "Font size must be numeric integer value.");
    EXPECT_EQ(selector.DgrFontSizeSelector1->currentText(), "");
    const TFontChoice choice = selector.Choice();
    EXPECT_EQ(choice.Name, "DejaVu Serif");
    // Bold alone gives style 1.
    EXPECT_EQ(choice.Style, 1);
    QTest::keyClick(&selector, Qt::Key_Escape);
    EXPECT_EQ(selector.result(), mrCancel);

    selector.show();
    // Tahoma is not among the two fixed families, so the default is shown even when the list lacks
    // it.
    EXPECT_EQ(selector.DgrFontSelector2->currentText(), "Tahoma");
    EXPECT_EQ(selector.DgrFontSizeSelector1->currentText(), "8");
    EXPECT_EQ(selector.StartChar->text(), "32");
    EXPECT_EQ(selector.EndChar->text(), "127");
    EXPECT_EQ(selector.StyleSet(), 0);
    for (QToolButton* b : {selector.Bold_Btn, selector.Italic_Btn, selector.Underline_Btn, selector.Strikethrough_Btn})
        EXPECT_FALSE(b->accessibleName().isEmpty());
    selector.Ok_btn->click();
    EXPECT_EQ(selector.result(), mrOk);
}

} // namespace
