#pragma once
// Controls of a diagram: blocks, lines and group blocks. Plain data with public fields (the diagram's
// restrictions limit what the mouse does, never what code sets); virtual operations for painting and
// streaming that component classes override.
//
// Block painting order: the diagram's draw-block hook (when it paints the block, DrawContent is skipped), then
// DrawContent (shadow, background through DrawShape, picture, outline through DrawShape), then DrawTextCells.
// Outlines are built by AddOutlinePath -> AddRoundRectPath (block shape) -> AddPolygonPath, in the block's unit
// square 0..100 that UnitMap() maps onto the block rectangle and rotation. Painting never changes the model.
#include "platform/diagram/Canvas.h"
#include "platform/diagram/ComponentText.h"
#include "platform/diagram/DiagramTypes.h"

#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <memory>

class TDiagram;

// A text cell's frame placed in the text rectangle it is a percentage of.
QRectF TextCellRect(const TTextCell& cell, const QRectF& area);

class TDiagramControl {
public:
    virtual ~TDiagramControl() = default;

    // The stored class name ("TDgrBox", "TDiagramBlock", ...).
    virtual QString ClassName() const = 0;
    virtual bool IsLine() const { return false; }
    virtual bool IsGroup() const { return false; }

    // Streaming: properties in their stored order; reading skips unknown names and reports bad values.
    virtual void StreamProperties(TPropertyWriter& writer) const;
    virtual void ReadProperties(TPropertyReader& reader);
    // The stored properties appended to a list.
    void WriteProperties(TPropertyList& list) const;

    virtual void Paint(TCanvas& canvas) const = 0;
    // Computes values that depend on layout (fitted sizes and the like) before painting and saving; sends no
    // change notification. Painting itself never changes the model.
    virtual void UpdateLayout() {}
    // Bounding rectangle in display pixels (unrotated).
    virtual QRectF BoundsRect() const = 0;
    virtual void MoveBy(double dx, double dy) = 0;

    TDiagram* Diagram() const { return FDiagram; }

    QString Name;
    int Tag = 0;
    int LayerNumber = 0;
    QString LayerName;
    bool Visible = true;            // the control is shown (the pack's own flag, not a component's Visible)
    TRestrictions Restrictions = 0;
    QString Hint;
    bool ShowHint = false;
    TPen Pen;
    TPen SelPen;
    int Transparency = 0;           // 0..100
    QList<TTextCell> TextCells;

    // The first text cell, created when there is none.
    TTextCell& EnsureTextCell();
    void SetTransparency(int value);

private:
    friend class TDiagram;
    TDiagram* FDiagram = nullptr;
    uint64_t FSerial = 0; // given by the diagram that holds the control, never used again for another
};

enum class TPaintPass : uint8_t { Background, Outline };

class TDiagramBlock : public TDiagramControl {
public:
    TDiagramBlock();
    QString ClassName() const override { return QStringLiteral("TDiagramBlock"); }
    void StreamProperties(TPropertyWriter& writer) const override;
    void ReadProperties(TPropertyReader& reader) override;
    void Paint(TCanvas& canvas) const override;
    QRectF BoundsRect() const override { return QRectF(Left, Top, Width, Height); }
    void MoveBy(double dx, double dy) override
    {
        Left += dx;
        Top += dy;
    }

    // Maps the unit square (0..100 on both axes) onto the block rectangle, rotated by Angle around the
    // rotation centre.
    QTransform UnitMap() const;
    // Maps block-local pixels (0..Width, 0..Height) onto the display, with the same rotation.
    QTransform LocalMap() const;

    // --- painting operations that classes override (see the file comment)
    virtual void DrawContent(TCanvas& canvas) const;
    virtual void DrawShape(TCanvas& canvas, TPaintPass pass) const;
    virtual void DrawTextCells(TCanvas& canvas) const;
    // Fills path with the outline; map is set to the transform of the path's coordinates (UnitMap by default).
    virtual void AddOutlinePath(TShapePath& path, QTransform& map) const;
    virtual void AddRoundRectPath(TShapePath& path) const;
    virtual void AddPolygonPath(TShapePath& path) const;
    // Rectangle in which the text cells are laid out (display pixels, unrotated).
    virtual QRectF GetTextRect() const { return BoundsRect(); }
    // The picture as an image for display (decoded from the kept bytes; empty when none or undecodable).
    virtual QImage DisplayImage() const;

    TCanvasBrush FillBrush() const;
    TCanvasPen OutlinePen() const;

    double Left = 0, Top = 0, Width = 50, Height = 50;
    double MinWidth = 2, MinHeight = 2;
    double Angle = 0;                // degrees clockwise
    double RotationStep = 0;
    double RotationCenterX = 50;     // percent of the block
    double RotationCenterY = 50;
    TBlockShape Shape = TBlockShape::bsRectangle;
    TColor Color = clWhite;
    TColor SelColor = clWhite;
    TBrush Brush;
    TBrush SelBrush;
    bool Transparent = false;
    TShadow Shadow;
    TGradient Gradient;
    TPictureData Picture;
    TFontSpec Font;
    bool DiagramFont = true;         // the block uses the diagram's font
    std::array<THandle, BlockHandleCount> Handles;
};

class TDiagramLine : public TDiagramControl {
public:
    TDiagramLine();
    QString ClassName() const override { return QStringLiteral("TDiagramLine"); }
    bool IsLine() const override { return true; }
    void StreamProperties(TPropertyWriter& writer) const override;
    void ReadProperties(TPropertyReader& reader) override;
    void Paint(TCanvas& canvas) const override;
    QRectF BoundsRect() const override;
    void MoveBy(double dx, double dy) override;

    // The line's points; the first two are its end points (handles 0 and 1).
    QList<QPointF> Points;
};

// A group block: holds its members by name (never by pointer, so undo and paste can rebuild them).
class TGroupBlock : public TDiagramBlock {
public:
    TGroupBlock();
    QString ClassName() const override { return QStringLiteral("TGroupBlock"); }
    bool IsGroup() const override { return true; }
    void StreamProperties(TPropertyWriter& writer) const override;
    void ReadProperties(TPropertyReader& reader) override;
    void Paint(TCanvas&) const override {}
    QStringList Members;
};

// Stream names of the enumerations (shared with component code).
const QStringList& RestrictionNames();
const QStringList& GradientDirectionNames();
const QStringList& PenStyleNames();
const QStringList& BrushStyleNames();
const QStringList& FontStyleNames();
const QStringList& BlockShapeNames();
const QStringList& PictureFormatNames();
QStringList RestrictionsToNames(TRestrictions set);
TRestrictions NamesToRestrictions(const QStringList& names, bool* ok = nullptr);

// Font and pen helpers for streaming nested records ("Font.Name", "Pen.Color", ...).
void WriteFont(TPropertyWriter& writer, const char* prefix, const TFontSpec& font);
// Out-of-range sizes and widths are brought into range and noted for the user under where (a control's name).
void ReadFont(TPropertyReader& reader, const char* prefix, TFontSpec& font, const QString& where = QString());
void WritePen(TPropertyWriter& writer, const char* prefix, const TPen& pen);
void ReadPen(TPropertyReader& reader, const char* prefix, TPen& pen, const QString& where = QString());

// Mouse editing rules (the restrictions limit only what the mouse does): the rectangle a mouse resize may give
// a block. crNoResize keeps the block's rectangle; crKeepRatio keeps width / height (the height follows the
// width); the minimum size holds.
QRectF ConstrainMouseResize(const TDiagramBlock& block, const QRectF& proposed);
bool CanRotateByMouse(const TDiagramControl& control);
bool CanLinkByMouse(const TDiagramControl& control);
