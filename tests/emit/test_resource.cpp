/*
 * Checks the writer that packs fonts and pictures into one binary resource file and declares their
 * offsets as constants in source code. Tests register fonts and images; on saving, the writer asks
 * the callbacks for font code or pictures, parses or converts them to bytes, and puts the files
 * into an output set. Without the file system the data starts right after the 7-byte header; with
 * it, directory entries come in between. Failures are reported by a return value of 1 and an error
 * text, and leave the output set empty.
 */
#include <gtest/gtest.h>

#include "EmitFixture.h"
#include "PictureMaker.h"
#include "components/ComponentKinds.h"
#include "emit/PictureCode.h"
#include "platform/diagram/DiagramControl.h"
#include "emit/Resource.h"
#include "platform/picture/JpegCodec.h"

#include <QMap>

namespace {

// The first and last lines are the declaration and its end, so the data is the three bytes 1, 2
// and 3. The name for the constants comes from the declaration.
const QStringList FontCode = {"const unsigned short F10x11[3] = {", "0x01,0x02,", "3", "};"};

// A resource writer of one project language with a font callback that answers the given code per font
// and pictures from a table.
struct TResourceFixture {
    TEmitContext Context;
    QMap<TFontObject, QStringList> FontLines;
    QMap<TImageUser, QPair<TPicture, QString>> Pictures;
    QStringList Saved, Formats;

    std::unique_ptr<TResource> Make()
    {
        // The callbacks hold a pointer to this fixture, so it must outlive the writer and stay
        // where it is. The context is handed over here and is filled before Make is called, while
        // the two tables are looked up when the callbacks run.
        auto r = std::make_unique<TResource>(Context);
        r->SetFontCodeProc([this](TFontObject font, QStringList& lines, QString& name) {
            lines = FontLines.value(font);
            // This name must not show up in the output: the one in the code's first line takes
            // precedence, which is why the tests expect F10x11.
            name = QStringLiteral("engine_name");
        });
        r->SetSavedProc([this](const QString& name) { Saved << name; });
        r->SetImageFormatProc([this](const QString& ext) { Formats << ext; });
        r->SetPictureSource([this](TImageUser user, TPicture& picture, QString& path) {
            // Returning false says that the picture cannot be had, which makes the whole save
            // fail.
            if (!Pictures.contains(user))
                return false;
            picture = Pictures[user].first;
            path = Pictures[user].second;
            return true;
        });
        return r;
    }
};

// Takes ints so that values above 127, such as 0xFF, can be listed without a narrowing error on
// platforms where char is signed.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

std::unique_ptr<TDiagramControl> Box()
{
    return CreateComponent(QStringLiteral("TDgrBox"), TFactoryContext());
}
// These components serve as distinct keys for fonts and images. They are declared before the raw
// pointers because globals in one source file are initialised in order of definition, and they own
// the objects until the program ends.
const auto BoxA = Box(), BoxB = Box(), Box1 = Box(), Box2 = Box();
TDiagramControl* const FontA = BoxA.get();
TDiagramControl* const FontB = BoxB.get();
TDiagramControl* const Img1 = Box1.get();
TDiagramControl* const Img2 = Box2.get();

} // namespace

TEST(Resource, FileNames)
{
    struct Case { const char* base; const char* name; };
    // The name is cut at its dot, then to 8 characters, and gets .RES: "Demo_resources" becomes
    // "Demo_res", while "a.b_resources" keeps just "a". The folder stays as it was, with either
    // kind of slash.
    const Case cases[] = {{"/out/Demo_resources", "/out/Demo_res.RES"}, {"/out/AB_resources", "/out/AB_resou.RES"},
                          {"/out/MyProject_resources", "/out/MyProjec.RES"}, {"C:\\o\\a.b_resources", "C:\\o\\a.RES"}};
    for (const Case& c : cases)
        EXPECT_EQ(TResource::ResourceFileName(c.base), c.name);
}

TEST(Resource, OneCFontWithoutFileSystem)
{
    TResourceFixture f;
    f.FontLines[FontA] = FontCode;
    auto r = f.Make();
    r->Fonts.append({"Tahoma,8,", FontA});
    TOutputSet out;
    ASSERT_EQ(r->SaveResourceFile("/out/Demo_resources", out), 0) << r->LastError().toStdString();
    // The font bytes follow the 7 header bytes directly, hence the offset 0x00000007 in both the
    // .c and the .h file.
    EXPECT_EQ(out.Bytes("/out/Demo_res.RES"), Bytes({'R', 'S', 'C', 1, 0, 0, 0, 1, 2, 3}));
    EXPECT_EQ(out.Bytes("/out/Demo_resources.c"), "const unsigned long F10x11 = 0x00000007;\r\n");
    EXPECT_EQ(out.Bytes("/out/Demo_resources.h"), "#define F10x11 0x00000007\r\n");
    // The callback gets the bare name of the binary file, without its folder, and is not called
    // for the two source files.
    EXPECT_EQ(f.Saved, QStringList{"Demo_res.RES"});
}

TEST(Resource, OneCFontWithFileSystem)
{
    TResourceFixture f;
    f.Context.FileSystem = true;
    f.FontLines[FontA] = FontCode;
    auto r = f.Make();
    r->Fonts.append({"Tahoma,8,", FontA});
    TOutputSet out;
    ASSERT_EQ(r->SaveResourceFile("/out/Demo_resources", out), 0);
    // The directory entry is 12 fixed bytes plus 6 for "F10x11" and 3 for "fnt", which is 21 or
    // 0x15. Data therefore starts at 7 + 21 = 28, the 0x1C stored as its offset, and the next four
    // bytes give its size, 3. Each text is preceded by its length.
    EXPECT_EQ(out.Bytes("/out/Demo_res.RES"),
              Bytes({'R', 'S', 'C', 1, 0, 0, 0, 0x15, 0x80, 0x1C, 0, 0, 0, 3, 0, 0, 0, 6}) + "F10x11" + Bytes({3}) +
                  "fnt" + Bytes({1, 2, 3}));
}

TEST(Resource, IdentifiersFromTheFirstCodeLine)
{
    struct Case { int language; QString first; QString identifier; };
    // What ends the identifier depends on the language: " as" in Basic, the colon in Pascal, the
    // bracket in C, where it is the last word before it. If no such mark is found, the declared
    // name passed to AddEntry is used.
    const Case cases[] = {
        {3, "const Consolas12x14 as byte[9] = (", "Consolas12x14"},
        {2, "const Tahoma10x11_Regular : array[3] of byte = (", "Tahoma10x11_Regular"},
        {1, "const code char F[3]={", "F"},
        {1, "no separator here", "declared"},
    };
    for (const Case& c : cases) {
        TEmitContext context;
        context.Language = TLanguage(c.language);
        TResource r(context);
        const QStringList lines = {c.first, "1", "end"};
        r.AddEntry("name", "fnt", "declared", &lines);
        EXPECT_EQ(r.Object(0).Entry.Name, c.identifier) << c.first.toStdString();
    }
}

TEST(Resource, ParseCodeBytes)
{
    QByteArray data;
    // The first and last lines are skipped as declaration and end. Numbers may be hex or decimal
    // with white space and line breaks around them, and only the low byte is kept: 258 - 256 = 2.
    // The 7 behind the comment sign is not data.
    TResource::ParseCodeBytes(data, {"decl", "0x01, 0x02,\r\n   0xFF,\t258 // 7", "// only a comment", "end"}, TLanguage::C);
    EXPECT_EQ(data, Bytes({1, 2, 0xFF, 2}));
    data.clear();
    // Basic comments start with an apostrophe, so the language must be passed for the 9 to be left
    // out.
    TResource::ParseCodeBytes(data, {"decl", "0x0A,0x0B ' 9", "end"}, TLanguage::Basic);
    EXPECT_EQ(data, Bytes({10, 11}));
    data.clear();
    TResource::ParseCodeBytes(data, {"decl", "end"}, TLanguage::C);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_THROW(TResource::ParseCodeBytes(data, {"decl", "0x01,zz", "end"}, TLanguage::C), TResourceError);
}

TEST(Resource, BrokenFontCodeFailsTheWholeFile)
{
    TResourceFixture f;
    f.FontLines[FontA] = {"const unsigned short F[2] = {", "0x01,oops", "};"};
    auto r = f.Make();
    r->Fonts.append({"x", FontA});
    TOutputSet out;
    // The parse error does not leave SaveResourceFile as an exception; it becomes the return value
    // 1 and the error text, with no file and no saved callback.
    EXPECT_EQ(r->SaveResourceFile("/out/Demo_resources", out), 1);
    EXPECT_EQ(out.Count(), 0);
    EXPECT_TRUE(f.Saved.isEmpty());
    EXPECT_FALSE(r->LastError().isEmpty());
}

TEST(Resource, PicturesAlignedDeclaredAndSkipped)
{
    TResourceFixture f;
    f.FontLines[FontA] = FontCode;
    f.Pictures[Img1] = {MakeBitmap(2, 1, 24, [](int x, int) { return x ? White : Black; }), "C:\\p\\photo.bmp"};
    auto r = f.Make();
    // Fonts come before images in the data, so the photo's offset depends on the length of the
    // font bytes: 7 + 3 = 10, or 0x0A.
    r->Fonts.append({"x", FontA});
    r->Images.AddImage("C:\\p\\photo.bmp", Img1);
    r->Images.AddImage("C:\\p\\anim.gif", Img2);  // no data: no entry
    TOutputSet out;
    ASSERT_EQ(r->SaveResourceFile("/out/Demo_resources", out), 0) << r->LastError().toStdString();
    // The font bytes end at 10, an even position: the 24-bit record follows without a pad byte.
    const QByteArray res = out.Bytes("/out/Demo_res.RES");
    EXPECT_EQ(res.left(10), Bytes({'R', 'S', 'C', 1, 0, 0, 0, 1, 2, 3}));
    // The record starts with 0 and the depth 16, then holds height 1 and width 2, low byte first,
    // and the two pixels.
    EXPECT_EQ(res.mid(10), Bytes({0, 0x10, 1, 0, 2, 0, 0, 0, 0xFF, 0xFF}));
    // The dot of the file name becomes an underscore to make an identifier, and the shorter name
    // is filled with blanks to line up the equals signs.
    EXPECT_EQ(out.Bytes("/out/Demo_resources.c"),
              "const unsigned long F10x11    = 0x00000007;\r\nconst unsigned long photo_bmp = 0x0000000A;\r\n");
    EXPECT_EQ(out.Bytes("/out/Demo_resources.h"), "#define F10x11    0x00000007\r\n#define photo_bmp 0x0000000A\r\n");
    // The skipped .gif is not reported as a format either.
    EXPECT_EQ(f.Formats, QStringList{"bmp"});
    EXPECT_EQ(r->Count(), 2);
}

TEST(Resource, TwentyFourBitPictureAtAnOddPositionGetsAPadByte)
{
    TResourceFixture f;
    f.FontLines[FontA] = {"const unsigned short F[3] = {", "1,2", "};"};  // 2 bytes: data ends at 9
    f.Pictures[Img1] = {MakeBitmap(1, 1, 24, [](int, int) { return White; }), "a.bmp"};
    auto r = f.Make();
    r->Fonts.append({"x", FontA});
    r->Images.AddImage("a.bmp", Img1);
    TOutputSet out;
    ASSERT_EQ(r->SaveResourceFile("/o/P_resources", out), 0);
    const QByteArray res = out.Bytes("/o/P_resour.RES");
    // The first 0 is the pad byte at 9. The entry's offset 10 points past it and its size of 8
    // leaves it out, so a reader starting at the offset meets the record itself.
    EXPECT_EQ(res.mid(9), Bytes({0, 0, 0x10, 1, 0, 1, 0, 0xFF, 0xFF}));
    EXPECT_EQ(r->Object(1).Entry.Offset(), 10u);
    EXPECT_EQ(r->Object(1).Entry.Size, 8u);
}

TEST(Resource, BitmapRecordsByDepthAndFamily)
{
    const QList<QRgb> greys = {Black, White};
    const QList<QRgb> colours = {Black, qRgb(255, 0, 0)};
    struct Case { const char* what; TPicture picture; bool eve; QByteArray record; };
    // In the 10-pixel row the white last pixel has index 1 and is the second bit from the top of
    // the second byte, 0x40. Records keep a palette as short as the picture's: two entries even at
    // 4 and 8 bits, where a code array is filled up to 16 or 256. Under EVE a coloured palette
    // gives code 7 and direct RGB565 pixels; classic pictures of 16 and 32 bits both become depth
    // 16.
    const Case cases[] = {
        {"classic 1-bit", MakeBitmap(10, 1, 1, [](int x, int) { return x == 9 ? White : Black; }, greys), false,
         Bytes({0, 1, 1, 0, 10, 0, 0, 0, 0xFF, 0xFF, 0x00, 0x40})},
        {"eve 1-bit", MakeBitmap(2, 1, 1, [](int x, int) { return x ? White : Black; }, greys), true,
         Bytes({0, 1, 1, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0x40})},
        {"eve coloured 1-bit", MakeBitmap(1, 1, 1, [](int, int) { return qRgb(255, 0, 0); }, colours), true,
         Bytes({0, 7, 1, 0, 1, 0, 0x00, 0xF8})},
        {"classic 4-bit", MakeBitmap(3, 1, 4, [](int x, int) { return x == 1 ? White : Black; }, greys), false,
         Bytes({0, 4, 1, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0x01, 0x00})},
        {"eve 8-bit", MakeBitmap(2, 1, 8, [](int x, int) { return x ? White : Black; }, greys), true,
         Bytes({0, 3, 1, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0, 1})},
        {"eve 8-bit, a pixel beyond the palette", [] {
             TBmpContent s;
             s.Width = 3;
             s.Height = 1;
             s.Depth = 8;
             s.Palette = {White, qRgb(0x80, 0x80, 0x80)};
             s.Indices = {1, 2, 1};
             return TPicture::FromBytes(EncodeBmp(s));
         }(), true, Bytes({0, 3, 1, 0, 3, 0, 0xFF, 0xFF, 0x10, 0x84, 1, 0, 1})},
        {"classic 32-bit", MakeBitmap(1, 1, 32, [](int, int) { return White; }), false,
         Bytes({0, 16, 1, 0, 1, 0, 0xFF, 0xFF})},
        {"classic 16-bit", MakeBitmap(1, 1, 16, [](int, int) { return White; }), false,
         Bytes({0, 16, 1, 0, 1, 0, 0xFF, 0xFF})},
    };
    for (const Case& c : cases) {
        TEmitContext context;
        context.IsFT800Project = c.eve;
        TResource r(context);
        r.AddEntry("n", "bmp", "", nullptr);
        // Object gives read-only access, but WriteBitmap has to store the record's size in the
        // entry, which the last check reads back.
        TRObject& object = const_cast<TRObject&>(r.Object(0));
        TByteStream stream;
        r.WriteBitmap(stream, c.picture, object);
        EXPECT_EQ(stream.Data(), c.record) << c.what;
        EXPECT_EQ(object.Entry.Size, quint32(c.record.size())) << c.what;
    }
}

TEST(Resource, JpegPicturesAsStoredOrAsBitmaps)
{
    const QByteArray jpeg = EncodeJpeg(2, 2, std::vector<QRgb>(4, White), 100);
    // Stored as it is, the JPEG starts at 7 with no alignment. Turned into a bitmap it needs an
    // even position, so a pad byte moves it to 8 and the declared offset changes with it. The
    // entry's extension becomes bmp, but the constant keeps the name Photo_JPG.
    for (bool toBmp : {false, true}) {
        TResourceFixture f;
        f.Context.Jpeg2Bmp = toBmp;
        f.Context.Language = TLanguage::Basic;
        f.Context.SourceFileExt = ".kbas";
        f.Pictures[Img1] = {TPicture::FromBytes(jpeg), "D:\\x\\Photo.JPG"};
        auto r = f.Make();
        r->Images.AddImage("D:\\x\\Photo.JPG", Img1);
        TOutputSet out;
        ASSERT_EQ(r->SaveResourceFile("/o/Demo_resources", out), 0) << r->LastError().toStdString();
        const QByteArray res = out.Bytes("/o/Demo_res.RES");
        EXPECT_EQ(r->Object(0).Entry.Extension, toBmp ? "bmp" : "JPG");
        if (toBmp)
            EXPECT_EQ(res.mid(7, 6), Bytes({0, 0, 0x10, 2, 0, 2}));  // pad byte, then the record
        else
            EXPECT_EQ(res.mid(7), jpeg);
        EXPECT_EQ(f.Formats, QStringList{"JPG"});  // the file's extension as it stands
        const QString expectedOffset = toBmp ? "0x00000008" : "0x00000007";
        EXPECT_EQ(out.Bytes("/o/Demo_resources.kbas"),
                  ("module Demo_resources\r\nconst Photo_JPG as longword = " + expectedOffset +
                   "\r\nimplements\r\n\r\nend.\r\n").toLatin1());
    }
}

TEST(Resource, PascalAndBasicDeclarationsLineUp)
{
    for (int language : {2, 3}) {
        TResourceFixture f;
        f.Context.Language = TLanguage(language);
        f.Context.SourceFileExt = language == 2 ? ".kpas" : ".kbas";
        // The first font has 3 bytes, so the second starts at 7 + 3 = 10. Its one-letter name is
        // padded to the 9 characters of Long_Font, ahead of the colon in Pascal and of "as" in
        // Basic.
        f.FontLines[FontA] = {language == 2 ? "const Long_Font : array[3] of byte = (" : "const Long_Font as byte[3] = (", "1,2,3", ")"};
        f.FontLines[FontB] = {language == 2 ? "const F : array[3] of byte = (" : "const F as byte[3] = (", "4", ")"};
        auto r = f.Make();
        r->Fonts.append({"a", FontA});
        r->Fonts.append({"b", FontB});
        TOutputSet out;
        ASSERT_EQ(r->SaveResourceFile("/o/Demo_resources", out), 0);
        const QStringList lines = QString::fromLatin1(out.Bytes("/o/Demo_resources" + f.Context.SourceFileExt)).split("\r\n");
        if (language == 2) {
            EXPECT_EQ(lines[0], "unit Demo_resources;");
            EXPECT_EQ(lines[1], "const Long_Font: dword = 0x00000007;");
            EXPECT_EQ(lines[2], "const F        : dword = 0x0000000A;");
            EXPECT_EQ(lines[3], "implementation");
        } else {
            EXPECT_EQ(lines[0], "module Demo_resources");
            EXPECT_EQ(lines[1], "const Long_Font as longword = 0x00000007");
            EXPECT_EQ(lines[2], "const F         as longword = 0x0000000A");
            EXPECT_EQ(lines[3], "implements");
        }
        // The offsets sit in the module itself; the C output is the one that comes with a header.
        EXPECT_FALSE(out.Contains("/o/Demo_resources.h"));
    }
}

TEST(Resource, LongNamesAreCutInTheDirectory)
{
    TEmitContext context;
    context.FileSystem = true;
    TResource r(context);
    const QString name(250, u'n');
    r.AddEntry(name, "bmpextension", "", nullptr);
    TByteStream stream;
    TREntry& entry = const_cast<TREntry&>(r.Object(0).Entry);
    entry.WriteHeader(stream);
    // The name is cut from 250 to 200 characters and the extension from 12 to 10. The entry length
    // is stored in one byte: 222 fits, while the uncut 12 + 250 + 12 = 274 would not.
    EXPECT_EQ(uchar(stream.Data()[0]), 12 + 200 + 10);
    EXPECT_EQ(stream.Size(), 12 + 200 + 10);
    EXPECT_EQ(uchar(stream.Data()[10]), 200);
}

TEST(Resource, APictureThatCannotBeHadFails)
{
    TResourceFixture f;
    auto r = f.Make();
    // A bitmap is a kind the writer supports, so a missing picture is an error here, unlike the
    // .gif that is passed over without one.
    r->Images.AddImage("a.bmp", Img1);  // no picture in the table
    TOutputSet out;
    EXPECT_EQ(r->SaveResourceFile("/o/Demo_resources", out), 1);
    EXPECT_EQ(out.Count(), 0);
    EXPECT_TRUE(f.Saved.isEmpty());
}

TEST(Resource, CallbackFormsReplaceEachOther)
{
    TResourceFixture f;
    f.FontLines[FontA] = FontCode;
    auto r = f.Make();
    int method = 0;
    // Make has already set the other form of both callbacks. Setting these replaces them, so the
    // fixture's list of saved names stays empty, and the font callback is also given the project
    // language.
    r->SetSavedMethod([&](const QString&) { ++method; });
    r->SetFontCodeMethod([&](TFontObject, QStringList& lines, QString&, TLanguage language) {
        EXPECT_EQ(language, TLanguage::C);
        lines = FontCode;
    });
    r->Fonts.append({"x", FontA});
    TOutputSet out;
    ASSERT_EQ(r->SaveResourceFile("/o/Demo_resources", out), 0);
    EXPECT_EQ(method, 1);
    EXPECT_TRUE(f.Saved.isEmpty());
}

TEST(Resource, ContextFromTheSettingsStore)
{
    TEmitFixture f;
    f.Settings.FLanguage = 2;
    f.Settings.FArchitecture = 3;
    f.Check("Jpeg2BmpCHB", true).Check("FileSystemCHB", false).Check("BinaryRB", true);
    f.Context.ProjectName = "Demo";
    f.Context.OutputFolder = "/p/Demo_Code/korvaPascal/";
    f.Context.SourceFileExt = ".kpas";
    // Architecture 3 is what makes the code far, and the second argument sets the EVE flag. The
    // check boxes supply the switches, BinaryRB being the one that turns on external resources,
    // and the name, folder and extension pass through unchanged.
    const TEmitContext c = EmitContextOf(f.Env, true);
    EXPECT_TRUE(c.IsPascal());
    EXPECT_TRUE(c.FarCode());
    EXPECT_TRUE(c.IsFT800Project);
    EXPECT_TRUE(c.Jpeg2Bmp);
    EXPECT_FALSE(c.FileSystem);
    EXPECT_TRUE(c.ExternalResources);
    EXPECT_EQ(c.ProjectName, "Demo");
    EXPECT_EQ(c.OutputFolder, "/p/Demo_Code/korvaPascal/");
    EXPECT_EQ(c.SourceFileExt, ".kpas");
}
