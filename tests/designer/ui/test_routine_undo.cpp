// Each routine operation of the events pages is one step of the user-code editor's undo: one Ctrl+Z takes a
// created, renamed or deleted routine back whole.
#include "../InspectorFixture.h"

#include "components/KvInterfaces.h"
#include "designer/UserCodeRoutines.h"
#include "editor/UserCodeDocument.h"
#include "editor/ui/CodeEditor.h"
#include "platform/Dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

// Runs create, rename and delete through TEventHandlers on a document whose buffer is a real code
// editor, then undoes them with key presses. The text is recorded after each stage that undo must
// return to, and three presses of Ctrl+Z must give those texts back in reverse order. An operation
// that left two undo steps would stop a press at a half-done text and fail the comparison.
TEST_F(TInspectorFixture, EveryRoutineOperationIsOneUndoStepOfTheEditor)
{
    TScriptedDialogs dialogs;
    TDialogsScope scope(&dialogs);
    Make(false);
    TCodeEditor editor;
    editor.show();
    TUserCodeDocument document;
    document.SetBuffer(&editor);
    editor.SetLines({"#include \"Demo_objects.h\"", "", "// Event Handlers"});
    QStringList names;
    TEventHandlers handlers(document, 1, names);
    auto* button = Add("TDgrButton", "Button1");
    const THandlerTarget click{button, nullptr, "OnClick"};
    const QStringList start = editor.Lines();

    handlers.Assign(click, "Button1OnClick", "");
    click.SetHandler("Button1OnClick");
    const QStringList created = editor.Lines();
    // More than two added lines show that a whole routine was written, so the undo below has
    // several lines to take back at once.
    ASSERT_GT(created.size(), start.size() + 2);
    handlers.Rename(click, "Button1OnClick", "Pressed");
    click.SetHandler("Pressed");
    ASSERT_NE(editor.Lines(), created);
    const QStringList renamed = editor.Lines();
    handlers.Delete(click, "Pressed");
    ASSERT_LT(editor.Lines().size(), renamed.size());

    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.Lines(), renamed);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.Lines(), created);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.Lines(), start);
}
