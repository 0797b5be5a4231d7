// The "Import Project" window over the import.
#include <gtest/gtest.h>

#include "support/ProjectTestSupport.h"

#include "project/ui/ImportProjectWindow.h"
#include "project_settings/ProjectSettings.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
// Prepares a source project and an existing, empty output folder, so a test only has to fill in
// the two paths.
struct TImportWindowFixture : TDialogsTest {
    TProjectSettings Settings;
    void SetUp() override
    {
        Select480x272(Settings);
        Settings.SetControllerName("SSD1963");
        Folder.WriteFile("src/demo.lmgl", ReadAll(FixturePath("project/import/demo.lmgl")));
        QDir().mkpath(Folder.File("out"));
    }
};
} // namespace

// Follows the button through both edits, a successful import and a second showing of the same
// window.
TEST_F(TImportWindowFixture, TheButtonWaitsForBothPathsAndTheImportClosesWithOk)
{
    TfrmImportProject window(Settings);
    window.show();
    EXPECT_FALSE(window.ImportProjectBtn->isEnabled());
    EXPECT_TRUE(window.ImportProjectBtn->isDefault());
    // The dialogs of the browse buttons fill the edits.
    Dialogs.AnswerFile(Folder.File("src/demo.lmgl"));
    // The answer has to be queued before this click, because the click is what opens the file
    // dialog.
    window.InputPrjBtn->click();
    EXPECT_EQ(window.InputPrjEdit->text(), Folder.File("src/demo.lmgl"));
    EXPECT_FALSE(window.ImportProjectBtn->isEnabled());
    window.OutputFolderEditBtn->setText(Folder.File("out"));
    EXPECT_TRUE(window.ImportProjectBtn->isEnabled());

    int result = -1;
    // Connected before the import starts, since the window closes during the click. The -1 shows
    // that no result has come yet.
    QObject::connect(&window, &QDialog::finished, [&](int r) { result = r; });
    window.ImportProjectBtn->click();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(QFileInfo::exists(Folder.File("out/demo.lmdk")));
    EXPECT_EQ(Dialogs.Last().Instruction, "Project successfully imported!");

    // Shown again: disabled until an edit changes.
    window.show();
    EXPECT_FALSE(window.ImportProjectBtn->isEnabled());
    QTest::keyClick(&window, Qt::Key_Escape);
    // Cancelling reports 2, not the 0 of QDialog::Rejected, so callers have to compare with 2.
    EXPECT_EQ(result, 2);
}

TEST_F(TImportWindowFixture, AFailedImportClosesWithCancel)
{
    // The file exists, so the button is enabled and the failure comes from the import itself.
    Folder.WriteFile("src/bad.lmgl", "no xml");
    TfrmImportProject window(Settings);
    window.show();
    window.InputPrjEdit->setText(Folder.File("src/bad.lmgl"));
    window.OutputFolderEditBtn->setText(Folder.File("out"));
    int result = -1;
    QObject::connect(&window, &QDialog::finished, [&](int r) { result = r; });
    window.ImportProjectBtn->click();
    EXPECT_EQ(result, 2);
    EXPECT_EQ(Dialogs.Last().Instruction, "Importing project error.");
    // A failed import must leave nothing behind in the output folder.
    EXPECT_TRUE(QDir(Folder.File("out")).isEmpty());
}
