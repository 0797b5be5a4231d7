/*
 * Tests the image component in both controller families, built through the component factory and
 * examined through public fields, getters and the interfaces that Kv finds. The cases cover
 * starting values, the placeholder picture, scaling and rotation arithmetic, the colour wash laid
 * over the picture, and loading from files. MakeImage supplies the component, and SmallBitmap
 * encodes pictures whose sizes differ from the 89 by 89 placeholder, so the size alone tells which
 * picture was taken. Each test builds its own components, so no state passes between tests.
 */
#include "ComponentFixture.h"
#include "support/TestSupport.h"
#include "components/DgrImage.h"
#include "platform/diagram/Diagram.h"
#include "platform/picture/BmpCodec.h"
#include "platform/picture/Picture.h"

#include <QTemporaryDir>

namespace {

// The factory hands out a base pointer, so ownership is released, the pointer cast and then
// wrapped again as TDgrImage. The check is EXPECT because the ASSERT macros return without a value
// and cannot stand in a function that returns one; a failed cast therefore reaches the caller as
// null.
std::unique_ptr<TDgrImage> MakeImage(bool eve, const QString& programFolder = QString())
{
    TFactoryContext ctx = FamilyContext(eve);
    ctx.ProgramFolder = programFolder;
    auto control = CreateComponent("TDgrImage", ctx);
    auto* image = dynamic_cast<TDgrImage*>(control.release());
    EXPECT_NE(image, nullptr);
    return std::unique_ptr<TDgrImage>(image);
}

QByteArray SmallBitmap(int w, int h)
{
    TBmpContent content;
    content.Width = w;
    content.Height = h;
    content.Depth = 24;
    // The cast comes before the multiplication, so the pixel count is computed in size_t rather
    // than int. There must be one colour for each pixel: a 5 by 4 picture gets 20.
    content.Colors.assign(static_cast<size_t>(w) * h, qRgb(10, 20, 30));
    return EncodeBmp(content);
}

} // namespace

TEST(Image, ClassicDefaults)
{
    auto c = MakeImage(false);
    EXPECT_EQ(c->Width, 89);
    EXPECT_EQ(c->Height, 89);
    EXPECT_EQ(c->GetPictureName(), "no image");
    EXPECT_TRUE(c->GetPicturePath().endsWith("Images/no_image_TFT.bmp"));
    EXPECT_EQ(c->Restrictions, Restrict(TRestriction::crNoResize) | Restrict(TRestriction::crNoRotation));
    for (const THandle& h : c->Handles)
        EXPECT_FALSE(h.Visible);
    EXPECT_TRUE(c->Transparent);
    EXPECT_EQ(c->Pen.Style, TPenStyle::psClear);
    EXPECT_EQ(c->Pen.Width, 0);
    EXPECT_EQ(c->GetPictureRatio(), 1);
    EXPECT_EQ(c->GetPressColor(), 0xE2E2E2u);
    EXPECT_EQ(c->GetOriginalWidth(), 89);
    EXPECT_EQ(c->GetOriginalHeight(), 89);
    EXPECT_EQ(c->GetPictureWidth(), 89);
    EXPECT_EQ(c->GetPictureHeight(), 89);
    EXPECT_EQ(c->Picture.Format, TPictureFormat::pfBitmap);
    EXPECT_EQ(c->PropertySet, TPropertyIdSet(0x80000003, 0x87800106, 0x10000005));
    EXPECT_EQ(c->GetVolumeUp(), 0);
    EXPECT_EQ(Kv<IKvColors>(c.get()), nullptr);
    EXPECT_NE(Kv<IKvTransform>(c.get()), nullptr);
    // Created through MakeBlock with both flags false, the same class starts 100 wide instead of
    // 89.
    EXPECT_EQ(MakeBlock("TDgrImage", false, false)->Width, 100);
}

TEST(Image, EveDefaults)
{
    auto c = MakeImage(true);
    EXPECT_EQ(c->Restrictions, 0u);
    EXPECT_EQ(c->GetBlendColor(), clWhite);
    EXPECT_EQ(c->RotationStep, 1);
    EXPECT_EQ(c->RotationCenterX, 50);
    EXPECT_EQ(c->RotationCenterY, 50);
    EXPECT_EQ(c->FloatProp("ScaleFactorX"), 1.0);
    for (const THandle& h : c->Handles)
        EXPECT_TRUE(h.Visible);
    // Compared with the classic set, EVE adds ids 35 to 39 (bits 3 to 7 of the middle word, 0x106
    // against 0x1FE) and drops id 64 (bit 0 of the last word).
    EXPECT_EQ(c->PropertySet, TPropertyIdSet(0x80000003, 0x878001FE, 0x10000004));
    EXPECT_EQ(c->GetVolumePress(), 100);
    EXPECT_EQ(c->GetToneUp(), "XYLOPHONE");
}

TEST(Image, MissingPlaceholderFileFallsBackToTheBuiltInPicture)
{
    TTempProgramFolder folder; // holds no Images folder
    QTemporaryDir empty;
    for (const QString& programFolder : {QString(), empty.path()}) {
        auto c = MakeImage(false, programFolder);
        ASSERT_FALSE(c->Picture.IsEmpty());
        EXPECT_EQ(c->GetPictureWidth(), 89);
        EXPECT_EQ(c->GetPictureHeight(), 89);
        EXPECT_EQ(c->GetPictureName(), "no image");
    }
    // A damaged file is not taken either.
    folder.WriteFile("Images/no_image_TFT.bmp", "BM broken");
    EXPECT_EQ(MakeImage(false)->GetPictureWidth(), 89);
    // A good file of the program folder is the placeholder.
    folder.WriteFile("Images/no_image_TFT.bmp", SmallBitmap(3, 2));
    // The file is 3 by 2, so a width of 3 can only come from the file and not from the built-in
    // picture.
    auto own = MakeImage(false, folder.Path());
    EXPECT_EQ(own->GetPictureWidth(), 3);
    EXPECT_EQ(own->GetPicturePath(), folder.File("Images/no_image_TFT.bmp"));
}

TEST(Image, ScaleAndOriginalSize)
{
    auto c = MakeImage(true);
    IKvTransform* t = Kv<IKvTransform>(c.get());
    c->SetOriginalWidth(40);
    // Setting a scale changes the size from the original size, 40 * 2 = 80, and reading it divides
    // back, 80 / 40 = 2. The original size must therefore be set first.
    t->SetScaleX(2);
    EXPECT_EQ(c->Width, 80);
    EXPECT_EQ(t->GetScaleX(), 2);
    c->SetOriginalHeight(10);
    t->SetScaleY(0.5);
    EXPECT_EQ(c->Height, 5);
    EXPECT_EQ(t->GetScaleY(), 0.5);
    // An original size of 0 answers 1 and keeps the size.
    c->SetOriginalWidth(0);
    c->SetOriginalHeight(0);
    EXPECT_EQ(t->GetScaleX(), 1.0);
    EXPECT_EQ(t->GetScaleY(), 1.0);
    EXPECT_EQ(c->Width, 80);
    // With an original size of 0 the setters leave the size alone; multiplying would have shrunk
    // the control to 0 * 3 = 0.
    t->SetScaleX(3);
    t->SetScaleY(3);
    EXPECT_EQ(c->Width, 80);
    EXPECT_EQ(c->Height, 5);
    t->SetAngle(90);
    EXPECT_EQ(c->Angle, 90);
    EXPECT_EQ(t->GetAngle(), 90);
}

TEST(Image, RotationCentre)
{
    auto eve = MakeImage(true);
    eve->Left = 10;
    eve->Top = 20;
    IKvTransform* t = Kv<IKvTransform>(eve.get());
    EXPECT_EQ(t->GetRotationCenterLeft(), 54); // 10 + 44.5, halves to even
    EXPECT_EQ(t->GetRotationCenterTop(), 64);
    t->SetRotationCenterLeft(64);
    EXPECT_EQ(t->GetRotationCenterLeft(), 64);
    EXPECT_EQ(t->GetRotationCenterTop(), 64);
    // The centre is kept as a percentage of the width. The move is counted from the rounded 54,
    // not from 54.5: (64 - 54) / 89 * 100 is about 11.24, giving 61.24 percent. Counting from 54.5
    // would give about 60.67 and fail here.
    EXPECT_DOUBLE_EQ(eve->RotationCenterX, 50 + 10 / 89.0 * 100);

    auto classic = MakeImage(false);
    // In the classic family the setter has no effect, so the centre stays at 50 percent.
    Kv<IKvTransform>(classic.get())->SetRotationCenterLeft(5);
    EXPECT_EQ(classic->RotationCenterX, 50);

    // The centre is stored as computed and read back through the setters.
    TDiagram d;
    d.SetControlFactory([](const QString& name) { return CreateComponent(name, FamilyContext(true)); });
    eve->Name = "Image1";
    // Ownership passes to the diagram here, so eve must not be used after this line. The name is
    // set before, because the loaded copy is later looked up by it.
    d.AddControl(std::move(eve));
    const QString text = d.SaveToText();
    EXPECT_TRUE(text.contains("RotationCenterLeft = 64"));
    TDiagram second;
    second.SetControlFactory([](const QString& name) { return CreateComponent(name, FamilyContext(true)); });
    QString error;
    ASSERT_TRUE(second.LoadFromText(text, &error)) << error.toStdString();
    auto* loaded = dynamic_cast<TDgrImage*>(second.FindControl("Image1"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetRotationCenterLeft(), 64);
    // Saving the loaded diagram must give the same text, which shows that the rounding of the
    // centre does not drift over a save and load.
    EXPECT_EQ(second.SaveToText(), text);
}

TEST(Image, BlendWash)
{
    struct Case {
        bool Eve;
        TColor Blend;
        int Opacity;
        int WashTransparency; // -1: no wash
    };
    // The expected wash transparency is 100 - Opacity / 2: opacity 100 gives 50, 40 gives 80 and 0
    // gives 100, where the wash is still recorded though fully transparent. A white blend colour,
    // or any blend colour in the classic family, gives no wash.
    const Case cases[] = {{true, 0x0000FF, 100, 50}, {true, 0x0000FF, 40, 80}, {true, 0x0000FF, 0, 100},
                          {true, clWhite, 100, -1},  {false, 0x0000FF, 100, -1}};
    for (const Case& k : cases) {
        auto c = MakeImage(k.Eve);
        c->SetBlendColor(k.Blend);
        c->SetOpacity(k.Opacity);
        const TRecordingCanvas canvas = PaintOf(*c);
        std::vector<const TCanvasOp*> washes;
        for (const TCanvasOp* f : canvas.OfKind(TCanvasOp::OpFill))
            if (f->Brush.Style == TBrushStyle::bsSolid)
                washes.push_back(f);
        ASSERT_EQ(washes.size(), k.WashTransparency < 0 ? 0u : 1u) << k.Opacity;
        if (!washes.empty()) {
            EXPECT_EQ(washes[0]->Brush.Color, k.Blend);
            EXPECT_EQ(washes[0]->Brush.Transparency, k.WashTransparency);
            EXPECT_EQ(washes[0]->Map, c->UnitMap());
        }
        EXPECT_EQ(canvas.OfKind(TCanvasOp::OpImage).size(), 1u); // the picture itself
    }
}

TEST(Image, PictureMembers)
{
    auto c = MakeImage(false);
    IKvPicture* p = Kv<IKvPicture>(c.get());
    // A name of 300 characters is cut to 255 rather than refused.
    p->SetPictureName(QString(300, QLatin1Char('x')));
    EXPECT_EQ(p->GetPictureName().size(), 255);
    p->ClearPixelMatrix(); // an empty matrix stays empty
    EXPECT_EQ(p->GetPixelMatrix()->Width, 0);

    QTemporaryDir dir;
    const QString good = dir.filePath("a.bmp"), bad = dir.filePath("b.bmp"), missing = dir.filePath("c.jpg");
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SmallBitmap(5, 4));
    f.close();
    QFile g(bad);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("BM not a bitmap");
    g.close();
    EXPECT_TRUE(p->LoadPictureFromFile(good));
    EXPECT_EQ(p->GetPictureWidth(), 5);
    EXPECT_EQ(p->GetPictureHeight(), 4);
    // The 5 by 4 picture is copied before the two failing loads, so the last check shows that
    // neither a damaged nor an absent file disturbs the picture already held.
    const TPictureData kept = c->Picture;
    EXPECT_FALSE(p->LoadPictureFromFile(bad));
    EXPECT_FALSE(p->LoadPictureFromFile(missing));
    EXPECT_EQ(c->Picture, kept);
}
