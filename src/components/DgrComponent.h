/*
 * Declares a component that joins a diagram block, a bag of named values and the component
 * interfaces. A caller gets an interface from QueryKv if the kind's row lists it, and its calls
 * end in a field of the block, in its text cell or in the bag. Names a kind does not store read as
 * zero or empty and ignore writes, which lets one mapping serve kinds with different properties.
 * Several values share the fields of Shadow, so code that changes the shadow changes them as well.
 * Creation takes two steps, the constructor and then InitDefaults; before the second the kind's
 * defaults are not there.
 */
#pragma once
// The screen component on a block: its kind's row, its stored own properties, its property-id set and the
// common mapping of every component interface. A kind whose members differ derives from it and overrides
// them (see ComponentKinds.h).
#include "components/ComponentKinds.h"
#include "components/KvInterfaces.h"
#include "platform/diagram/DiagramControl.h"

#include <QList>

// The stored own properties of a component, in its kind's order.
class TKvPropertyBag {
public:
    // Keeps a pointer to the row, not a copy, so the row must outlive the component and stay at
    // its address.
    explicit TKvPropertyBag(const TComponentKind& kind);
    const TComponentKind& Kind() const { return *FKind; }

    // The way to tell a missing property from one that holds 0 or an empty text, as the getters
    // answer the same for both.
    bool HasProp(QAnyStringView name) const { return FKind->StoredIndex(name) >= 0; }
    // These getters do not check the type: each reads its own part of the value, so a text
    // property read as a number gives 0.
    bool BoolProp(QAnyStringView name) const;
    int64_t IntProp(QAnyStringView name) const;
    double FloatProp(QAnyStringView name) const;
    QString StrProp(QAnyStringView name) const;
    // Colours are kept in the whole-number part as 32 bits. A kind without the property gives
    // colour 0, not a special empty colour.
    TColor ColorProp(QAnyStringView name) const { return static_cast<TColor>(IntProp(name)); }
    // Setting a property the kind does not store does nothing; short strings are cut to 255 characters,
    // bytes and words to their range.
    void SetBoolProp(QAnyStringView name, bool value);
    // The one place where whole numbers are fitted to their type; the setters for Bool and Color
    // end here, and so does SetFloatProp for types other than Double.
    void SetIntProp(QAnyStringView name, int64_t value);
    void SetFloatProp(QAnyStringView name, double value);
    // The limit for short strings counts QString characters, that is UTF-16 units, not encoded
    // bytes.
    void SetStrProp(QAnyStringView name, const QString& value);
    void SetColorProp(QAnyStringView name, TColor value) { SetIntProp(name, static_cast<int64_t>(value)); }

    // WriteBag and ReadBag handle only the kind's own properties; TDgrComponent puts the block's
    // before them.
    void WriteBag(TPropertyWriter& writer) const;
    void ReadBag(TPropertyReader& reader);

    // Belongs to the single component and is not one of the stored properties, so WriteBag does
    // not write it.
    TPropertyIdSet PropertySet;
    // Set by InitDefaults and then asked by IsEve; until that call it is a default context.
    TFactoryContext Context;

private:
    // One value with room for every type. The type in the row decides which member counts, and the
    // other members keep their starting values as long as the matching setter is used.
    struct TValue {
        int64_t Int = 0;
        double Float = 0;
        QString Text;
    };
    const TComponentKind* FKind;
    // Runs parallel to the row's Stored list: FValues[i] belongs to Stored[i].
    QList<TValue> FValues;
};

// Inherits every interface it maps, whether or not a kind uses it, so a C++ cast to an interface
// says nothing about the kind. QueryKv is the call that respects the row.
class TDgrComponent : public TDiagramBlock, public TKvPropertyBag,
                      public IKvBounds, public IKvCircleBounds, public IKvPropertySet, public IKvVisible,
                      public IKvOpacity, public IKvStatic, public IKvEvents, public IKvColors, public IKvPen,
                      public IKvBackColor, public IKvTextProperty, public IKvVerticalText, public IKvCornerRadius,
                      public IKvChecked, public IKvEnabled, public IKvFlat, public IKvValue, public IKvRange,
                      public IKvSize, public IKvPicture, public IKvBlendColor, public IKvTransform,
                      public IKvNoBackground, public IKvTicksVisible, public IKvSecondVisible,
                      public IKvHourMinuteVisible, public IKvTime, public IKvTicks, public IKvNoPointer,
                      public IKvAutoSize, public IKvClear, public IKvColorFormat, public IKvDrawColor {
public:
    // Only sizes the bag. The defaults wait for InitDefaults, which is virtual, and a virtual call
    // from this constructor would not reach the override of a derived class.
    explicit TDgrComponent(const TComponentKind& kind);

    // Sets the defaults of the kind for the context (the constructor's work; called once after creation).
    virtual void InitDefaults(const TFactoryContext& context);
    // Asks the context on each call and caches nothing, so the colour links and GetSystemFont
    // follow whatever it answers at that moment.
    bool IsEve() const { return Context.EveNow(); }

    // The name comes from the row, so components of different kinds that share this C++ class
    // still report their own class names.
    QString ClassName() const override { return Kind().ClassName; }
    void StreamProperties(TPropertyWriter& writer) const override;
    // Must take block and bag in the same order as StreamProperties.
    void ReadProperties(TPropertyReader& reader) override;
    // Returns an address already adjusted for the interface asked for. It points into this
    // component, so it is valid only as long as the component lives.
    void* QueryKv(TKvId id) override;
    // May change the component, which is why it stands apart from the const painting methods
    // below. A kind without a layout step does nothing here.
    void UpdateLayout() override
    {
        if (Kind().Layout)
            Kind().Layout(*this);
    }

    // Painting through the kind's painter.
    void AddOutlinePath(TShapePath& path, QTransform& map) const override;
    // Covers the outlines that add to or replace the path in the unit square; RoundRect and
    // WidgetRect are finished in AddOutlinePath and fall through here.
    void AddPolygonPath(TShapePath& path) const override;
    // A kind without a background skips the inherited shape in each paint pass; its content and
    // text are separate calls and are not affected.
    void DrawShape(TCanvas& canvas, TPaintPass pass) const override;
    void DrawContent(TCanvas& canvas) const override;
    // Uses the kind's text painter when there is one, otherwise the block's own drawing.
    void DrawTextCells(TCanvas& canvas) const override;
    // The pack's own text-cell drawing (for painters that draw the cells with a changed font or rectangle).
    void DrawCellsInherited(TCanvas& canvas) const { TDiagramBlock::DrawTextCells(canvas); }

    // Hides or shows all nine handles.
    void SetHandlesVisible(bool visible);

    // The pixel matrix of picture components (not streamed).
    TPixelMatrix PixelMatrix;

    // --- IKvBounds / IKvCircleBounds
    double GetLeft() override { return Left; }
    double GetTop() override { return Top; }
    double GetWidth() override { return Width; }
    double GetHeight() override { return Height; }
    void SetLeft(double value) override { Left = value; }
    void SetTop(double value) override { Top = value; }
    // Unlike SetLeft and SetTop, width and height can be locked by a quirk of the kind, so a
    // caller should read the size back rather than rely on the value it gave.
    void SetWidth(double value) override;
    void SetHeight(double value) override;
    // Taken from the width only; on a block that is not square the height plays no part.
    double GetRadius() override { return Width / 2; }
    void SetRadius(double value) override;
    // --- IKvPropertySet
    TPropertyIdSet GetPropertySet() override { return PropertySet; }
    // Replaces the whole set; to change one id, get the set, change the copy and set it again.
    void SetPropertySet(const TPropertyIdSet& value) override { PropertySet = value; }
    // --- IKvVisible, IKvOpacity, IKvStatic
    int GetVisible() override { return Shadow.VOffset; }
    // The visible value is a whole number rather than a flag, and it lives in the vertical shadow
    // offset.
    void SetVisible(int value) override { Shadow.VOffset = value; }
    // Opacity is the complement of the block's Transparency in percent: transparency 30 reads as
    // opacity 70.
    int GetOpacity() override { return 100 - Transparency; }
    // Goes through SetTransparency rather than the field, so opacity 70 asks the block for
    // transparency 30.
    void SetOpacity(int value) override { SetTransparency(100 - value); }
    bool GetStatic() override { return BoolProp("Static_"); }
    void SetStatic(bool value) override { SetBoolProp("Static_", value); }
    // --- IKvEvents
    bool GetActive() override;
    // Goes through EnsureTextCell, so the flag has a cell to live in even when the component had
    // no text before.
    void SetActive(bool value) override;
    // The handlers, tones, pitches and sounds are plain texts in the bag. A kind without them
    // answers with an empty text, so callers need no check for the kind.
    QString GetOnUp() override { return StrProp("OnUp"); }
    QString GetOnDown() override { return StrProp("OnDown"); }
    QString GetOnClick() override { return StrProp("OnClick"); }
    QString GetOnPress() override { return StrProp("OnPress"); }
    QString GetToneUp() override { return StrProp("ToneUp"); }
    QString GetToneDown() override { return StrProp("ToneDown"); }
    QString GetToneClick() override { return StrProp("ToneClick"); }
    QString GetTonePress() override { return StrProp("TonePress"); }
    QString GetPitchUp() override { return StrProp("PitchUp"); }
    QString GetPitchDown() override { return StrProp("PitchDown"); }
    QString GetPitchClick() override { return StrProp("PitchClick"); }
    QString GetPitchPress() override { return StrProp("PitchPress"); }
    // Volumes are numbers, unlike the tones and pitches; a kind without the property answers 0.
    int GetVolumeUp() override { return static_cast<int>(IntProp("VolumeUp")); }
    int GetVolumeDown() override { return static_cast<int>(IntProp("VolumeDown")); }
    int GetVolumeClick() override { return static_cast<int>(IntProp("VolumeClick")); }
    int GetVolumePress() override { return static_cast<int>(IntProp("VolumePress")); }
    QString GetSoundUp() override { return StrProp("SoundUp"); }
    QString GetSoundDown() override { return StrProp("SoundDown"); }
    QString GetSoundClick() override { return StrProp("SoundClick"); }
    QString GetSoundPress() override { return StrProp("SoundPress"); }
    void SetToneUp(const QString& v) override { SetStrProp("ToneUp", v); }
    void SetToneDown(const QString& v) override { SetStrProp("ToneDown", v); }
    void SetToneClick(const QString& v) override { SetStrProp("ToneClick", v); }
    void SetTonePress(const QString& v) override { SetStrProp("TonePress", v); }
    void SetPitchUp(const QString& v) override { SetStrProp("PitchUp", v); }
    void SetPitchDown(const QString& v) override { SetStrProp("PitchDown", v); }
    void SetPitchClick(const QString& v) override { SetStrProp("PitchClick", v); }
    void SetPitchPress(const QString& v) override { SetStrProp("PitchPress", v); }
    // The number is fitted to the type the row gives the property: in a Byte property 256 would
    // become 0.
    void SetVolumeUp(int v) override { SetIntProp("VolumeUp", v); }
    void SetVolumeDown(int v) override { SetIntProp("VolumeDown", v); }
    void SetVolumeClick(int v) override { SetIntProp("VolumeClick", v); }
    void SetVolumePress(int v) override { SetIntProp("VolumePress", v); }
    void SetSoundUp(const QString& v) override { SetStrProp("SoundUp", v); }
    void SetSoundDown(const QString& v) override { SetStrProp("SoundDown", v); }
    void SetSoundClick(const QString& v) override { SetStrProp("SoundClick", v); }
    void SetSoundPress(const QString& v) override { SetStrProp("SoundPress", v); }
    void SetOnUp(const QString& v) override { SetStrProp("OnUp", v); }
    void SetOnDown(const QString& v) override { SetStrProp("OnDown", v); }
    void SetOnClick(const QString& v) override { SetStrProp("OnClick", v); }
    void SetOnPress(const QString& v) override { SetStrProp("OnPress", v); }
    // --- IKvColors
    bool GetTransparent() override { return Transparent; }
    // Reads the block's colour directly, so a change made through SetBackColor also shows here for
    // kinds whose background is the block colour.
    TColor GetColor() override { return Color; }
    TColor GetColorTo() override { return ColorProp("ColorTo"); }
    bool GetPressColorEnabled() override;
    TColor GetPressColor() override { return Shadow.Color; }
    // Kept in the bag, apart from the press colour in Shadow. For flagged kinds SetPressColor
    // overwrites it, so set this one after the press colour when the two should differ.
    TColor GetPressColorTo() override { return ColorProp("PressColorTo"); }
    bool GetGradientVisible() override { return Gradient.Visible; }
    TGradientDirection GetGradientDirection() override { return Gradient.Direction; }
    TColor GetGradientStartColor() override { return Gradient.StartColor; }
    TColor GetGradientEndColor() override { return Gradient.EndColor; }
    bool GetGradientBackup() override;
    void SetTransparent(bool value) override { Transparent = value; }
    // Also moves the selected colour, so callers should use it rather than write the Color field.
    void SetColor(TColor value) override;
    void SetColorTo(TColor value) override;
    void SetPressColorEnabled(bool value) override { SetBoolProp("PressColorEnabled", value); }
    void SetPressColor(TColor value) override;
    void SetPressColorTo(TColor value) override { SetColorProp("PressColorTo", value); }
    // The gradient values are those of the block itself. For flagged kinds in an EVE project a
    // later SetColor or SetColorTo overwrites the start or end colour set here.
    void SetGradientVisible(bool value) override { Gradient.Visible = value; }
    void SetGradientDirection(TGradientDirection value) override { Gradient.Direction = value; }
    void SetGradientStartColor(TColor value) override { Gradient.StartColor = value; }
    void SetGradientEndColor(TColor value) override { Gradient.EndColor = value; }
    void SetGradientBackup(bool value) override;
    // --- IKvPen
    int GetPenWidth() override { return Pen.Width; }
    TColor GetPenColor() override { return Pen.Color; }
    // The pen setters change only Pen; SelPen keeps its own width, colour and style.
    void SetPenWidth(int value) override { Pen.Width = value; }
    void SetPenColor(TColor value) override { Pen.Color = value; }
    void SetPenStyle(TPenStyle value) override { Pen.Style = value; }
    // --- IKvBackColor
    TColor GetBackColor() override;
    void SetBackColor(TColor value) override;
    // --- IKvTextProperty
    QString GetText() override;
    // The maximum length shares the horizontal shadow offset, except for kinds that answer a fixed
    // 5.
    int GetMaxLength() override;
    TTextAlignment GetTextAlign() override;
    // The font belongs to the cell that also holds the text. A kind that keeps its text in Caption
    // still has its font here.
    QString GetFontName() override { return EnsureTextCell().Font.Name; }
    TColor GetFontColor() override { return EnsureTextCell().Font.Color; }
    int GetFontSize() override { return EnsureTextCell().Font.Size; }
    // First and last character pass as 8 bits, so a stored value above 255 would lose its upper
    // bits when read.
    uint8_t GetStartChar() override { return static_cast<uint8_t>(IntProp("StartChar")); }
    uint8_t GetEndChar() override { return static_cast<uint8_t>(IntProp("EndChar")); }
    TFontStyles GetFontStyle() override { return EnsureTextCell().Font.Style; }
    // Outside an EVE project the answer is False whatever is stored. SetSystemFont still keeps the
    // value, and it counts again once the context is EVE.
    bool GetSystemFont() override { return IsEve() && BoolProp("SystemFont"); }
    void SetText(const QString& value) override;
    // Accepted for every kind, but where GetMaxLength answers the fixed 5 the value set here never
    // shows there.
    void SetMaxLength(int value) override { Shadow.HOffset = value; }
    // An alignment outside the names in the row is clamped by the bag to the nearest one.
    void SetTextAlign(TTextAlignment value) override;
    void SetFontName(const QString& value) override { EnsureTextCell().Font.Name = value; }
    void SetFontColor(TColor value) override { EnsureTextCell().Font.Color = value; }
    void SetFontSize(int value) override { EnsureTextCell().Font.Size = value; }
    void SetStartChar(uint8_t value) override { SetIntProp("StartChar", value); }
    void SetEndChar(uint8_t value) override { SetIntProp("EndChar", value); }
    void SetFontStyle(TFontStyles value) override { EnsureTextCell().Font.Style |= value; }
    void SetSystemFont(bool value) override { SetBoolProp("SystemFont", value); }
    // --- IKvVerticalText
    bool GetVerticalText() override { return BoolProp("VerticalText"); }
    TTextAlignmentVertical GetTextAlignVertical() override;
    // Besides the flag it rewrites the text, so the text may read differently after the call.
    void SetVerticalText(bool value) override;
    void SetTextAlignVertical(TTextAlignmentVertical value) override;
    // --- IKvCornerRadius
    int GetCornerRadius() override { return static_cast<int>(IntProp("CornerRadius")); }
    void SetCornerRadius(int value) override { SetIntProp("CornerRadius", value); }
    bool GetRounded() override;
    void SetRounded(bool value) override;
    // --- one-value interfaces
    bool GetChecked() override { return BoolProp("Checked"); }
    void SetChecked(bool value) override { SetBoolProp("Checked", value); }
    bool GetEnabled() override { return BoolProp("Enabled"); }
    void SetEnabled(bool value) override { SetBoolProp("Enabled", value); }
    bool GetFlat() override { return BoolProp("Flat"); }
    void SetFlat(bool value) override { SetBoolProp("Flat", value); }
    // Goes through the floating-point side of the bag, which keeps fractions for a Double
    // property.
    double GetValue() override { return FloatProp("Value"); }
    void SetValue(double value) override { SetFloatProp("Value", value); }
    // Passes as 16 bits in both directions; a property stored as Integer with 70000 would read as
    // 4464.
    uint16_t GetRange() override { return static_cast<uint16_t>(IntProp("Range")); }
    void SetRange(uint16_t value) override { SetIntProp("Range", value); }
    uint16_t GetSize() override { return static_cast<uint16_t>(IntProp("Size")); }
    void SetSize(uint16_t value) override { SetIntProp("Size", value); }
    TColor GetBlendColor() override { return ColorProp("BlendColor"); }
    void SetBlendColor(TColor value) override { SetColorProp("BlendColor", value); }
    // The stored name is NoBG. It is separate from the painter's Background flag, which belongs to
    // the kind and is the one DrawShape asks.
    bool GetNoBackground() override { return BoolProp("NoBG"); }
    void SetNoBackground(bool value) override { SetBoolProp("NoBG", value); }
    bool GetTicksVisible() override { return BoolProp("TicksVisible"); }
    void SetTicksVisible(bool value) override { SetBoolProp("TicksVisible", value); }
    bool GetSecondVisible() override { return BoolProp("SecondVisible"); }
    void SetSecondVisible(bool value) override { SetBoolProp("SecondVisible", value); }
    bool GetHourMinuteVisible() override { return BoolProp("HourMinuteVisible"); }
    void SetHourMinuteVisible(bool value) override { SetBoolProp("HourMinuteVisible", value); }
    // The stored name is NoPTR; names passed to the bag must match those in the row except for
    // case.
    bool GetNoPointer() override { return BoolProp("NoPTR"); }
    void SetNoPointer(bool value) override { SetBoolProp("NoPTR", value); }
    bool GetAutoSize() override { return BoolProp("AutoSize"); }
    void SetAutoSize(bool value) override { SetBoolProp("AutoSize", value); }
    bool GetClear() override { return BoolProp("Clear"); }
    void SetClear(bool value) override { SetBoolProp("Clear", value); }
    int GetColorFormat() override { return static_cast<int>(IntProp("ColorFormat")); }
    void SetColorFormat(int value) override { SetIntProp("ColorFormat", value); }
    TColor GetDrawColor() override { return ColorProp("DrawColor"); }
    void SetDrawColor(TColor value) override { SetColorProp("DrawColor", value); }
    // --- IKvTime, IKvTicks
    uint8_t GetHour() override { return static_cast<uint8_t>(IntProp("hh")); }
    uint8_t GetMinute() override { return static_cast<uint8_t>(IntProp("mm")); }
    uint8_t GetSecond() override { return static_cast<uint8_t>(IntProp("ss")); }
    uint8_t GetMillisecond() override { return static_cast<uint8_t>(IntProp("ms")); }
    void SetHour(uint8_t v) override { SetIntProp("hh", v); }
    void SetMinute(uint8_t v) override { SetIntProp("mm", v); }
    void SetSecond(uint8_t v) override { SetIntProp("ss", v); }
    void SetMillisecond(uint8_t v) override { SetIntProp("ms", v); }
    uint8_t GetMinorTick() override { return static_cast<uint8_t>(IntProp("MinorTick")); }
    uint8_t GetMajorTick() override { return static_cast<uint8_t>(IntProp("MajorTick")); }
    void SetMinorTick(uint8_t v) override { SetIntProp("MinorTick", v); }
    void SetMajorTick(uint8_t v) override { SetIntProp("MajorTick", v); }
    // --- IKvTransform
    int GetAngle() override;
    double GetScaleX() override;
    double GetScaleY() override;
    int GetRotationCenterLeft() override { return static_cast<int>(IntProp("RotationCenterLeft")); }
    int GetRotationCenterTop() override { return static_cast<int>(IntProp("RotationCenterTop")); }
    // Replaces the angle with a whole number, so setting back what GetAngle returned drops any
    // fraction the block had.
    void SetAngle(int value) override { Angle = value; }
    // Without an original size (0) the scale reads 1 and setting it keeps the size.
    void SetScaleX(double value) override;
    // Works like SetScaleX on the height. The two are independent, so keeping the proportions
    // takes both calls with the same value.
    void SetScaleY(double value) override;
    void SetRotationCenterLeft(int value) override { SetIntProp("RotationCenterLeft", value); }
    void SetRotationCenterTop(int value) override { SetIntProp("RotationCenterTop", value); }
    // --- IKvPicture
    QString GetPicturePath() override { return StrProp("PicturePath"); }
    QString GetPictureName() override { return StrProp("PictureName"); }
    // The picture ratio is kept in the shadow's transparency and has nothing to do with
    // GetOpacity, which uses the block's own Transparency.
    int GetPictureRatio() override { return Shadow.Transparency; }
    int GetOriginalWidth() override { return static_cast<int>(IntProp("OriginalWidth")); }
    int GetOriginalHeight() override { return static_cast<int>(IntProp("OriginalHeight")); }
    // Measured on the image that is displayed, not read from the stored PictureWidth.
    int GetPictureWidth() override;
    int GetPictureHeight() override;
    // Hands out the component's own matrix, not a copy: changes made through the pointer take
    // effect here, and the pointer must not outlive the component.
    TPixelMatrix* GetPixelMatrix() override { return &PixelMatrix; }
    QImage GetGraphic() override { return DisplayImage(); }
    TPictureData GetPicture() override { return Picture; }
    void SetPicturePath(const QString& value) override { SetStrProp("PicturePath", value); }
    void SetPictureName(const QString& value) override { SetStrProp("PictureName", value); }
    void SetPictureRatio(int value) override { Shadow.Transparency = value; }
    bool LoadPictureFromFile(const QString& fileName) override;
    // Changes the base of the scale but not the size: with a width of 100, going from an original
    // of 100 to 200 turns the scale from 1 into 0.5.
    void SetOriginalWidth(int value) override { SetIntProp("OriginalWidth", value); }
    void SetOriginalHeight(int value) override { SetIntProp("OriginalHeight", value); }
    // Only stores the number in the bag; it neither resizes the image nor changes what
    // GetPictureWidth answers.
    void SetPictureWidth(int value) override { SetIntProp("PictureWidth", value); }
    void SetPictureHeight(int value) override { SetIntProp("PictureHeight", value); }
    // Writes the same field as SetPictureRatio, so the last call of either wins.
    void SetRatio(int value) override { Shadow.Transparency = value; }
    void ClearPixelMatrix() override;
    void SetPixel(int x, int y, uint8_t value) override;
    // Replaces the picture data alone; path, name, original size and pixel matrix stay as they
    // were and have to be set by the caller.
    void SetPicture(const TPictureData& value) override { Picture = value; }
};

// The defaults every kind starts from (the kind's own row follows, see KindDefaults.h).
namespace KindDefaults {
// The inherited constructor of the kind's base block (shape, pen, colours of the pack's class).
void BaseBlock(TDgrComponent& c);
} // namespace KindDefaults
