#pragma once
// The component interfaces: small groups of values through which every other part of the program reads and
// writes a screen component without knowing its class. Ask a control for one with Kv<IKvColors>(control): the
// answer is a non-owning pointer or null when the component does not have it (the diagram owns components;
// never keep an interface across undo, redo, paste or loading, which rebuild the controls).
#include "components/PropertyIdSet.h"
#include "platform/diagram/DiagramTypes.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>

class TDiagramControl;

// Identifiers of the 33 interfaces (index into a component kind's interface set).
enum class TKvId : uint8_t {
    Bounds, CircleBounds, PropertySet, Visible, Opacity, Static, Events, Colors, Pen, BackColor, TextProperty,
    VerticalText, CornerRadius, Checked, Enabled, Flat, Value, Range, Size, Picture, BlendColor, Transform,
    NoBackground, TicksVisible, SecondVisible, HourMinuteVisible, Time, Ticks, NoPointer, AutoSize, Clear,
    ColorFormat, DrawColor,
    Count
};
using TKvSet = uint64_t;
constexpr TKvSet KvBit(TKvId id) { return TKvSet(1) << static_cast<unsigned>(id); }

// Text alignment of the text components (stored values 0..7) and the vertical alignment (0..3).
enum class TTextAlignment : uint8_t {
    _taLeft, _taCenter, _taRight, _taNoAlignmentObject, _taCenterX, _taCenterY, _taRightX, _taNone
};
enum class TTextAlignmentVertical : uint8_t { _tavTop, _tavMiddle, _tavBottom, _tavNone };

// A two-dimensional byte matrix indexed first by x, then by y.
struct TPixelMatrix {
    int Width = 0;
    int Height = 0;
    QByteArray Cells; // x * Height + y
    bool Has(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    uint8_t At(int x, int y) const { return Has(x, y) ? static_cast<uint8_t>(Cells[x * Height + y]) : 0; }
    void Resize(int width, int height);
};

// Root of every interface: asking any interface for another answers for the whole component.
class IKvUnknown {
public:
    virtual void* QueryKv(TKvId id) = 0;

protected:
    ~IKvUnknown() = default;
};

#define KV_INTERFACE(Name, IdValue, GuidText)                                                                  \
    class Name : public virtual IKvUnknown {                                                                   \
    public:                                                                                                    \
        static constexpr TKvId Id = TKvId::IdValue;                                                            \
        static constexpr const char* Guid = GuidText;                                                          \
                                                                                                               \
    protected:                                                                                                 \
        ~Name() = default;                                                                                     \
                                                                                                               \
    public:

KV_INTERFACE(IKvBounds, Bounds, "{D2140E7C-3C1F-4A3E-A0D1-A19F45B8D098}")
    virtual double GetLeft() = 0;
    virtual double GetTop() = 0;
    virtual double GetWidth() = 0;
    virtual double GetHeight() = 0;
    virtual void SetLeft(double value) = 0;
    virtual void SetTop(double value) = 0;
    virtual void SetWidth(double value) = 0;
    virtual void SetHeight(double value) = 0;
};

KV_INTERFACE(IKvCircleBounds, CircleBounds, "{0266D773-DB56-447D-AF4B-8067CCE02767}")
    virtual double GetLeft() = 0;
    virtual double GetTop() = 0;
    virtual double GetRadius() = 0;
    virtual void SetRadius(double value) = 0;
    virtual void SetLeft(double value) = 0;
    virtual void SetTop(double value) = 0;
};

KV_INTERFACE(IKvPropertySet, PropertySet, "{22FC2F18-F55E-45A3-9677-F363E7958226}")
    virtual TPropertyIdSet GetPropertySet() = 0;
    virtual void SetPropertySet(const TPropertyIdSet& value) = 0;
};

KV_INTERFACE(IKvVisible, Visible, "{6D40A642-91F1-4626-8D10-C921A56A7CA0}")
    virtual int GetVisible() = 0;
    virtual void SetVisible(int value) = 0;
};

KV_INTERFACE(IKvOpacity, Opacity, "{C1DC6A72-57F9-4D6C-B3D0-E5855085BA62}")
    virtual int GetOpacity() = 0;
    virtual void SetOpacity(int value) = 0;
};

KV_INTERFACE(IKvStatic, Static, "{6D5426AE-F438-438A-9258-B5923701BB7A}")
    virtual bool GetStatic() = 0;
    virtual void SetStatic(bool value) = 0;
};

KV_INTERFACE(IKvEvents, Events, "{60F1D729-FB0C-4C2F-9788-D340F49E45AB}")
    virtual bool GetActive() = 0;
    virtual QString GetOnUp() = 0;
    virtual QString GetOnDown() = 0;
    virtual QString GetOnClick() = 0;
    virtual QString GetOnPress() = 0;
    virtual QString GetToneUp() = 0;
    virtual QString GetToneDown() = 0;
    virtual QString GetToneClick() = 0;
    virtual QString GetTonePress() = 0;
    virtual QString GetPitchUp() = 0;
    virtual QString GetPitchDown() = 0;
    virtual QString GetPitchClick() = 0;
    virtual QString GetPitchPress() = 0;
    virtual int GetVolumeUp() = 0;
    virtual int GetVolumeDown() = 0;
    virtual int GetVolumeClick() = 0;
    virtual int GetVolumePress() = 0;
    virtual QString GetSoundUp() = 0;
    virtual QString GetSoundDown() = 0;
    virtual QString GetSoundClick() = 0;
    virtual QString GetSoundPress() = 0;
    virtual void SetToneUp(const QString& value) = 0;
    virtual void SetToneDown(const QString& value) = 0;
    virtual void SetToneClick(const QString& value) = 0;
    virtual void SetTonePress(const QString& value) = 0;
    virtual void SetPitchUp(const QString& value) = 0;
    virtual void SetPitchDown(const QString& value) = 0;
    virtual void SetPitchClick(const QString& value) = 0;
    virtual void SetPitchPress(const QString& value) = 0;
    virtual void SetVolumeUp(int value) = 0;
    virtual void SetVolumeDown(int value) = 0;
    virtual void SetVolumeClick(int value) = 0;
    virtual void SetVolumePress(int value) = 0;
    virtual void SetSoundUp(const QString& value) = 0;
    virtual void SetSoundDown(const QString& value) = 0;
    virtual void SetSoundClick(const QString& value) = 0;
    virtual void SetSoundPress(const QString& value) = 0;
    virtual void SetActive(bool value) = 0;
    virtual void SetOnUp(const QString& value) = 0;
    virtual void SetOnDown(const QString& value) = 0;
    virtual void SetOnClick(const QString& value) = 0;
    virtual void SetOnPress(const QString& value) = 0;
};

KV_INTERFACE(IKvColors, Colors, "{9B795545-A038-484F-9D87-C8446BB0231F}")
    virtual bool GetTransparent() = 0;
    virtual TColor GetColor() = 0;
    virtual TColor GetColorTo() = 0;
    virtual bool GetPressColorEnabled() = 0;
    virtual TColor GetPressColor() = 0;
    virtual TColor GetPressColorTo() = 0;
    virtual bool GetGradientVisible() = 0;
    virtual TGradientDirection GetGradientDirection() = 0;
    virtual TColor GetGradientStartColor() = 0;
    virtual TColor GetGradientEndColor() = 0;
    virtual bool GetGradientBackup() = 0;
    virtual void SetTransparent(bool value) = 0;
    virtual void SetColor(TColor value) = 0;
    virtual void SetColorTo(TColor value) = 0;
    virtual void SetPressColorEnabled(bool value) = 0;
    virtual void SetPressColor(TColor value) = 0;
    virtual void SetPressColorTo(TColor value) = 0;
    virtual void SetGradientVisible(bool value) = 0;
    virtual void SetGradientDirection(TGradientDirection value) = 0;
    virtual void SetGradientStartColor(TColor value) = 0;
    virtual void SetGradientEndColor(TColor value) = 0;
    virtual void SetGradientBackup(bool value) = 0;
};

KV_INTERFACE(IKvPen, Pen, "{E9850E07-3B46-45B3-A403-99050C682FB0}")
    virtual int GetPenWidth() = 0;
    virtual TColor GetPenColor() = 0;
    virtual void SetPenWidth(int value) = 0;
    virtual void SetPenColor(TColor value) = 0;
    virtual void SetPenStyle(TPenStyle value) = 0;
};

KV_INTERFACE(IKvBackColor, BackColor, "{D75EE9F6-8D77-4A82-8E19-5AB448AC9987}")
    virtual TColor GetBackColor() = 0;
    virtual void SetBackColor(TColor value) = 0;
};

KV_INTERFACE(IKvTextProperty, TextProperty, "{81C70427-E52E-42FE-9B5E-8D12AD5F3834}")
    virtual QString GetText() = 0;
    virtual int GetMaxLength() = 0;
    virtual TTextAlignment GetTextAlign() = 0;
    virtual QString GetFontName() = 0;
    virtual TColor GetFontColor() = 0;
    virtual int GetFontSize() = 0;
    virtual uint8_t GetStartChar() = 0;
    virtual uint8_t GetEndChar() = 0;
    virtual TFontStyles GetFontStyle() = 0;
    virtual bool GetSystemFont() = 0;
    virtual void SetText(const QString& value) = 0;
    virtual void SetMaxLength(int value) = 0;
    virtual void SetTextAlign(TTextAlignment value) = 0;
    virtual void SetFontName(const QString& value) = 0;
    virtual void SetFontColor(TColor value) = 0;
    virtual void SetFontSize(int value) = 0;
    virtual void SetStartChar(uint8_t value) = 0;
    virtual void SetEndChar(uint8_t value) = 0;
    virtual void SetFontStyle(TFontStyles value) = 0;
    virtual void SetSystemFont(bool value) = 0;
};

KV_INTERFACE(IKvVerticalText, VerticalText, "{C82B7A1E-BB59-47D4-8391-7DF3BA79B268}")
    virtual bool GetVerticalText() = 0;
    virtual TTextAlignmentVertical GetTextAlignVertical() = 0;
    virtual void SetVerticalText(bool value) = 0;
    virtual void SetTextAlignVertical(TTextAlignmentVertical value) = 0;
};

KV_INTERFACE(IKvCornerRadius, CornerRadius, "{B9146A6C-1270-46FF-A96E-9CBE4036AA4F}")
    virtual int GetCornerRadius() = 0;
    virtual void SetCornerRadius(int value) = 0;
    virtual bool GetRounded() = 0;
    virtual void SetRounded(bool value) = 0;
};

KV_INTERFACE(IKvChecked, Checked, "{143EF5A7-773E-4F55-AABD-D9EF9314BF1F}")
    virtual bool GetChecked() = 0;
    virtual void SetChecked(bool value) = 0;
};

KV_INTERFACE(IKvEnabled, Enabled, "{DFA35001-8D9C-43E5-8844-A6A5582C48B0}")
    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool value) = 0;
};

KV_INTERFACE(IKvFlat, Flat, "{EB726CFD-9123-4867-BFF1-FBC87F60F14D}")
    virtual bool GetFlat() = 0;
    virtual void SetFlat(bool value) = 0;
};

KV_INTERFACE(IKvValue, Value, "{0FF28DD4-8BE4-457E-88D6-76340BD489CE}")
    virtual double GetValue() = 0;
    virtual void SetValue(double value) = 0;
};

KV_INTERFACE(IKvRange, Range, "{26D07122-A653-4C12-8914-3EF3C91274E6}")
    virtual uint16_t GetRange() = 0;
    virtual void SetRange(uint16_t value) = 0;
};

KV_INTERFACE(IKvSize, Size, "{03CCBF48-466A-4A11-ACD3-8FFE83F11C54}")
    virtual uint16_t GetSize() = 0;
    virtual void SetSize(uint16_t value) = 0;
};

KV_INTERFACE(IKvPicture, Picture, "{3837680C-163A-4E28-A113-F2156C0D25FE}")
    virtual QString GetPicturePath() = 0;
    virtual QString GetPictureName() = 0;
    virtual int GetPictureRatio() = 0;
    virtual int GetOriginalWidth() = 0;
    virtual int GetOriginalHeight() = 0;
    virtual int GetPictureWidth() = 0;
    virtual int GetPictureHeight() = 0;
    virtual TPixelMatrix* GetPixelMatrix() = 0;
    // A converted copy for display: never changes the stored picture.
    virtual QImage GetGraphic() = 0;
    virtual TPictureData GetPicture() = 0;
    virtual void SetPicturePath(const QString& value) = 0;
    virtual void SetPictureName(const QString& value) = 0;
    virtual void SetPictureRatio(int value) = 0;
    virtual bool LoadPictureFromFile(const QString& fileName) = 0;
    virtual void SetOriginalWidth(int value) = 0;
    virtual void SetOriginalHeight(int value) = 0;
    virtual void SetPictureWidth(int value) = 0;
    virtual void SetPictureHeight(int value) = 0;
    virtual void SetRatio(int value) = 0;
    virtual void ClearPixelMatrix() = 0;
    // Cells outside the matrix are ignored.
    virtual void SetPixel(int x, int y, uint8_t value) = 0;
    virtual void SetPicture(const TPictureData& value) = 0;
};

KV_INTERFACE(IKvBlendColor, BlendColor, "{AB986D81-E311-440B-B615-96C554E81AB2}")
    virtual TColor GetBlendColor() = 0;
    virtual void SetBlendColor(TColor value) = 0;
};

KV_INTERFACE(IKvTransform, Transform, "{340342C1-BA7E-4C24-BF63-4281D56287AB}")
    virtual int GetAngle() = 0;
    virtual double GetScaleX() = 0;
    virtual double GetScaleY() = 0;
    virtual int GetRotationCenterLeft() = 0;
    virtual int GetRotationCenterTop() = 0;
    virtual void SetAngle(int value) = 0;
    virtual void SetScaleX(double value) = 0;
    virtual void SetScaleY(double value) = 0;
    virtual void SetRotationCenterLeft(int value) = 0;
    virtual void SetRotationCenterTop(int value) = 0;
};

KV_INTERFACE(IKvNoBackground, NoBackground, "{15C93BFC-1EC5-4283-83C5-E9B41FCF2D99}")
    virtual bool GetNoBackground() = 0;
    virtual void SetNoBackground(bool value) = 0;
};

KV_INTERFACE(IKvTicksVisible, TicksVisible, "{1E44E636-A695-49BD-A61E-5C3905467FCD}")
    virtual bool GetTicksVisible() = 0;
    virtual void SetTicksVisible(bool value) = 0;
};

KV_INTERFACE(IKvSecondVisible, SecondVisible, "{5771C662-BF0C-409B-83CF-B13D21D2D10A}")
    virtual bool GetSecondVisible() = 0;
    virtual void SetSecondVisible(bool value) = 0;
};

KV_INTERFACE(IKvHourMinuteVisible, HourMinuteVisible, "{06BEF7DD-221F-4B8B-8D11-3932EDECC200}")
    virtual bool GetHourMinuteVisible() = 0;
    virtual void SetHourMinuteVisible(bool value) = 0;
};

KV_INTERFACE(IKvTime, Time, "{A8F9B452-2378-44C0-BB6F-8F204F70319E}")
    virtual uint8_t GetHour() = 0;
    virtual uint8_t GetMinute() = 0;
    virtual uint8_t GetSecond() = 0;
    virtual uint8_t GetMillisecond() = 0;
    virtual void SetHour(uint8_t value) = 0;
    virtual void SetMinute(uint8_t value) = 0;
    virtual void SetSecond(uint8_t value) = 0;
    virtual void SetMillisecond(uint8_t value) = 0;
};

KV_INTERFACE(IKvTicks, Ticks, "{05532B36-9C8F-429B-B6E1-0C6C99F32CDE}")
    virtual uint8_t GetMinorTick() = 0;
    virtual uint8_t GetMajorTick() = 0;
    virtual void SetMinorTick(uint8_t value) = 0;
    virtual void SetMajorTick(uint8_t value) = 0;
};

KV_INTERFACE(IKvNoPointer, NoPointer, "{F77B5999-2553-412C-BADC-5F8F2EA7FDF5}")
    virtual bool GetNoPointer() = 0;
    virtual void SetNoPointer(bool value) = 0;
};

KV_INTERFACE(IKvAutoSize, AutoSize, "{F24DCCE8-3D28-4951-9A3D-86B3D559BF8F}")
    virtual bool GetAutoSize() = 0;
    virtual void SetAutoSize(bool value) = 0;
};

KV_INTERFACE(IKvClear, Clear, "{3B93F66D-207E-43BA-91F6-99BD0A854E97}")
    virtual bool GetClear() = 0;
    virtual void SetClear(bool value) = 0;
};

KV_INTERFACE(IKvColorFormat, ColorFormat, "{E71356F1-8B04-4E41-9E1D-7610D474ACDD}")
    virtual int GetColorFormat() = 0;
    virtual void SetColorFormat(int value) = 0;
};

KV_INTERFACE(IKvDrawColor, DrawColor, "{32A94327-BCF0-4786-A956-D1E1C1958D56}")
    virtual TColor GetDrawColor() = 0;
    virtual void SetDrawColor(TColor value) = 0;
};

#undef KV_INTERFACE

// A cast of a control to one of its classes (dynamic_cast), remembered per dynamic type: the generators ask it
// many times per object, and the cast through the class tree is slow. The subobject lies at an offset that
// depends only on the control's dynamic type, so a few recent types with their offsets answer most casts.
struct TControlCastCache {
    static constexpr int Size = 8;
    const void* Types[Size] = {};
    std::ptrdiff_t Offsets[Size] = {};
    bool None[Size] = {};
    int Next = 0;
};
void* CachedControlCast(TControlCastCache& cache, TDiagramControl* control, void* (*cast)(TDiagramControl*));
template <class T>
T* ControlCast(TDiagramControl* control)
{
    thread_local TControlCastCache cache;
    return static_cast<T*>(CachedControlCast(cache, control, [](TDiagramControl* c) -> void* { return dynamic_cast<T*>(c); }));
}

// Asks a control for an interface: a non-owning pointer, or null when it has none (also for null controls and
// controls that are not components).
IKvUnknown* KvObject(TDiagramControl* control);
template <class I>
I* Kv(TDiagramControl* control)
{
    IKvUnknown* o = KvObject(control);
    return o ? static_cast<I*>(o->QueryKv(I::Id)) : nullptr;
}
