/*
 * Works out where the constant pictures and custom fonts of a screen lie in graphics RAM and which
 * bitmap handle a font gets. The constructor reads size and key of the text objects once;
 * BuildScreenGramLayout then runs per screen, starting again at address 0 but adding to one item
 * list for the whole project. Lookups by object read that list through an index of first items.
 * PrepareResources drives it all and writes the resources first, because the conversion puts the
 * glyph size into the font names.
 */
#include "gen_eve/GramLayout.h"

#include "gen_eve/CodeGeneratorAbstract.h"

#include "components/FactoryContext.h"
#include "components/KvInterfaces.h"
#include "emit/ComponentKindsOfObjects.h"
#include "emit/EmitContext.h"
#include "emit/ObjectKinds.h"
#include "emit/PictureCode.h"
#include "emit/PictureComponents.h"
#include "emit/ProjectSnapshot.h"
#include "platform/diagram/DiagramControl.h"
#include "project/MyScreen.h"

#include <algorithm>

// The two lists must run in parallel, line i belonging to object i; surplus entries of the longer
// one are ignored.
TFT800GRamInfoList::TFT800GRamInfoList(const QStringList& fontLines, const std::vector<TDiagramControl*>& fontObjects,
                                       const TEmitContext& context,
                                       std::function<QPair<int, int>(TDiagramControl*)> charRange,
                                       std::function<bool(TDiagramControl*)> customFont)
    : FContext(context), FCharRange(std::move(charRange)), FCustomFont(std::move(customFont))
{
    FItems.reserve(size_t(fontLines.size()));
    // Each text object's key, own size and font kind are read once: the layout of every screen looks them up.
    for (int i = 0; i < fontLines.size() && size_t(i) < fontObjects.size(); ++i) {
        TDiagramControl* c = fontObjects[size_t(i)];
        // Everything after the first comma is the key: "Label1,Tahoma11x13_Regular" gives
        // "Tahoma11x13_Regular".
        const QString key = fontLines[i].section(u',', 1).trimmed();
        const QPair<int, int> range = FCharRange(c);
        const quint32 size = FontGramSize(key, range.first, range.second);
        FKeys.insert(c, key);
        FOwnSize.insert(c, size);
        if (FCustomFont(c))
            FCustomFontUsers.insert(c);
        // Keeps the largest size among the objects sharing a font, since one block in RAM serves
        // them all and a user's own range may be narrower than the merged one.
        quint32& widest = FWidest[key.toLower()];
        widest = std::max(widest, size);
    }
}

QString TFT800GRamInfoList::FontKey(TDiagramControl* component) const { return FKeys.value(component); }

// Reads the glyph size from the last two numbers of the identifier, scanning backwards past the
// style. Tahoma11x13_Regular with characters 32 to 126 has height 13 and width 11, so 2 bytes per
// row: 2 * 13 * 95 + 152 = 2622. Without digits the result is just 152, and a reversed range
// counts as no characters.
quint32 TFT800GRamInfoList::FontGramSize(const QString& identifier, int firstChar, int lastChar)
{
    int i = int(identifier.size()) - 1;
    while (i >= 0 && !identifier[i].isDigit())
        --i;
    auto number = [&identifier, &i] {
        int end = i + 1;
        while (i >= 0 && identifier[i].isDigit())
            --i;
        return identifier.mid(i + 1, end - i - 1).toInt();
    };
    const int height = number();
    --i; // the separating character
    const int width = i >= 0 ? number() : 0;
    const quint32 bytesPerRow = quint32((width + 7) / 8);
    const int chars = std::max(0, lastChar - firstChar + 1);
    return bytesPerRow * quint32(height) * quint32(chars) + 152;
}

quint32 TFT800GRamInfoList::FontGramSize(TDiagramControl* component) const
{
    if (FOwnSize.contains(component))
        return FOwnSize.value(component);
    const QPair<int, int> range = FCharRange(component);
    return FontGramSize(FontKey(component), range.first, range.second);
}

// Asks and records in one step: the first call for a path returns false and marks it, so it must
// be called once per item placed. CheckFontPlaced works the same way.
bool TFT800GRamInfoList::CheckImagePlaced(const QString& path)
{
    const QString key = path.toLower();
    if (FPlacedPictures.contains(key))
        return true;
    FPlacedPictures << key;
    return false;
}

bool TFT800GRamInfoList::CheckFontPlaced(const QString& key)
{
    const QString k = key.toLower();
    if (FPlacedFonts.contains(k))
        return true;
    FPlacedFonts << k;
    return false;
}

// Size of the picture in graphics RAM. Files other than BMP count with their original bytes; a BMP
// counts by pixels and depth, so 480 x 272 takes 261120 bytes at depth 16, 24 or 32, 130560 at
// depth 8 and 65280 at depth 4. Throws when the picture is missing or unreadable.
quint64 TFT800GRamInfoList::PictureGramSize(TDiagramControl* component) const
{
    IKvPicture* p = Kv<IKvPicture>(component);
    const QString path = p ? p->GetPicturePath() : QString();
    const TPicture picture = PictureOfComponent(component);
    if (!p || picture.IsNull())
        throw TGenerationError(QStringLiteral("The picture \"%1\" of \"%2\" is missing or cannot be read.")
                                   .arg(path, component->Name));
    if (path.section(u'.', -1).compare(QLatin1String("BMP"), Qt::CaseInsensitive) != 0)
        return quint64(picture.OriginalBytes().size());
    quint64 size = quint64(std::max(0, p->GetOriginalWidth())) * quint64(std::max(0, p->GetOriginalHeight()));
    int depth = picture.Depth();
    ReadBitmapPalette(FContext, picture, depth, nullptr);
    switch (depth) {
    case 1: return size / 8;
    case 4: return size / 2;
    case 15:
    case 16:
    case 24:
    case 32: return size * 2;
    default: return size;
    }
}

// A key seen before on this screen reuses its address; a new one goes to the end of the data so
// far, rounded up to a multiple of 4 (10 becomes 12, 12 stays).
quint32 TFT800GRamInfoList::Place(const QString& key, bool placedBefore, bool isFont)
{
    quint64 address = 0;
    if (placedBefore) {
        // Stops at the first item of the current screen, because addresses of earlier screens mean
        // nothing here. The IsFont test keeps a picture and a font with equal keys apart.
        for (int i = int(FItems.size()) - 1; i >= FScreenFirstItem; --i)
            if (FItems[size_t(i)].IsFont == isFont && FItems[size_t(i)].Key.compare(key, Qt::CaseInsensitive) == 0) {
                address = FItems[size_t(i)].FAddress;
                break;
            }
    } else if (FPlacedCount > 0) {
        address = FTotalSize;
    }
    return quint32((address + 3) / 4 * 4);
}

void TFT800GRamInfoList::AddStaticImage(TDiagramControl* component)
{
    TFT800GRamInfoItem item;
    item.FObject = component;
    IKvPicture* p = Kv<IKvPicture>(component);
    item.Key = p ? p->GetPicturePath() : QString();
    const quint64 size = PictureGramSize(component);
    item.FSize = quint32(std::min<quint64>(size, 0xFFFFFFFFu));
    item.FAddress = Place(item.Key, CheckImagePlaced(item.Key), false);
    // A maximum rather than a sum: a repeated picture ends at or below the current total and must
    // not add to it. The 64-bit total does not wrap even where the item's size was clamped.
    FTotalSize = std::max(FTotalSize, quint64(item.FAddress) + size);
    FFirstItem.insert(component, int(FItems.size()));
    FItems.push_back(item);
    ++FPlacedCount;
}

void TFT800GRamInfoList::AddFont(TDiagramControl* component, int kind)
{
    TFT800GRamInfoItem item;
    item.FObject = component;
    item.IsFont = true;
    item.Key = FontKey(component);
    item.FSize = std::max(FontGramSize(component), FWidest.value(item.Key.toLower()));
    const bool placedBefore = CheckFontPlaced(item.Key);
    // Fonts of kinds that are not constant get an item and a handle but no address here, and they
    // do not count in the total.
    if (IsConstKind(kind)) {
        item.FAddress = Place(item.Key, placedBefore, true);
        FTotalSize = std::max(FTotalSize, quint64(item.FAddress) + item.FSize);
    }
    // Handles follow the order of first use on the screen, 1 to 14; a fifteenth font has position
    // 14 and gets 0. CheckFontPlaced has already recorded the key, so it is found here.
    const int position = int(FPlacedFonts.indexOf(item.Key.toLower()));
    item.FHandle = position + 1 > 14 ? 0 : quint32(position + 1);
    if (item.FHandle == 0)
        ++FontsWithoutHandle;
    if (!FFirstItem.contains(component))
        FFirstItem.insert(component, int(FItems.size()));
    FItems.push_back(item);
    ++FPlacedCount;
}

// Lays out one screen and returns the end of its constant data, where PrepareResources lets the
// dynamic resources start. The per-screen state is reset, but FItems keeps the items of earlier
// screens so that their objects can still be looked up.
quint32 TFT800GRamInfoList::BuildScreenGramLayout(const TScreenSnapshot& screen, TObjectKindSet kinds)
{
    FTotalSize = 0;
    FPlacedPictures.clear();
    FPlacedCount = 0;
    FScreenFirstItem = int(FItems.size());
    FontsWithoutHandle = 0;
    for (const TControlSnapshot& c : screen.Controls)
        if (c.Control && c.ClassName == QLatin1String("TDgrImage") && IsStaticObject(c.Control))
            AddStaticImage(c.Control);
    FPlacedFonts.clear();
    // Constant kinds go first. If a dynamic object came first, it would mark the font as placed
    // and a constant object sharing it would take over an item that was given no address.
    for (bool constantPass : {true, false})
        for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind) {
            if (!kinds.Contains(kind) || IsConstKind(kind) != constantPass)
                continue;
            for (const TControlSnapshot& c : screen.Controls)
                if (!c.Group && c.Kind == kind && FCustomFontUsers.contains(c.Control))
                    AddFont(c.Control, kind);
        }
    return quint32(std::min<quint64>(FTotalSize, 0xFFFFFFFFu));
}

// The pointer leads into a growing vector, so it is good only until the next screen is laid out.
// Returns null for an object without an item.
const TFT800GRamInfoItem* TFT800GRamInfoList::FindByObject(TDiagramControl* component) const
{
    const int at = FFirstItem.value(component, -1);
    return at < 0 ? nullptr : &FItems[size_t(at)];
}

const TFT800GRamInfoItem* TFT800GRamInfoList::FindFontByObject(TDiagramControl* component) const
{
    const TFT800GRamInfoItem* item = FindByObject(component);
    return item && item->IsFont ? item : nullptr;
}

// Order matters: images are collected, then the resources are written, which fills FFonts,
// FFontObjects and FRomFontUsers, and only then can the layout read them.
void TCodeGeneratorAbstract::PrepareResources()
{
    CollectImages(*FImages);
    if (FExternalResources)
        WriteResourcesBinary();
    else
        WriteResourcesSource();

    // The graphics-RAM layout of every screen.
    FEmitContext = std::make_unique<TEmitContext>(EmitContextOf(Env, true));
    FGRamLayout = std::make_unique<TFT800GRamInfoList>(
        FFonts, FFontObjects, *FEmitContext, [this](TDiagramControl* c) { return CharRange(c); },
        [this](TDiagramControl* c) { return !FRomFontUsers.contains(c); });
    const TObjectKindSet kinds = UsedResourceKinds(Env, EmitFactoryContext(Env));
    // Kinds 18 and 19 have 1048576 bytes, the others 262144. Exceeding this only adds a warning;
    // generation goes on.
    const quint64 gram = FControllerKind == 18 || FControllerKind == 19 ? 1024 * 1024 : 256 * 1024;
    FNoCustomFonts = true;
    DynResStart.clear();
    for (const TScreenSnapshot& s : FSnapshot.Screens) {
        const quint32 start = FGRamLayout->BuildScreenGramLayout(s, kinds);
        DynResStart.push_back(start);
        FNoCustomFonts = FNoCustomFonts && FGRamLayout->NoFontsPlaced();
        if (start > gram)
            Warnings << QStringLiteral("The constant pictures and fonts of screen \"%1\" take %2 bytes of graphics "
                                       "RAM; the controller has %3.")
                            .arg(s.Name)
                            .arg(start)
                            .arg(gram);
        if (FGRamLayout->FontsWithoutHandle > 0)
            Warnings << QStringLiteral("Screen \"%1\" uses more than 14 custom fonts; %2 of them get no bitmap handle "
                                       "and are drawn wrongly.")
                            .arg(s.Name)
                            .arg(FGRamLayout->FontsWithoutHandle);
        // The start address is stored on the project's screen only after the files are written;
        // the step copies it, since the loop variable is gone by then.
        if (TMyScreen* screen = s.Screen)
            WriteBack.push_back([screen, start] { screen->DynResStart = start; });
    }
}
