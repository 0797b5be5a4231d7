// The custom library objects' store: import with its checks and question, listing, deletion.
#include <gtest/gtest.h>

#include "support/ProjectTestSupport.h"

#include "app/LibraryObjects.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"

#include <QFile>

namespace {

const QStringList ObjectLines = {"object : TatDiagram", "  object Box1: TDgrBox", "    Left = 10", "  end", "end"};

TEST_F(TDialogsTest, ImportObjectChecksAsksAndLists)
{
    TLibraryStore store(Folder.File("Libs"));
    const QString source = Folder.File("Knob.lmo");
    ASSERT_TRUE(WriteTextFileLines(source, ObjectLines));
    EXPECT_TRUE(store.ImportObject(source));
    EXPECT_EQ(Dialogs.Last().Content, "Object succesfuly imported into Lumidesk. Find it on Tools palete.");
    EXPECT_EQ(Dialogs.Last().Title, "Import object");
    const QList<TLibraryObject> objects = store.Load();
    ASSERT_EQ(objects.size(), 1);
    EXPECT_EQ(objects[0].Caption, "Knob");
    EXPECT_EQ(objects[0].RegisteredName(), "LIB_Knob");

    // Over an existing object: the question; No keeps the library as it was.
    ASSERT_TRUE(WriteTextFileLines(source, {"object : TatDiagram", "  object Box2: TDgrBox", "  end", "end"}));
    Dialogs.Answer(mrNo);
    EXPECT_FALSE(store.ImportObject(source));
    EXPECT_EQ(Dialogs.Last().Content, "There is already object with this name. Would you like to override it?");
    EXPECT_TRUE(store.Load()[0].Text.contains("Box1"));

    // A file that is no component text is refused and not copied.
    const QString bad = Folder.File("Bad.lmo");
    ASSERT_TRUE(WriteTextFileLines(bad, {"hello"}));
    EXPECT_FALSE(store.ImportObject(bad));
    EXPECT_FALSE(QFile::exists(store.FileOf("Bad")));

    Dialogs.Answer(mrYes);
    EXPECT_TRUE(store.DeleteObject("Knob"));
    EXPECT_EQ(Dialogs.Last().Instruction, "Delete custom object");
    EXPECT_TRUE(store.Load().isEmpty());
}

// Add New Object keeps a group's text under an identifier caption, asks before replacing one of another case
// and refuses what is no object text; the registered index follows the listing.
TEST_F(TDialogsTest, AddObjectKeepsTheTextUnderItsCaption)
{
    TLibraryStore store(Folder.File("Libs"));
    const QString text = ObjectLines.join("\r\n") + "\r\n";
    for (const char* bad : {"", "1knob", "my knob", "a.b"}) {
        Dialogs.Clear();
        EXPECT_FALSE(store.AddObject(QLatin1String(bad), text)) << bad;
        ASSERT_EQ(Dialogs.Shown.size(), 1u) << bad;
        EXPECT_EQ(Dialogs.Last().Title, "Add New Object");
    }
    EXPECT_TRUE(store.Load().isEmpty());
    EXPECT_FALSE(store.AddObject("Knob", "hello"));
    EXPECT_TRUE(store.Load().isEmpty());

    Dialogs.Clear();
    ASSERT_TRUE(store.AddObject("Knob", text));
    EXPECT_TRUE(Dialogs.Shown.empty());
    QList<TLibraryObject> objects = store.Load();
    ASSERT_EQ(objects.size(), 1);
    EXPECT_EQ(objects[0].Text, text);
    EXPECT_EQ(FindRegisteredControlIndex(objects, "LIB_Knob"), 0);
    EXPECT_EQ(FindRegisteredControlIndex(objects, "LIB_Other"), -1);

    // "KNOB" names the same object: No keeps it, Yes replaces it under the new caption.
    const QString other = QString(text).replace("Box1", "Box9");
    Dialogs.Answer(mrNo);
    EXPECT_FALSE(store.AddObject("KNOB", other));
    EXPECT_EQ(Dialogs.Last().Content, "There is already object with this name. Would you like to override it?");
    EXPECT_EQ(store.Load()[0].Text, text);
    Dialogs.Answer(mrYes);
    EXPECT_TRUE(store.AddObject("KNOB", other));
    objects = store.Load();
    ASSERT_EQ(objects.size(), 1);
    EXPECT_EQ(objects[0].Caption, "KNOB");
    EXPECT_EQ(objects[0].Text, other);
}

} // namespace
