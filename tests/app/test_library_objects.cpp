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

} // namespace
