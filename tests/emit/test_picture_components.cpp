/*
 * Checks how picture-bearing components hand their pictures to the code and resource writers. A
 * component made by its class name receives encoded picture bytes and a path through its picture
 * interface; the helpers under test then find the interfaces, derive the format code and rebuild
 * the picture from those stored bytes.
 */
#include <gtest/gtest.h>

#include "PictureMaker.h"
#include "components/ComponentKinds.h"
#include "components/KvInterfaces.h"
#include "emit/PictureComponents.h"
#include "platform/diagram/DiagramControl.h"

namespace {

std::unique_ptr<TDiagramControl> Make(const char* className)
{
    TFactoryContext context;
    context.IsEveProject = true;
    return CreateComponent(QString::fromLatin1(className), context);
}

void SetPicture(TDiagramControl* c, const TPicture& picture, const QString& path)
{
    IKvPicture* kv = Kv<IKvPicture>(c);
    // A failed assertion leaves just this helper and the calling test goes on, so the return also
    // keeps the lines below from using a null pointer.
    ASSERT_NE(kv, nullptr);
    kv->SetPicture(TPictureData{picture.Format(), picture.OriginalBytes()});
    kv->SetPicturePath(path);
}

} // namespace

TEST(PictureComponents, InterfacesOfImagesAndOtherComponents)
{
    auto box = Make("TDgrBox");
    // These non-null dummy pointers are never followed; they show that a failed lookup clears its
    // three outputs.
    IKvBounds* bounds = reinterpret_cast<IKvBounds*>(1);
    IKvPicture* picture = reinterpret_cast<IKvPicture*>(1);
    IKvTransform* transform = reinterpret_cast<IKvTransform*>(1);
    EXPECT_FALSE(GetPictureInterfaces(box.get(), bounds, picture, transform));
    EXPECT_EQ(bounds, nullptr);
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(transform, nullptr);
    EXPECT_EQ(PictureFormatCode(box.get()), 0);
    EXPECT_EQ(PictureFormatCode(nullptr), 0);

    auto image = Make("TDgrImage");
    ASSERT_TRUE(GetPictureInterfaces(image.get(), bounds, picture, transform));
    EXPECT_NE(bounds, nullptr);
    EXPECT_NE(picture, nullptr);
    EXPECT_EQ(transform, Kv<IKvTransform>(image.get()));
}

TEST(PictureComponents, FormatCodesFromTheStoredPicture)
{
    const QList<QRgb> pal = {Black, White};
    struct Case { int depth; const char* path; int code; };
    // The last case stores a 24-bit bitmap under a .jpg path and expects 9: the extension wins
    // over the stored format.
    const Case cases[] = {{1, "C:\\p\\a.BMP", 1}, {4, "a.bmp", 2}, {8, "a.bmp", 3}, {24, "a.bmp", 7}, {24, "a.jpg", 9}};
    for (const char* className : {"TDgrImage", "TDgrEveScreenSaver"}) {
        auto image = Make(className);
        for (const Case& c : cases) {
            // One component takes the cases in turn, so each result must follow the new picture
            // and not one remembered from the case before.
            SetPicture(image.get(), MakeBitmap(2, 2, c.depth, [](int, int) { return White; }, pal), c.path);
            EXPECT_EQ(PictureFormatCode(image.get()), c.code) << className << " " << c.depth << " " << c.path;
            EXPECT_EQ(PictureOfComponent(image.get()).Depth(), c.depth) << className;
        }
    }
}

TEST(PictureComponents, ResourceFileTakesThePictureOfTheFirstUser)
{
    auto first = Make("TDgrImage");
    auto second = Make("TDgrImage");
    SetPicture(first.get(), MakeBitmap(1, 1, 24, [](int, int) { return White; }), "C:\\p\\a.bmp");
    SetPicture(second.get(), MakeBitmap(1, 1, 24, [](int, int) { return Black; }), "C:\\p\\a.bmp");
    TEmitContext context;
    TResource r(context);
    r.SetPictureSource(ComponentPictureSource());
    r.Images.AddImage("C:\\p\\a.bmp", first.get());
    r.Images.AddImage("C:\\p\\a.bmp", second.get());
    TOutputSet out;
    ASSERT_EQ(r.SaveResourceFile("/o/P_resources", out), 0) << r.LastError().toStdString();
    // Past the 7 header bytes and a pad byte, the rest of the file is this single 8-byte record.
    // Its pixel FF FF is the first user's white, so the second use of the path adds neither its
    // black pixel nor another record.
    EXPECT_EQ(out.Bytes("/o/P_resour.RES").mid(8), QByteArray("\0\x10\x01\0\x01\0\xFF\xFF", 8));
}
