#pragma once
// The graphics-RAM layout of each screen: the pictures of constant images and the fonts of constant text
// objects get fixed addresses from 0; the fonts get their bitmap handles; everything else is placed by the
// run time behind the screen's DynResStart.
#include "emit/ObjectKindSet.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <functional>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TDiagramControl;
struct TEmitContext;
struct TScreenSnapshot;

struct TFT800GRamInfoItem {
    TDiagramControl* FObject = nullptr;
    quint32 FAddress = 0;
    quint32 FSize = 0;
    bool IsFont = false;
    quint32 FHandle = 0; // fonts: 1..14, 0 when no handle is free
    QString Key;         // the picture path or the font identifier placed
};
using TFontFT800GRamInfoItem = TFT800GRamInfoItem;

class TFT800GRamInfoList {
public:
    // fontLines: the generator's FFonts ("object,identifier" once the fonts are generated) with their text
    // objects; charRange: a text object's character range as the generation uses it; customFont: whether a text
    // object's font is a custom one (not a ROM font).
    TFT800GRamInfoList(const QStringList& fontLines, const std::vector<TDiagramControl*>& fontObjects,
                       const TEmitContext& context, std::function<QPair<int, int>(TDiagramControl*)> charRange,
                       std::function<bool(TDiagramControl*)> customFont);

    // Lays out one screen; returns its DynResStart. Throws TGenerationError for a picture that cannot be had.
    quint32 BuildScreenGramLayout(const TScreenSnapshot& screen, TObjectKindSet kinds);
    void AddStaticImage(TDiagramControl* component);
    void AddFont(TDiagramControl* component, int kind);
    bool CheckImagePlaced(const QString& path);
    bool CheckFontPlaced(const QString& key);
    QString FontKey(TDiagramControl* component) const;
    quint32 FontGramSize(TDiagramControl* component) const;
    static quint32 FontGramSize(const QString& identifier, int firstChar, int lastChar);
    const TFT800GRamInfoItem* FindByObject(TDiagramControl* component) const;
    const TFT800GRamInfoItem* FindFontByObject(TDiagramControl* component) const;
    bool NoFontsPlaced() const { return FPlacedFonts.isEmpty(); }
    // The bytes a picture takes; throws TGenerationError naming the picture and the component.
    quint64 PictureGramSize(TDiagramControl* component) const;

    const std::vector<TFT800GRamInfoItem>& Items() const { return FItems; }
    // Fonts of the latest screen that got no handle.
    int FontsWithoutHandle = 0;

private:
    quint32 Place(const QString& key, bool placedBefore, bool isFont);

    std::vector<TFT800GRamInfoItem> FItems;
    QHash<TDiagramControl*, int> FFirstItem;
    int FScreenFirstItem = 0;
    int FPlacedCount = 0;
    QStringList FPlacedPictures; // lower case
    QStringList FPlacedFonts;    // lower case, order of first meeting
    quint64 FTotalSize = 0;
    QHash<TDiagramControl*, QString> FKeys;
    QHash<QString, quint32> FWidest; // widest size per font identifier (lower case), computed once
    QHash<TDiagramControl*, quint32> FOwnSize;   // each text object's own font size
    QSet<TDiagramControl*> FCustomFontUsers;     // text objects with a custom (not ROM) font
    const TEmitContext& FContext;
    std::function<QPair<int, int>(TDiagramControl*)> FCharRange;
    std::function<bool(TDiagramControl*)> FCustomFont;
};
