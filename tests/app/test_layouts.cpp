// Named panel layouts: save, set, remove and the choice at start, with scripted dialogs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "app/Layouts.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

namespace {
// Exercises the layout store against a temporary program folder, with each question answered by a
// script instead of a user. A test plants layout files, sets the store's current name, calls a
// store operation, then checks the file bytes, the name list and the last dialog. The store
// reports the layout last used through a callback, which the fixture records. Answers must be
// queued before the call that asks.
class Layouts : public ::testing::Test {
protected:
    Layouts() : FScope(&FDialogs), FStore(FFolder.Path())
    {
        FStore.OnLastLayout = [this](const QString& n) { LastLayout = n; };
    }
    // Writes straight to disk without going through the store, so a test can plant a layout the
    // store has not listed yet.
    void Put(const QString& name, const QByteArray& bytes) { FFolder.WriteFile(QStringLiteral("Layouts/") + name + QStringLiteral(".dat"), bytes); }
    // Reads through the store's own path, so a match with planted bytes also proves that FileOf
    // agrees with the path spelled out in Put.
    QByteArray Get(const QString& name) { return ReadAll(FStore.FileOf(name)); }

    // Declaration order matters: members are constructed from top to bottom, and the scope needs
    // the dialogs while the store needs the folder's path.
    TTempProgramFolder FFolder;
    TScriptedDialogs FDialogs;
    TDialogsScope FScope;
    TLayoutStore FStore;
    QString LastLayout;
};
} // namespace

TEST_F(Layouts, DefaultCanBeNeitherSavedNorRemovedWhateverItsCase)
{
    Put(QStringLiteral("Default"), "sys");
    FStore.LoadList(QString());
    // Three spellings of one name: the protection has to ignore case, otherwise "default" would
    // pass as an ordinary layout.
    for (const char* name : {"Default", "default", "DEFAULT"}) {
        FStore.Text = QLatin1String(name);
        EXPECT_FALSE(FStore.Save("new"));
        EXPECT_FALSE(FStore.Remove());
        // Save and Remove both ran, so the last dialog is the one from Remove.
        EXPECT_EQ(FDialogs.Last().Instruction, QStringLiteral("Cannot delete system section"));
        EXPECT_EQ(FDialogs.Last().ExpandedText, QStringLiteral("System section cannot be deleted."));
    }
    EXPECT_EQ(Get(QStringLiteral("Default")), QByteArray("sys"));
    EXPECT_TRUE(FStore.SaveOnClose("new")); // nothing to write for the system layout
    EXPECT_EQ(Get(QStringLiteral("Default")), QByteArray("sys"));
    // An empty box (no layout could be laid down) closes without a message.
    FDialogs.Clear();
    FStore.Text.clear();
    EXPECT_TRUE(FStore.SaveOnClose("new"));
    EXPECT_TRUE(FDialogs.Shown.empty());
    EXPECT_FALSE(QFileInfo::exists(FStore.FileOf(QString())));
}

TEST_F(Layouts, OverwriteAsksAndOnlyYesReplaces)
{
    Put(QStringLiteral("Mine"), "old");
    FStore.LoadList(QString());
    FStore.Text = QStringLiteral("Mine");
    // Cancel has to count as a refusal just like No: Save returns false and the old bytes stay.
    for (int answer : {mrNo, mrCancel}) {
        FDialogs.Answer(answer);
        EXPECT_FALSE(FStore.Save("new"));
        EXPECT_EQ(Get(QStringLiteral("Mine")), QByteArray("old"));
    }
    EXPECT_EQ(FDialogs.Last().Instruction, QStringLiteral("Overwrite \"Mine\"?"));
    EXPECT_EQ(FDialogs.Last().Content, QStringLiteral("Do you want to overwrite \"Mine\"?"));
    FDialogs.Answer(mrYes);
    EXPECT_TRUE(FStore.Save("new"));
    EXPECT_EQ(Get(QStringLiteral("Mine")), QByteArray("new"));
    EXPECT_EQ(LastLayout, QStringLiteral("Mine"));
    // Replacing an existing layout must not list its name a second time.
    EXPECT_EQ(FStore.Names, QStringList{QStringLiteral("Mine")});
}

TEST_F(Layouts, NewNameCreatesTheFolderAndIsAppended)
{
    // Nothing was planted in this test, so the folder is absent and Save has to create it.
    EXPECT_FALSE(QFileInfo::exists(FStore.Folder()));
    FStore.Text = QStringLiteral("Wide");
    EXPECT_TRUE(FStore.Save("state"));
    // With no file of that name there is nothing to overwrite, hence no question.
    EXPECT_TRUE(FDialogs.Shown.empty());
    EXPECT_EQ(Get(QStringLiteral("Wide")), QByteArray("state"));
    EXPECT_EQ(FStore.Names, QStringList{QStringLiteral("Wide")});
}

TEST_F(Layouts, NamesThatWouldLeaveTheFolderAreRefused)
{
    // Covers climbing out of the folder, both kinds of separator, the bare parent name and the
    // empty name.
    for (const char* name : {"../evil", "a/b", "a\\b", "..", ""}) {
        FStore.Text = QLatin1String(name);
        // Cleared in each round, so the check for a shown dialog cannot be met by a message left
        // from the previous name.
        FDialogs.Clear();
        EXPECT_FALSE(FStore.Save("x")) << name;
        ASSERT_FALSE(FDialogs.Shown.empty()) << name;
        EXPECT_EQ(FDialogs.Last().Instruction, QStringLiteral("File not accessible"));
        EXPECT_EQ(FDialogs.Last().Content, QStringLiteral("Failed to save \"") + QLatin1String(name) + u'"');
    }
    // Seen from the Layouts folder, "../evil" would land one level up, as evil.dat directly in the
    // program folder.
    EXPECT_FALSE(QFileInfo::exists(FFolder.File(QStringLiteral("evil.dat"))));
    FStore.Text = QStringLiteral("../evil");
    // The callback accepts anything, so the false result must come from Load itself.
    EXPECT_FALSE(FStore.Load([](const QByteArray&) { return true; }));
}

TEST_F(Layouts, RemoveAsksDeletesAndSelectsTheFirstRemaining)
{
    Put(QStringLiteral("Default"), "d");
    Put(QStringLiteral("Mine"), "m");
    FStore.LoadList(QStringLiteral("Mine"));
    EXPECT_EQ(FStore.Text, QStringLiteral("Mine"));
    FDialogs.Answer(mrNo);
    EXPECT_FALSE(FStore.Remove());
    EXPECT_TRUE(QFileInfo::exists(FStore.FileOf(QStringLiteral("Mine"))));
    FDialogs.Answer(mrYes);
    EXPECT_TRUE(FStore.Remove());
    // The last dialog is still the question, so a successful removal adds no message after it.
    EXPECT_EQ(FDialogs.Last().Instruction, QStringLiteral("Delete \"Mine\"?"));
    EXPECT_FALSE(QFileInfo::exists(FStore.FileOf(QStringLiteral("Mine"))));
    EXPECT_EQ(FStore.Names, QStringList{QStringLiteral("Default")});
    // The removed layout was the current one, so the selection moves to the first name left, here
    // "Default".
    EXPECT_EQ(FStore.Text, QStringLiteral("Default"));
}

TEST_F(Layouts, RemovingANameNotInTheListFails)
{
    // The list was never loaded, so the name is unknown to the store and has no file either.
    FStore.Text = QStringLiteral("Ghost");
    EXPECT_FALSE(FStore.Remove());
    EXPECT_EQ(FDialogs.Last().Content, QStringLiteral("Failed to delete \"Ghost\""));
    EXPECT_TRUE(FDialogs.Last().ExpandedText.startsWith(QStringLiteral("Error occured in attempt to delete \"")));
}

TEST_F(Layouts, StoredLayoutWhoseFileIsGoneFallsBackToDefault)
{
    Put(QStringLiteral("Default"), "d");
    Put(QStringLiteral("Tall"), "t");
    // "Deleted" has no file, so the stored choice cannot be honoured; "Tall" below has one and is
    // selected.
    FStore.LoadList(QStringLiteral("Deleted"));
    EXPECT_EQ(FStore.Text, QStringLiteral("Default"));
    FStore.LoadList(QStringLiteral("Tall"));
    EXPECT_EQ(FStore.Text, QStringLiteral("Tall"));
    QByteArray applied;
    // Stands in for the window: it keeps the bytes it is given, and returning true tells Load they
    // were accepted.
    const auto apply = [&applied](const QByteArray& state) {
        applied = state;
        return true;
    };
    EXPECT_TRUE(FStore.Load(apply));
    EXPECT_EQ(applied, QByteArray("t"));
    EXPECT_EQ(LastLayout, QStringLiteral("Tall"));
    FStore.Text = QStringLiteral("Missing");
    EXPECT_FALSE(FStore.Load(apply)); // a missing file changes nothing and says nothing
    EXPECT_TRUE(FDialogs.Shown.empty());
}

TEST_F(Layouts, ALayoutThatCannotBeAppliedIsReported)
{
    Put(QStringLiteral("Broken"), "not an arrangement");
    FStore.LoadList(QStringLiteral("Broken"));
    // The file is readable but the callback rejects its content, which separates this failure from
    // the silent one for a missing file.
    EXPECT_FALSE(FStore.Load([](const QByteArray&) { return false; }));
    ASSERT_FALSE(FDialogs.Shown.empty());
    EXPECT_EQ(FDialogs.Last().Instruction, QStringLiteral("File not accessible"));
    EXPECT_EQ(FDialogs.Last().Content, QStringLiteral("Failed to load \"Broken\""));
    EXPECT_EQ(FDialogs.Last().ExpandedText,
              QStringLiteral("Error occured in attempt to load \"") + FStore.FileOf(QStringLiteral("Broken")) + u'"');
    EXPECT_TRUE(LastLayout.isEmpty()); // "LastLayout" stays as it was
}

TEST_F(Layouts, CloseWritesTheCurrentLayoutAndReportsAFailure)
{
    FStore.Text = QStringLiteral("Mine");
    EXPECT_TRUE(FStore.SaveOnClose("s"));
    EXPECT_EQ(Get(QStringLiteral("Mine")), QByteArray("s"));
    // A file where the folder should be: the layout cannot be written.
    TTempProgramFolder other;
    // A plain file occupies the name "Layouts", so no folder can be created there and
    // "Layouts/Mine.dat" has nowhere to go.
    other.WriteFile(QStringLiteral("Layouts"), "not a folder");
    // A second store on the blocked folder; its messages still arrive in the fixture's scripted
    // dialogs.
    TLayoutStore blocked(other.Path());
    blocked.Text = QStringLiteral("Mine");
    EXPECT_FALSE(blocked.SaveOnClose("s"));
    // This text ends in a full stop, unlike the instruction shown when Save or Load fails, so the
    // two are not interchangeable.
    EXPECT_EQ(FDialogs.Last().Instruction, QStringLiteral("File not accessible."));
    EXPECT_EQ(FDialogs.Last().Content, QStringLiteral("\"Mine\" could not be accessed"));
    EXPECT_TRUE(FDialogs.Last().ExpandedText.startsWith(QStringLiteral("IDE attempted to write settings to \"")));
    EXPECT_TRUE(FDialogs.Last().ExpandedText.contains(QStringLiteral(".\r\nThe following error occured: \"")));
}
