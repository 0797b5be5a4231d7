// The main window's side of the inspector: status bar panels, the resource file's place, new names.
#include <gtest/gtest.h>
#include "../emit/PictureMaker.h"

#include "support/ProjectTestSupport.h"

#include "app/MainInspector.h"
#include "app/MainState.h"
#include "app/ScreenCommands.h"
#include "components/ComponentKinds.h"
#include "project/MyScreen.h"
#include "platform/Shell.h"
#include "platform/diagram/Diagram.h"
#include "platform/picture/BmpCodec.h"
#include "components/KvInterfaces.h"

#include <QFile>
#include <QFileInfo>
#include "project_settings/ProjectSettings.h"

namespace {
// Drives the inspector over one shared main state and reads back what it did to the status panels,
// the components, the project settings and the recorded dialogs. State is declared first because
// Screens and Inspector are built from it, and members are constructed in the order of
// declaration. Screens supplies the current screen, Add puts components on that screen's diagram,
// and a test then selects a component and calls an inspector entry. Results are checked through
// the Kv interfaces, the form's items or Dialogs, so a test that expects a dialog empties the list
// beforehand if an earlier step may have filled it.
struct TMainInspectorFixture : TDialogsTest {
    TMainState State;
    TScreenCommands Screens{State};
    TMainInspector Inspector{State};

    // Leaves a classic 480 x 272 project with one screen, which Add needs because it follows
    // State.CurrentScreen without a null check. The project file name is just set in the state; no
    // file is written under it.
    void SetUp() override
    {
        Select480x272(State.Project.Settings());
        State.Project.Settings().SetControllerName("SSD1963");
        State.ProjectFileName = Folder.File("Demo.lmdk");
        Screens.actNewScreenExecute();
    }
    // Builds the component with a default factory context, so a test that needs an EVE component
    // has to call the factory itself. The diagram takes ownership; the returned pointer is for
    // looking and stays usable until the control is removed. The name is set before the control
    // joins the diagram.
    TDiagramControl* Add(const char* cls, const char* name)
    {
        TFactoryContext ctx;
        auto c = CreateComponent(QLatin1String(cls), ctx);
        c->Name = QLatin1String(name);
        return State.CurrentScreen->Diagram()->AddControl(std::move(c));
    }
};
} // namespace

TEST_F(TMainInspectorFixture, StatusBarCountsControlsOutsideGroups)
{
    Add("TDgrButton", "Button1");
    // The lower-case name is deliberate: the name check further down expects Button3, so "button2"
    // has to count as taken although its case differs.
    TDiagramControl* a = Add("TDgrButton", "button2");
    TDiagramControl* b = Add("TDgrBox", "Box1");
    int told = 0;
    Inspector.OnStatusChanged = [&] { ++told; };
    Inspector.UpdateStatusBar("No object selected", "Screen1", "Demo.lmdk");
    EXPECT_EQ(Inspector.StatusPanels[3], "Total objects on screen: 3");
    TDiagram& d = *State.CurrentScreen->Diagram();
    // Passing true for both keeps the first control selected when the second is added, so the
    // group gets two members.
    d.Select(a, true);
    d.Select(b, true);
    d.GroupSelected();
    Inspector.UpdateStatusBar("a", "b", "c");
    EXPECT_EQ(Inspector.StatusPanels[0], "a");
    EXPECT_EQ(Inspector.StatusPanels[2], "c");
    // Three controls less the two now grouped leaves Button1; the group itself adds nothing to the
    // count.
    EXPECT_EQ(Inspector.StatusPanels[3], "Total objects on screen: 1");
    EXPECT_TRUE(Inspector.StatusPanels[4].isEmpty());
    // Two calls to UpdateStatusBar so far, two notifications: selecting and grouping in between
    // did not notify.
    EXPECT_EQ(told, 2);
    // The landed name rule: Button1 and button2 taken, the next is Button3.
    EXPECT_EQ(State.Project.NewObjectName("TDgrButton"), "Button3");

    // Without a screen the count panel goes blank instead of showing a zero or following the null
    // pointer.
    State.CurrentScreen = nullptr;
    Inspector.UpdateStatusBar("", "", "");
    EXPECT_TRUE(Inspector.StatusPanels[3].isEmpty());
}

TEST_F(TMainInspectorFixture, LocateResourceFileRevealsItWithoutAShellString)
{
    // The stem comes from the project's file name and is held to eight characters: "Demo" gives
    // "Demo_res", with the folder taken from the output folder and not from the project.
    EXPECT_EQ(TMainInspector::ResourceFilePath("/out/", "/p/Demo.lmdk"), "/out/Demo_res.RES");
    // The project name ends at its first dot, so "My.Project" counts as "My", which leaves room
    // for more of the suffix within the eight characters: "My_resou".
    EXPECT_EQ(TMainInspector::ResourceFilePath("/out/", "/p/My.Project.lmdk"), "/out/My_resou.RES");
    TRecordingShell shell;
    // The recording shell notes the request instead of opening a file manager, so the path can be
    // compared as one whole argument.
    EXPECT_TRUE(Inspector.LocateResourceBtnClick(shell, "/out/"));
    EXPECT_EQ(shell.Calls, (QStringList{"reveal:/out/Demo_res.RES"}));
}

TEST_F(TMainInspectorFixture, HostAnswersFromTheMainState)
{
    State.EventHandlerNames = {"OnButton1Click"};
    EXPECT_EQ(Inspector.EventHandlerNames(), State.EventHandlerNames);
    EXPECT_EQ(Inspector.CurrentScreen(), State.CurrentScreen);
    // The call returns a reference to the main state's own flag, so assigning through it must show
    // up in State.
    Inspector.InspectorUpdating() = true;
    EXPECT_TRUE(State.InspectorUpdating);
    // Lowered by hand so that the last check of this test speaks about the rebuild and not about
    // the assignment above.
    State.InspectorUpdating = false;
    // A fixed list makes the answer independent of the fonts on the machine that runs the test.
    Inspector.FontFamilies = [] { return QStringList{"A", "B"}; };
    EXPECT_EQ(Inspector.InstalledFonts(), (QStringList{"A", "B"}));
    EXPECT_FALSE(Inspector.FontSettings().FontName.isEmpty());

    // The rebuild through the main state's entry fills the object page.
    State.ObjectInspector = &Inspector.Object;
    TDiagramControl* c = Add("TDgrButton", "Button1");
    State.CurrentScreen->Diagram()->Select(c, true);
    State.ObjectInspector->RebuildInspector();
    EXPECT_NE(Inspector.Form.ObjInspector.FindItem("Caption"), nullptr);
    EXPECT_FALSE(State.InspectorUpdating);
}

namespace {
// Writes a one-colour bitmap and returns its path, so the call can stand inside an expression. Up
// to 8 bits the pixels are indices into a two-entry palette, here index 0, black; above that they
// are direct colours. The default 4 x 3 gives 12 pixels.
QString WriteBmp(const QString& path, int depth, int w = 4, int h = 3)
{
    TBmpContent c;
    c.Width = w;
    c.Height = h;
    c.Depth = depth;
    for (int i = 0; i < w * h; ++i) {
        if (depth <= 8)
            c.Indices.push_back(0);
        else
            c.Colors.push_back(qRgb(10, 20, 30));
    }
    if (depth <= 8)
        c.Palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QFile f(path);
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and this function has
    // to return a string.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(EncodeBmp(c));
    return path;
}
} // namespace

TEST_F(TMainInspectorFixture, LoadImageChecksTheBitmapBeforeChangingComponents)
{
    TDiagramControl* image = Add("TDgrImage", "Image1");
    State.CurrentScreen->Diagram()->Select(image, true);
    auto* pic = Kv<IKvPicture>(image);
    ASSERT_NE(pic, nullptr);
    // The path as the component was made; a refused picture must leave exactly this.
    const QString before = pic->GetPicturePath();

    // The refused depths stand first because they are compared with the original path, which the
    // first accepted picture replaces.
    struct TCase {
        int Depth;
        bool Accepted;
    } cases[] = {{24, false}, {32, false}, {16, true}, {8, true}};
    for (const TCase& c : cases) {
        Dialogs.Clear();
        // Width and height differ, 5 and 7, so a mix-up of the two would fail the size checks
        // below.
        const QString file = WriteBmp(Folder.File(QStringLiteral("pic%1.bmp").arg(c.Depth)), c.Depth, 5, 7);
        EXPECT_EQ(Inspector.LoadImageFromFile(file), c.Accepted) << c.Depth;
        if (!c.Accepted) {
            ASSERT_EQ(Dialogs.Shown.size(), 1u);
            EXPECT_EQ(Dialogs.Last().Content,
                      "Bitmaps with color depths greater then 16bit are not supported.\n\r"
                      "Please choose bitmap with 16bit color depth or less.");
            EXPECT_EQ(pic->GetPicturePath(), before);
        } else {
            EXPECT_TRUE(Dialogs.Shown.empty());
            EXPECT_EQ(pic->GetPicturePath(), file);
            EXPECT_EQ(pic->GetPictureName(), QFileInfo(file).fileName());
            EXPECT_EQ(Kv<IKvBounds>(image)->GetWidth(), 5);
            EXPECT_EQ(pic->GetOriginalHeight(), 7);
        }
    }

    // A 32-bit picture as drawing programs write it (the newest header, bit fields): the depth rule speaks.
    Dialogs.Clear();
    const QString newer = Folder.File("newer32.bmp");
    {
        // The inner block closes the file, which flushes it to disk before the inspector reads it.
        QFile f(newer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bitmap32WithNewerHeader(4, 3, qRgb(1, 2, 3), true));
    }
    EXPECT_FALSE(Inspector.LoadImageFromFile(newer));
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_TRUE(Dialogs.Last().Content.startsWith(QLatin1String("Bitmaps with color depths greater then 16bit")))
        << Dialogs.Last().Content.toStdString();

    // A file that claims to be a bitmap but does not decode: a message naming it, nothing changed.
    Dialogs.Clear();
    // By now the component holds the 8-bit picture from the last case, so the path to preserve is
    // taken afresh.
    const QString kept = pic->GetPicturePath();
    const QString broken = Folder.File("broken.bmp");
    {
        // A valid 2 x 2 bitmap of 16 bits is encoded first and then damaged in one place, so the
        // depth rule has no reason to refuse it.
        QByteArray bytes = EncodeBmp([] {
            TBmpContent c;
            c.Width = 2;
            c.Height = 2;
            c.Depth = 16;
            c.Colors.assign(4, qRgb(1, 2, 3));
            return c;
        }());
        // Offset 30 is the low byte of the compression field: 14 bytes of file header plus 16 into
        // the info header.
        bytes[30] = 9; // an unknown compression
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    EXPECT_FALSE(Inspector.LoadImageFromFile(broken));
    EXPECT_EQ(pic->GetPicturePath(), kept);
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    // Either wording passes: one that names the file, or the one that lists the supported formats.
    EXPECT_TRUE(Dialogs.Last().Content.contains("broken.bmp") || Dialogs.Last().Content.startsWith("Supported"));
}

// A loaded picture takes its own size, in a classic project (the image cannot be resized) and in an EVE
// project (the image's scale factors, 1 as made, apply to the picture's size), also a 16-bit picture in bit
// fields with a newer header, which is never refused as an unknown format.
TEST_F(TMainInspectorFixture, ALoadedPictureTakesItsOwnSize)
{
    // The 565 masks give green six bits, 0x07E0, and red and blue five each; together they fill
    // the 16 bits.
    const QByteArray rgb565 = Bitmap16WithBitFields(6, 9, 0xF800, 0x07E0, 0x001F, 124, 0xF800);
    // The 555 masks give five bits to each colour and leave the top bit unused: 0x7C00, 0x03E0 and
    // 0x001F add up to 0x7FFF.
    const QByteArray rgb555 = Bitmap16WithBitFields(6, 9, 0x7C00, 0x03E0, 0x001F, 40, 0x7C00);
    struct TCase {
        const char* What;
        bool Eve;
        QByteArray Bytes;
    } cases[] = {{"classic, 565 in a newer header", false, rgb565},
                 {"EVE, 565 in a newer header", true, rgb565},
                 {"EVE, 555 after the 40-byte header", true, rgb555}};
    for (const TCase& c : cases) {
        Dialogs.Clear();
        State.Project.Settings().SetControllerName(c.Eve ? "FT810" : "SSD1963");
        // The skip leaves the whole test, not just this case, when the project kind does not
        // follow the controller name.
        if (State.IsFT800Project() != c.Eve)
            GTEST_SKIP() << "controller catalogue without FT810";
        // Made here and not through Add, because the factory has to be told that the project is
        // EVE.
        TFactoryContext ctx;
        ctx.IsEveProject = c.Eve;
        ctx.HasCurrentScreen = true;
        auto made = CreateComponent(QStringLiteral("TDgrImage"), ctx);
        made->Name = QStringLiteral("Image1");
        TDiagram& d = *State.CurrentScreen->Diagram();
        TDiagramControl* image = d.AddControl(std::move(made));
        // The size as made is 89 x 89 in both kinds of project, so 6 x 9 afterwards can come from
        // the picture alone.
        ASSERT_EQ(QSize(Kv<IKvBounds>(image)->GetWidth(), Kv<IKvBounds>(image)->GetHeight()), QSize(89, 89)) << c.What;
        d.ClearSelection();
        d.Select(image, true);
        // The cases share one path, and the last file has a shorter header than the one before it,
        // so the old content must be cut off.
        const QString file = Folder.File(QStringLiteral("picture.bmp"));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.Bytes);
        }
        EXPECT_TRUE(Inspector.LoadImageFromFile(file)) << c.What;
        // Reports the text of an unexpected dialog, which tells more in a failed run than a count
        // would.
        for (const auto& shown : Dialogs.Shown)
            ADD_FAILURE() << c.What << ": " << shown.Content.toStdString();
        EXPECT_EQ(QSize(Kv<IKvBounds>(image)->GetWidth(), Kv<IKvBounds>(image)->GetHeight()), QSize(6, 9)) << c.What;
        EXPECT_EQ(Kv<IKvPicture>(image)->GetPictureWidth(), 6) << c.What;
        EXPECT_EQ(Kv<IKvPicture>(image)->GetOriginalHeight(), 9) << c.What;
        // Frees the name Image1 for the next case; the image pointer must not be used after this.
        d.RemoveControl(image);
    }
}

TEST_F(TMainInspectorFixture, JpegRefusedInEveProjects)
{
    State.Project.Settings().SetControllerName("FT810");
    if (!State.IsFT800Project())
        GTEST_SKIP() << "controller catalogue without FT810";
    TDiagramControl* image = Add("TDgrImage", "Image1");
    State.CurrentScreen->Diagram()->Select(image, true);
    const QString jpeg = Folder.File("photo.jpg");
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    // A real, decodable JPEG, so the refusal comes from the format rule for EVE projects and not
    // from a broken file.
    ASSERT_TRUE(img.save(jpeg, "JPG"));
    EXPECT_FALSE(Inspector.LoadImageFromFile(jpeg));
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Content, "Supported image format for FT800 is *.bmp");
}

TEST_F(TMainInspectorFixture, ColourButtonAppliesTheChosenColourOrRefusesOnALockedLayer)
{
    TDiagramControl* box = Add("TDgrBox", "Box1");
    TDiagram& d = *State.CurrentScreen->Diagram();
    d.Select(box, false);
    // The items exist after a rebuild, so this has to come before looking up Color.
    Inspector.Object.RebuildInspector();
    TInspectorItem* colour = Inspector.Form.ObjInspector.FindItem("Color");
    ASSERT_NE(colour, nullptr);
    TColor offered = 0;
    // Stands in for the colour dialog: it receives the current colour by reference, puts the
    // choice in its place and returns true for OK.
    Inspector.ChooseColor = [&](TColor& c) {
        offered = c;
        c = clRed;
        return true;
    };
    const TColor before = Kv<IKvColors>(box)->GetColor();
    // Locks the layer the box lies on; the click must then show the message and leave the colour
    // alone.
    d.Layers[0].Editable = false;
    Inspector.InspectorColorButtonClick(*colour);
    EXPECT_EQ(Dialogs.Last().Content, "You can not change color on locked layer. Unlock it first to edit color.");
    EXPECT_EQ(Kv<IKvColors>(box)->GetColor(), before);
    d.Layers[0].Editable = true;
    Inspector.InspectorColorButtonClick(*colour);
    // The dialog has to open on the component's present colour, which the refused click left as it
    // was.
    EXPECT_EQ(offered, before);
    EXPECT_EQ(Kv<IKvColors>(box)->GetColor(), clRed);
    EXPECT_EQ(colour->Value(), "clRed");
    // The colour change goes through the diagram's undo under the inspector's action name.
    EXPECT_EQ(d.UndoActionName(), "Inspector change");
    // Cancelled: nothing changes.
    Inspector.ChooseColor = [](TColor&) { return false; };
    Inspector.InspectorColorButtonClick(*colour);
    EXPECT_EQ(colour->Value(), "clRed");
}

TEST_F(TMainInspectorFixture, TagsAndNamesAcrossTheProject)
{
    TDiagramControl* a = Add("TDgrButton", "Button1");
    TDiagramControl* b = Add("TDgrButton", "Button2");
    a->Tag = 5;
    b->Tag = 255;
    // The second argument is the component that asks, and its own tag does not count: 5 is used
    // when b asks, because a has it, but not when a asks.
    EXPECT_TRUE(Inspector.IsTagUsed(5, b));
    EXPECT_FALSE(Inspector.IsTagUsed(5, a));
    // b does hold 255, yet it is not reported as used, so components may share that value.
    EXPECT_FALSE(Inspector.IsTagUsed(255, a));
    // With no component given the answer is false, although a carries tag 5.
    EXPECT_FALSE(State.Project.IsTagUsed(nullptr, 5));
    // The new screen becomes the current one, so finding BUTTON1 takes a search beyond the current
    // screen, with letter case ignored.
    Screens.actNewScreenExecute();
    EXPECT_TRUE(Inspector.IsNameUsed("BUTTON1"));
    EXPECT_EQ(Inspector.PageWidth(), 480);
    EXPECT_EQ(Inspector.PageHeight(), 272);
}

TEST_F(TMainInspectorFixture, ExternMemoryChoosesExternalResourcesAndShowsTheSettings)
{
    int shown = 0;
    Inspector.ShowProjectSettingsOnResources = [&] { ++shown; };
    EXPECT_TRUE(Inspector.actExternMemoryUpdate());
    Inspector.actExternMemoryExecute();
    // The two settings are alternatives: choosing external resources has to clear the code option
    // as well.
    EXPECT_TRUE(State.Project.Settings().Field("BinaryRB").Checked());
    EXPECT_FALSE(State.Project.Settings().Field("CodeRB").Checked());
    EXPECT_EQ(shown, 1);
    // With no project file name the command is disabled.
    State.ProjectFileName.clear();
    EXPECT_FALSE(Inspector.actExternMemoryUpdate());
    int checks = 0;
    // Updating the status bar action also triggers the check for an outside change of the user
    // code file, once per call here.
    Inspector.CheckUserCodeFileChanged = [&] { ++checks; };
    Inspector.actStatusBarUpdate();
    EXPECT_EQ(checks, 1);
}

TEST_F(TMainInspectorFixture, ScreenRenameKeepsTheBoxTabsAndCaptionInStep)
{
    // The page just reports the old and new names; the screen commands do the rename, which is
    // what keeps list, tabs and caption together.
    Inspector.ScreenPage.ScreenRenamed = [this](const QString& o, const QString& n) { Screens.RenameScreen(o, n); };
    Inspector.ScreenPage.FillScreenInspector(State.CurrentScreen);
    TInspectorItem* name = Inspector.Form.ScreenInspector.FindItem("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(Inspector.Form.ScreenInspector.FindItem("Orientation") != nullptr, true); // SSD1963
    // The typed space becomes an underscore, and the lists must carry that corrected name, not the
    // typed one.
    Inspector.Form.ScreenInspector.ConfirmEntry(*name, "Main Menu");
    EXPECT_EQ(State.CurrentScreen->Name, "Main_Menu");
    // A single entry shows that the old name was replaced and not joined by the new one.
    EXPECT_EQ(Screens.ScreensCBItems, QStringList{"Main_Menu"});
    EXPECT_EQ(Screens.Tabs, QStringList{"Main_Menu"});
    EXPECT_EQ(Screens.DisplayCaption, "Display: Main_Menu");
    EXPECT_TRUE(State.Modified);
}

TEST_F(TMainInspectorFixture, HandlerUseCountCoversComponentsAndScreensOfEveryScreen)
{
    TDiagramControl* a = Add("TDgrButton", "Button1");
    Kv<IKvEvents>(a)->SetOnClick("Go");
    State.CurrentScreen->OnTagChange = "Go";
    // Moves on to a second screen, so the two uses above now lie on a screen that is not current.
    Screens.actNewScreenExecute();
    State.CurrentScreen->OnUp = "Go";
    // One component event and one screen event on the first screen plus one screen event on the
    // second: 1 + 1 + 1 = 3.
    EXPECT_EQ(Inspector.HandlerUseCount("Go"), 3);
    EXPECT_EQ(Inspector.HandlerUseCount("Other"), 0);
}
