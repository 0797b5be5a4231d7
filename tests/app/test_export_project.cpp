// The export of a project into another folder: the path checks, the copies, the question about pictures of
// one file name, and the copy naming its own pictures.
#include <gtest/gtest.h>

#include "LifecycleFixture.h"

#include "support/ProjectTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/ExportProject.h"
#include "app/MainState.h"
#include "app/ProjectLifecycle.h"
#include "app/ScreenCommands.h"
#include "components/KvInterfaces.h"
#include "emit/ProjectGeneration.h"
#include "platform/TextCodec.h"
#include "platform/diagram/ComponentText.h"
#include "platform/diagram/Diagram.h"
#include "project/MyScreen.h"
#include "project/ProjectNames.h"

namespace {

// Counts the calls to Generate and puts nothing in the output set, so a test can tell whether a
// save also ran the generation, without generated files turning up in the code folder.
struct TCountingGeneration : IProjectGeneration {
    int Runs = 0;
    void Generate(const TProjectState&, const TGenerationContext&, TOutputSet&) override { ++Runs; }
};

// A test first writes a project with MakeProject or MakeProjectFile, which set Source, and then
// exports it to Destination. MakeProject also opens the project, so the export treats it as the
// open one; MakeProjectFile leaves it closed, so the file is taken as it stands on disk.
struct TExportFixture : TLifecycleTest {
    TExportProject Export{State, Life};
    QString Source;      // the project file
    QString Destination; // an empty folder apart from the project

    void SetUp() override
    {
        // The base set-up comes first because the folders below are made inside Folder.
        TLifecycleTest::SetUp();
        QDir().mkpath(Folder.File("work/demo_Code/Images"));
        QDir().mkpath(Folder.File("out"));
        Destination = Folder.File("out");
    }

    // The example project as work/demo.lmdk, opened, with one image per picture path on its first screen, saved.
    void MakeProject(const QStringList& picturePaths)
    {
        Source = Folder.File("work/demo.lmdk");
        // QFile::copy does not replace an existing file, so work/demo.lmdk must not be there yet
        // when this helper is called.
        QFile::copy(FixturePath("../../resources/program/Projects/Thermostat.lmdk"), Source);
        // The copy takes over the permissions of the resource file, which may be read-only; the
        // save at the end of this helper needs a writable file.
        QFile(Source).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // A failed ASSERT returns from this helper only. The failure is recorded, but the calling
        // test goes on with its next line.
        ASSERT_TRUE(Life.OpenProject(Source));
        TDiagram& diagram = *State.Screens[0]->Diagram();
        for (const QString& path : picturePaths) {
            auto image = diagram.CreateControl("TDgrImage");
            ASSERT_TRUE(image);
            // Name and path are set before AddControl, because the move hands the control over and
            // leaves image empty.
            image->Name = State.Project.NewObjectName("TDgrImage");
            Kv<IKvPicture>(image.get())->SetPicturePath(path);
            diagram.AddControl(std::move(image));
        }
        ASSERT_TRUE(Life.SaveProject(Source, false, false));
        // Dialogs shown while opening or saving are dropped, so a test that counts Dialogs.Shown
        // sees only those of the export.
        Dialogs.Clear();
    }
    // A project file written directly (not opened): one diagram per list of controls (class, picture path), and
    // the screen section's extra lines.
    void MakeProjectFile(const QList<QList<QPair<QString, QString>>>& screens, const QStringList& sectionLines = {})
    {
        Source = Folder.File("work/demo.lmdk");
        QString text;
        // Counts on across all the screens, so no control name repeats in the file: screens of
        // three and two controls give Control1 to Control5.
        int n = 0;
        for (const auto& controls : screens) {
            TStreamObject diagram;
            diagram.ClassName = "TatDiagram";
            diagram.Properties.AddColor("Color", 0x402010);
            for (const auto& [className, path] : controls) {
                TStreamObject control;
                control.Name = "Control" + QString::number(++n);
                control.ClassName = className;
                control.Properties.AddInt("Left", 10);
                control.Properties.AddString("PicturePath", path);
                control.Properties.AddBool("Static_", false);
                diagram.Children << control;
            }
            text += WriteComponentText(diagram);
        }
        // The extra lines stand before ScreenCount, inside the section. PicturePaths looks for the
        // SCREEN_SECTION marker to find where the diagrams end, so it has to follow the last
        // diagram.
        QStringList section{"", "SCREEN_SECTION", ""};
        section << sectionLines << "\tScreenCount=" + QString::number(screens.size()) << "" << "SCREEN_SECTION_END";
        text += JoinLinesCRLF(section);
        QString error;
        ASSERT_TRUE(WriteTextFile(Source, text, &error)) << error.toStdString();
    }
    // Puts all the images on a single screen. An empty list still writes one diagram, without
    // controls, and ScreenCount=1.
    void MakeProjectFile(const QStringList& imagePaths)
    {
        QList<QPair<QString, QString>> controls;
        for (const QString& path : imagePaths)
            controls << qMakePair(QStringLiteral("TDgrImage"), path);
        MakeProjectFile({controls});
    }
    // A picture file of a few bytes (the export copies bytes; the project keeps its own copy of the picture).
    QString Picture(const QString& relative, const QByteArray& bytes = "BMpicture")
    {
        Folder.WriteFile(relative, bytes);
        return Folder.File(relative);
    }
    // Calls the export directly and so goes past the path checks of the button. The result is 0
    // when the export succeeds; the failure test below shows 1 and 2. The project is an argument,
    // while the destination is read from the form's text.
    int Run()
    {
        Export.OutputFolderText = Destination;
        return Export.ExportProject(Source);
    }
    // The picture paths of the images in a project file, in screen and component order.
    static QStringList PicturePaths(const QString& projectFile)
    {
        QString text;
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and cannot stand
        // in a function that has a result.
        EXPECT_TRUE(ReadTextFile(projectFile, text));
        // The component reader gets the diagrams only. Without the marker indexOf gives -1, which
        // truncate treats as 0, and the text becomes empty.
        text.truncate(text.indexOf(QLatin1String("SCREEN_SECTION")));
        QList<TStreamObject> diagrams;
        EXPECT_TRUE(ReadComponentTexts(text, diagrams));
        QStringList paths;
        // Controls of other classes are left out even if they have a picture path. Each image must
        // have a PicturePath property, because the result of Find is used at once.
        for (TStreamObject* image : ImageObjects(diagrams))
            paths << image->Properties.Find("PicturePath")->Text;
        return paths;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Paths

TEST_F(TExportFixture, FolderRelationsCompareWholeComponents)
{
    // demo2 begins with the text of demo, and Demo differs from it in case only. The test needs a
    // file system that tells letter case apart: on another one p/Demo would be p/demo itself and
    // the expected Apart would not hold.
    for (const char* folder : {"p/demo", "p/demo2", "p/demo/sub/deeper", "p/Demo"})
        QDir().mkpath(Folder.File(folder));
    const QString demo = Folder.File("p/demo");
    struct TCase {
        QString Path;
        TFolderRelation Expected;
    };
    const TCase cases[] = {
        {Folder.File("p/demo"), TFolderRelation::Same},
        {Folder.File("p/demo/"), TFolderRelation::Same},
        {Folder.File("p/demo/sub/.."), TFolderRelation::Same},
        {Folder.File("p/demo/sub"), TFolderRelation::Inside},
        {Folder.File("p/demo/sub/deeper"), TFolderRelation::Inside},
        {Folder.File("p/demo/missing/x"), TFolderRelation::Inside}, // not there yet: compared as text
        {Folder.File("p/demo2"), TFolderRelation::Apart},           // a longer name is not a subfolder
        {Folder.File("p/Demo"), TFolderRelation::Apart},            // another folder on this file system
        {Folder.File("p"), TFolderRelation::Apart},
        {QString(), TFolderRelation::Apart},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RelationToFolder(c.Path, demo), c.Expected) << c.Path.toStdString();
    // A link into the folder is inside it; the tail names the file below the folder.
    ASSERT_TRUE(QFile::link(Folder.File("p/demo/sub"), Folder.File("p/link")));
    // As text p/link lies beside p/demo, so Inside can only come from following the link to
    // p/demo/sub.
    EXPECT_EQ(RelationToFolder(Folder.File("p/link"), demo), TFolderRelation::Inside);
    QString tail;
    Folder.WriteFile("p/demo/sub/a.bmp", "x");
    EXPECT_EQ(RelationToFolder(Folder.File("p/demo/sub/a.bmp"), demo, &tail), TFolderRelation::Inside);
    EXPECT_EQ(tail, QStringLiteral("sub/a.bmp"));
}

TEST_F(TExportFixture, FreeNamesPutUnderscoresBeforeTheExtension)
{
    const QString folder = Folder.File("names");
    QDir().mkpath(folder);
    // A free name comes back unchanged. The call only proposes a name and creates no file, so the
    // test writes each file itself before asking for the next name.
    EXPECT_EQ(FreeFileName(folder, "a.bmp"), QStringLiteral("a.bmp"));
    Folder.WriteFile("names/a.bmp", "x");
    EXPECT_EQ(FreeFileName(folder, "a.bmp"), QStringLiteral("a_.bmp"));
    Folder.WriteFile("names/a_.bmp", "x");
    EXPECT_EQ(FreeFileName(folder, "a.bmp"), QStringLiteral("a__.bmp"));
    Folder.WriteFile("names/b.c.jpg", "x");
    // Only the part after the last dot counts as the extension: b.c.jpg becomes b.c_.jpg and not
    // b_.c.jpg. A name without a dot gets the underscore at its end.
    EXPECT_EQ(FreeFileName(folder, "b.c.jpg"), QStringLiteral("b.c_.jpg"));
    Folder.WriteFile("names/plain", "x");
    EXPECT_EQ(FreeFileName(folder, "plain"), QStringLiteral("plain_"));
}

TEST_F(TExportFixture, TheButtonRefusesBlankPathsAndTheProjectsOwnFolders)
{
    MakeProject({});
    QDir().mkpath(Folder.File("work/sub"));
    QDir().mkpath(Folder.File("work2"));
    struct TCase {
        QString Project, Folder, Instruction, Content, Expanded;
    };
    const QString blankContent = "Source/destination path can not be left blank.";
    const QString blankExpanded = "Source and destination path can not be left blank.";
    const QString subContent = "Destination path can not be subfolder of source path.";
    const QString subExpanded = "Please specify different destination path";
    // The destination of three spaces shows that a path is trimmed before it is judged blank. The
    // project's own folder, with or without a closing slash, has its own instruction; folders
    // below it, the code folder included, share "Invalid path." with the blank paths but keep the
    // subfolder text.
    const TCase cases[] = {
        {"", Destination, "Invalid path.", blankContent, blankExpanded},
        {Source, "   ", "Invalid path.", blankContent, blankExpanded},
        {Source, Folder.File("work"), "Can not export project to same folder destination. Choose another folder",
         subContent, subExpanded},
        {Source, Folder.File("work/"), "Can not export project to same folder destination. Choose another folder",
         subContent, subExpanded},
        {Source, Folder.File("work/sub"), "Invalid path.", subContent, subExpanded},
        {Source, Folder.File("work/demo_Code"), "Invalid path.", subContent, subExpanded},
    };
    for (const TCase& c : cases) {
        Dialogs.Clear();
        Export.InputPrjText = c.Project;
        Export.OutputFolderText = c.Folder;
        // A refusal gives mrNone, which sets it apart from an export that was tried and failed:
        // that one gives mrCancel.
        EXPECT_EQ(Export.ExportProjectBtnClick(), mrNone) << c.Folder.toStdString();
        ASSERT_EQ(Dialogs.Shown.size(), 1u);
        EXPECT_EQ(Dialogs.Last().Instruction, c.Instruction);
        EXPECT_EQ(Dialogs.Last().Content, c.Content);
        EXPECT_EQ(Dialogs.Last().ExpandedText, c.Expanded);
        EXPECT_EQ(Dialogs.Last().MainIcon, TTaskIcon::Error);
    }
    EXPECT_FALSE(QFileInfo::exists(Folder.File("work/sub/demo.lmdk")));
    // A folder whose name only begins with the project folder's name is another folder.
    Dialogs.Clear();
    // The blanks around both paths are dropped before use: the file arrives in work2, and the
    // message names the folder without the trailing blank.
    Export.InputPrjText = "  " + Source + " ";
    Export.OutputFolderText = Folder.File("work2") + " ";
    EXPECT_EQ(Export.ExportProjectBtnClick(), mrOk);
    EXPECT_TRUE(QFileInfo::exists(Folder.File("work2/demo.lmdk")));
    // The click itself shows nothing when it succeeds. The list was cleared before it, so the one
    // dialog counted below is the one from ShowExportResult.
    Export.ShowExportResult();
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Project successfully exported!"));
    EXPECT_EQ(Dialogs.Last().Content, "You have successfully exported the project. All files from the project are "
                                      "now copied to \"" + Folder.File("work2") + "\"");
    EXPECT_EQ(Dialogs.Last().MainIcon, TTaskIcon::Information);
}

TEST_F(TExportFixture, ValidityFlagsFollowTheEdits)
{
    MakeProject({});
    Folder.WriteFile("work/other.LMDK", "x");
    Export.FormShow();
    EXPECT_EQ(Export.InputPrjText, Source); // the open project
    EXPECT_TRUE(Export.SourceValid);
    // No destination has been entered yet, so the source alone is not enough to enable the button.
    EXPECT_FALSE(Export.DestinationValid);
    EXPECT_FALSE(Export.UpdateExpPrjBtn());
    Export.OutputFolderEditBtnChange(Destination);
    EXPECT_TRUE(Export.UpdateExpPrjBtn());
    // An existing file with the extension in capitals, a file that is not there and a folder: none
    // of them counts as a source. The destination is still valid from the edit above, so the
    // button is off because of the source alone.
    for (const QString& file : {Folder.File("work/other.LMDK"), Folder.File("work/missing.lmdk"), Folder.File("work")}) {
        Export.InputPrjEditChange(file);
        EXPECT_FALSE(Export.SourceValid) << file.toStdString();
        EXPECT_FALSE(Export.UpdateExpPrjBtn());
    }
    Export.OutputFolderEditBtnChange(Source); // a file is no folder
    EXPECT_FALSE(Export.DestinationValid);
    // Showing again puts the open project back and computes both flags anew.
    Export.OutputFolderText = Destination;
    // The text was set without its change handler, so DestinationValid is still false from the
    // edit with a file. Only the new check in FormShow can make it true.
    Export.FormShow();
    EXPECT_EQ(Export.InputPrjText, Source);
    EXPECT_TRUE(Export.UpdateExpPrjBtn());
}

// ---------------------------------------------------------------------------------------------------------------
// The export

TEST_F(TExportFixture, CopiesTheProjectItsResourceListAndCodeFolder)
{
    MakeProject({});
    Folder.WriteFile("work/demo.ers", "resources");
    Folder.WriteFile("work/demo_Code/korvaC/demo_events_code.c", "void f() {}");
    Folder.WriteFile("work/unrelated.txt", "not part of the project");
    // MakeProject has just saved the project, so it has no changes and the export does not write
    // it again; these bytes are what the copy has to hold.
    const QByteArray before = ReadAll(Source);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_EQ(ReadAll(Folder.File("out/demo.lmdk")), before); // no image: the copy is the file as it stands
    EXPECT_EQ(ReadAll(Folder.File("out/demo.ers")), QByteArray("resources"));
    EXPECT_EQ(ReadAll(Folder.File("out/demo_Code/korvaC/demo_events_code.c")), QByteArray("void f() {}"));
    EXPECT_FALSE(QFileInfo::exists(Folder.File("out/unrelated.txt")));
    EXPECT_TRUE(Export.PictureFailures.isEmpty());
}

TEST_F(TExportFixture, PicturesOfTheCodeFolderComeWithItAndNothingIsAsked)
{
    const QString a = Picture("work/demo_Code/Images/a.bmp");
    const QString b = Picture("work/demo_Code/Images/icons/b.bmp");
    // The picture paths as a project written elsewhere holds them: relative, absolute, another letter case.
    MakeProject({".\\demo_Code\\Images\\a.bmp", b, "C:\\Users\\someone\\demo\\demo_Code\\Images\\A.BMP"});
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Dialogs.Shown.empty());
    // All three come out in one relative form, with the spelling of the file on disk. The third
    // path does not exist on this machine; its part from demo_Code on is enough to find the file,
    // and A.BMP becomes a.bmp. The icons subfolder is kept.
    EXPECT_EQ(PicturePaths(Folder.File("out/demo.lmdk")),
              (QStringList{".\\demo_Code\\Images\\a.bmp", ".\\demo_Code\\Images\\icons\\b.bmp",
                           ".\\demo_Code\\Images\\a.bmp"}));
    EXPECT_EQ(ReadAll(Folder.File("out/demo_Code/Images/a.bmp")), ReadAll(a));
    EXPECT_EQ(ReadAll(Folder.File("out/demo_Code/Images/icons/b.bmp")), ReadAll(b));
    EXPECT_FALSE(QFileInfo::exists(Folder.File("out/Images")));
}

TEST_F(TExportFixture, TheExportedProjectOpensAndFindsItsPictures)
{
    Picture("work/demo_Code/Images/inside.bmp", "inside");
    const QString outside = Picture("pictures/outside.bmp", "outside");
    MakeProject({".\\demo_Code\\Images\\inside.bmp", outside});
    EXPECT_EQ(Run(), 0);
    // Only the picture paths differ from the project file as the program wrote it.
    QStringList original, copied;
    ASSERT_TRUE(ReadTextFileLines(Source, original));
    ASSERT_TRUE(ReadTextFileLines(Folder.File("out/demo.lmdk"), copied));
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(original.size(), copied.size());
    int changed = 0;
    for (qsizetype i = 0; i < original.size(); ++i)
        if (original[i] != copied[i]) {
            EXPECT_TRUE(copied[i].trimmed().startsWith(QLatin1String("PicturePath = "))) << copied[i].toStdString();
            ++changed;
        }
    // inside.bmp already had the relative form and its line stays the same; only the line of
    // outside.bmp is rewritten.
    EXPECT_EQ(changed, 1); // the picture outside the code folder
    // False is the result wanted here. The original is closed before the copy is opened in the
    // same State.
    ASSERT_FALSE(Life.DoCloseProject());
    const QString copy = Folder.File("out/demo.lmdk");
    ASSERT_TRUE(Life.OpenProject(copy));
    QStringList found;
    TDiagram& diagram = *State.Screens[0]->Diagram();
    // Controls without the picture interface give null and are skipped. Two entries are expected,
    // so the example's first screen must have no picture controls of its own. Relative paths are
    // resolved against the out folder, which makes the copy find its own files.
    for (int i = 0; i < diagram.ControlCount(); ++i)
        if (IKvPicture* picture = Kv<IKvPicture>(diagram.Control(i)))
            found << ReadAll(MapProjectPath(picture->GetPicturePath(), Folder.File("out")));
    EXPECT_EQ(found, (QStringList{"inside", "outside"}));
    // The copy is a project of its own: the original stays as it was.
    EXPECT_EQ(PicturePaths(Source), (QStringList{".\\demo_Code\\Images\\inside.bmp", outside}));
}

TEST_F(TExportFixture, TwoPicturesOfOneNameFromDifferentFolders)
{
    const QString first = Picture("one/a.bmp", "first");
    const QString second = Picture("two/a.bmp", "second");
    MakeProject({first, second, first});
    Dialogs.Answer(mrNo);
    EXPECT_EQ(Run(), 0);
    // Only the second file is asked about; the same file used twice is copied once.
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    const QString target = QDir::toNativeSeparators(Folder.File("out/demo_Code/Images/a.bmp"));
    EXPECT_EQ(Dialogs.Last().Content, "File \"" + target + " already exists.\nDo you want to overwrite it?\n"
                                                           "Selecting 'No' will create new file in the Images folder.");
    EXPECT_EQ(Dialogs.Last().Buttons, tbYes | tbNo | tbNoToAll | tbYesToAll);
    EXPECT_EQ(ReadAll(Folder.File("out/demo_Code/Images/a.bmp")), QByteArray("first"));
    EXPECT_EQ(ReadAll(Folder.File("out/demo_Code/Images/a_.bmp")), QByteArray("second"));
    // In order: the first picture is copied as a.bmp; the second clashes with it, and No gives it
    // the free name a_.bmp; the third is the first file again, so it takes the path already given,
    // without a question.
    EXPECT_EQ(PicturePaths(Folder.File("out/demo.lmdk")),
              (QStringList{".\\demo_Code\\Images\\a.bmp", ".\\demo_Code\\Images\\a_.bmp", ".\\demo_Code\\Images\\a.bmp"}));
}

TEST_F(TExportFixture, AnswersForAllHoldForTheLaterClashes)
{
    struct TCase {
        int Answer;
        QStringList Files;    // the pictures folder of the copy afterwards
        QStringList Contents; // of the file named a.bmp and those after it
    };
    // With No to all the later files become a_.bmp and a__.bmp. With Yes to all each overwrites
    // the one before, so "3" is left. With a single Yes, "2" replaces "1", and "3" raises a second
    // question that has no prepared answer and is kept under a new name.
    const TCase cases[] = {
        {mrNoToAll, {"a.bmp", "a_.bmp", "a__.bmp"}, {"1", "2", "3"}},
        {mrYesToAll, {"a.bmp"}, {"3"}},
        {mrYes, {"a.bmp", "a_.bmp"}, {"2", "3"}}, // Yes for this one; the next is asked again (Esc: kept as well)
    };
    for (const TCase& c : cases) {
        // Files left by the case before would clash with the first picture too and change the
        // number of questions.
        QDir(Folder.File("out")).removeRecursively();
        QDir().mkpath(Folder.File("out"));
        // With no open project name, Source cannot be taken for the open project, so the export
        // uses the file as written.
        State.ProjectFileName.clear();
        const QStringList pictures{Picture("p1/a.bmp", "1"), Picture("p2/a.bmp", "2"), Picture("p3/a.bmp", "3")};
        Source = Folder.File("work/demo.lmdk");
        MakeProjectFile(pictures);
        Dialogs.Clear();
        Dialogs.Answer(c.Answer);
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(Dialogs.Shown.size(), c.Answer == mrYes ? 2u : 1u) << c.Answer;
        const QStringList files = QDir(Folder.File("out/demo_Code/Images")).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(files, c.Files) << c.Answer;
        QStringList contents;
        for (const QString& file : files)
            contents << ReadAll(Folder.File("out/demo_Code/Images/" + file));
        EXPECT_EQ(contents, c.Contents) << c.Answer;
    }
}

TEST_F(TExportFixture, OnlyImagesGetNewPathsWhateverElseHoldsAPicturePath)
{
    const QString one = Picture("pictures/one.bmp");
    const QString two = Picture("pictures/two.jpg");
    // Spinners and screen savers hold picture paths too; each screen's images in component order.
    MakeProjectFile({{{"TDgrEveSpinner", "spin.bmp"}, {"TDgrImage", one}, {"TDgrEveScreenSaver", "C:\\saver.bmp"}},
                     {{"TDgrEveScreenSaver", "saver2.bmp"}, {"TDgrImage", two}}},
                    {"\t\tPictureName=" + one, "\t\tPictureName=C:\\kept.bmp"});
    EXPECT_EQ(Run(), 0);
    QString text;
    ASSERT_TRUE(ReadTextFile(Folder.File("out/demo.lmdk"), text));
    const qsizetype section = text.indexOf(QLatin1String("SCREEN_SECTION"));
    QList<TStreamObject> diagrams;
    ASSERT_TRUE(ReadComponentTexts(text.left(section), diagrams)) ;
    ASSERT_EQ(diagrams.size(), 2);
    QStringList paths;
    for (const TStreamObject& diagram : diagrams)
        for (const TStreamObject& control : diagram.Children)
            paths << control.ClassName + "=" + control.Properties.Find("PicturePath")->Text;
    // Both screens are read in file order. Only the two TDgrImage entries change; the spinner and
    // the screen savers keep their paths even though those are picture paths as well.
    EXPECT_EQ(paths, (QStringList{"TDgrEveSpinner=spin.bmp", "TDgrImage=.\\demo_Code\\Images\\one.bmp",
                                  "TDgrEveScreenSaver=C:\\saver.bmp", "TDgrEveScreenSaver=saver2.bmp",
                                  "TDgrImage=.\\demo_Code\\Images\\two.jpg"}));
    EXPECT_EQ(diagrams[0].Properties.Find("Color")->Text, QStringLiteral("$00402010")); // the rest as it was
    // The older layout names pictures in the screen section as well.
    EXPECT_TRUE(text.contains("\t\tPictureName=.\\demo_Code\\Images\\one.bmp\r\n"));
    // This name belongs to none of the copied images, so it stays, while the line holding the path
    // of one.bmp follows that image to its new place.
    EXPECT_TRUE(text.contains("\t\tPictureName=C:\\kept.bmp\r\n"));
    EXPECT_TRUE(text.endsWith("SCREEN_SECTION_END\r\n"));
}

TEST_F(TExportFixture, TheOpenProjectIsSavedWithItsCodeWhenItHasChanges)
{
    TCountingGeneration generation;
    Life.Generation = &generation;
    MakeProject({});
    EXPECT_EQ(Run(), 0);
    // The zero also covers the save inside MakeProject: with both flags false it does not
    // generate.
    EXPECT_EQ(generation.Runs, 0); // nothing to save
    Screens.actNewScreenExecute();
    ASSERT_TRUE(State.Modified);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(generation.Runs, 1);
    EXPECT_FALSE(State.Modified);
    // The new screen is in the copy, so the save came before the copying. It also shows that a
    // second export replaces the project file left by the first.
    EXPECT_TRUE(ReadAll(Folder.File("out/demo.lmdk")).contains("ScreenCount=3"));
    // Another project file is exported as it stands, and the open one is left alone.
    Screens.actNewScreenExecute();
    // The content comes from the saved file, so the screen added just above is not in it. The name
    // alone makes it another project: nothing is generated and the open one keeps its changes.
    Folder.WriteFile("work/other.lmdk", ReadAll(Source));
    EXPECT_EQ(Export.ExportProject(Folder.File("work/other.lmdk")), 0);
    EXPECT_EQ(generation.Runs, 1);
    EXPECT_TRUE(State.Modified);
}

TEST_F(TExportFixture, FailedCopiesGiveTheirResultsAndTheErrorDialog)
{
    struct TCase {
        const char* What;
        std::function<void(TExportFixture&)> Arrange;
        int Expected;
    };
    // Result 1 stands for a project file that cannot be written or whose diagrams cannot be read,
    // 2 for a code folder that cannot be copied. The export does not create a missing destination
    // folder, so that case gives 1 as well.
    const TCase cases[] = {
        {"project file blocked", [](TExportFixture& f) { QDir().mkpath(f.Folder.File("out/demo.lmdk")); }, 1},
        {"damaged diagrams", [](TExportFixture& f) { f.Folder.WriteFile("work/demo.lmdk", "object TatDiagram\r\n  Color = \r\n"); }, 1},
        {"code folder blocked", [](TExportFixture& f) {
             f.Folder.WriteFile("work/demo_Code/x.c", "x");
             f.Folder.WriteFile("out/demo_Code", "a file where the folder goes");
         }, 2},
        {"destination gone", [](TExportFixture& f) { f.Destination = f.Folder.File("gone"); }, 1},
    };
    for (const TCase& c : cases) {
        QDir(Folder.File("out")).removeRecursively();
        QDir(Folder.File("work")).removeRecursively();
        QDir().mkpath(Folder.File("out"));
        QDir().mkpath(Folder.File("work"));
        // Set again for each case, because an Arrange step may point it elsewhere. The project is
        // written before Arrange runs, so that the damaged case can replace it.
        Destination = Folder.File("out");
        MakeProjectFile(QStringList{});
        c.Arrange(*this);
        Export.InputPrjText = Source;
        Export.OutputFolderText = Destination;
        Dialogs.Clear();
        EXPECT_EQ(Export.ExportProject(Source), c.Expected) << c.What;
        // Exports a second time, now through the button, with the same obstacle still in place.
        // The missing destination gives mrCancel here and not mrNone, so the path checks of the
        // button let it pass.
        EXPECT_EQ(Export.ExportProjectBtnClick(), mrCancel) << c.What;
        Export.ShowExportResult();
        ASSERT_EQ(Dialogs.Shown.size(), 1u) << c.What;
        EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Exporting project error."));
        EXPECT_EQ(Dialogs.Last().Content, QStringLiteral("Error occured while exporting the project."));
        EXPECT_EQ(Dialogs.Last().ExpandedText, "Error occured while exporting the project \"" + Source + "\".");
    }
}

TEST_F(TExportFixture, PicturesThatCannotBeCopiedAreReportedInOneDialog)
{
    const QString good = Picture("pictures/good.bmp");
    const QString missing = Folder.File("pictures/missing.bmp");
    const QString blocked = Picture("pictures/blocked.bmp");
    // Something of that name already exists, so the export asks its question, and the Yes then
    // leads to a copy that cannot replace a folder.
    QDir().mkpath(Folder.File("out/demo_Code/Images/blocked.bmp")); // a folder where the copy would go
    MakeProjectFile(QStringList{good, missing, blocked, missing});
    Dialogs.Answer(mrYes); // overwrite "blocked.bmp": the copy fails
    Export.InputPrjText = Source;
    Export.OutputFolderText = Destination;
    // Pictures that could not be copied do not make the export fail; they are collected in
    // PictureFailures and the result stays mrOk.
    EXPECT_EQ(Export.ExportProjectBtnClick(), mrOk);
    // The missing picture is used by two images but listed once, at the place of its first use.
    EXPECT_EQ(Export.PictureFailures, (QStringList{QDir::toNativeSeparators(missing), QDir::toNativeSeparators(blocked)}));
    // The pictures that were not copied keep their paths; the others name the copy's.
    EXPECT_EQ(PicturePaths(Folder.File("out/demo.lmdk")),
              (QStringList{".\\demo_Code\\Images\\good.bmp", missing, blocked, missing}));
    Dialogs.Clear();
    Export.ShowExportResult();
    // The success message comes first and the pictures follow in a second dialog, one path to a
    // line in its expanded text.
    ASSERT_EQ(Dialogs.Shown.size(), 2u);
    EXPECT_EQ(Dialogs.Shown[0].Instruction, QStringLiteral("Project successfully exported!"));
    EXPECT_EQ(Dialogs.Shown[1].Instruction, QStringLiteral("Some pictures were not copied."));
    EXPECT_EQ(Dialogs.Shown[1].MainIcon, TTaskIcon::Error);
    EXPECT_EQ(Dialogs.Shown[1].ExpandedText, Export.PictureFailures.join(u'\n'));
}
