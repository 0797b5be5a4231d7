#pragma once
// The statements the EVE draw handlers are built of: call writers (one library call each, the clock, dial, gauge
// and circle over three lines) and argument builders (the object's fields as arguments, and the small conditional
// statements around them: pressed or normal colours, gradient or single colour, built-in or custom font).
// Every emitter is written once over the dialect. Pascal's statement end is passed by the builders: a call that an
// "else" line follows is written without ";".
#include "emit/LineFile.h"

#include <QString>
#include <QStringList>
#include <functional>

class TCodeGeneratorAbstract;

class TEveStatements {
public:
    TEveStatements(TCodeGeneratorAbstract& gen, TLineFile& file) : G(gen), F(file) {}

    // The field of an object as the language writes it ("ABox->Left", Basic "ABox^.Left_").
    QString Field(const QString& obj, const QString& field) const;

    // Call writers. `terminated` only matters in Pascal (";" after the closing parenthesis).
    void WriteBrushSingleColor(const QStringList& args, bool terminated = true);
    void WriteBrushDualColor(const QStringList& args, bool terminated = true);
    void WriteBrush(const QStringList& args, bool terminated = true);
    void WriteBrushGradient(const QStringList& args, bool terminated = true);
    void WriteCanvasTag(const QString& tag);
    void WriteDrawingOptions(const QString& options);
    void WritePen(const QStringList& args);
    void WriteCPGraphicsTime(const QStringList& args);
    void WriteCPGraphicsMajorMinor(const QString& major, const QString& minor);
    void WriteCPGraphicsRange(const QString& range);
    void WriteCPGraphicsValue(const QString& value);
    void WriteCPGraphicsSize(const QString& size);
    void WriteFont(const QStringList& args, bool terminated = true);
    void WriteFontSystem(const QStringList& args, bool terminated = true);
    void WriteBitmapFullSize(const QString& suffix, const QStringList& args);
    void WriteScreenBox(const QStringList& args);
    void WriteScreenRectangleRound(const QStringList& args);
    void WriteScreenBoxRound(const QStringList& args);
    void WriteScreenButtonCP(const QString& suffix, const QStringList& args);
    void WriteScreenTextCP(const QString& suffix, const QStringList& args);
    void WriteScreenNumberCP(const QStringList& args);
    void WriteScreenGradientCP(const QStringList& args);
    void WriteScreenKeysCP(const QString& suffix, const QStringList& args);
    void WriteScreenClockCP(const QStringList& args);
    void WriteScreenDialCP(const QStringList& args);
    void WriteScreenGaugeCP(const QStringList& args);
    void WriteScreenProgressBarCP(const QStringList& args);
    void WriteScreenScrollBarCP(const QStringList& args);
    void WriteScreenSliderCP(const QStringList& args);
    void WriteScreenToggleCP(const QStringList& args);
    void WriteScreenCircle(const QStringList& args);
    void WriteScreenLine(const QStringList& args);
    void WriteScreenTextPos(const QString& suffix, const QStringList& args, bool terminated = true);
    // The bitmap, sketch and spinner calls. The configuration of WriteCanvasBitmap and of the sketch's
    // configuration call is passed by address ("&bmpCfg", Basic and Pascal "@bmpCfg").
    void WriteBmpParamsToCfg(const QStringList& args);
    void WriteBmpGetInfo(const QString& suffix, const QStringList& args);
    void WriteGetEveSketchBmpCfgCall(const QString& sketch, const QString& x, const QString& y, const QString& config);
    void WriteCanvasBitmap(const QString& first, const QString& config, const QString& colour, const QString& opacity);
    void WriteScreenSketchCP(const QStringList& args);
    void WriteCPGraphicsSpinner(const QStringList& args);
    void WriteScreenSpinnerCP(const QStringList& args);
    void WriteScreenBitmap(const QStringList& args);

    TLineFile& File() { return F; }
    const QString& Prefix() const;
    // A line at the current indent.
    void Line(const QString& text);
    // A line one level deeper than the current indent.
    void Deeper(const QString& text);
    // "end if" in Basic, nothing in the other languages.
    void EndIf();

    // The condition line telling whether the object is the pressed one; `brace` ends it with " {" in C.
    QString PressTest(const QString& obj, int kind, bool brace) const;
    // "_Const" for an object of a constant kind where the library has constant routines, else empty.
    QString ConstSuffix(int kind) const;

    // Argument builders over the object expression and its kind.
    void EmitPressBrush(const QString& obj, int kind);
    void EmitPressGradientBrush(const QString& obj, int kind);
    void EmitWidgetBrush(const QString& obj, int kind);
    void EmitPressBrushOf(const QString& obj, int kind, const QString& pressed, const QString& normal);
    void EmitPressDualBrush(const QString& obj, int kind);
    void EmitPressDualBrushOf(const QString& obj, int kind, const QString& pressed, const QString& normal,
                              const QString& second);
    void EmitTag(const QString& obj);
    void EmitDrawingOptions(const QString& obj, int kind);
    void EmitPen(const QString& obj);
    void EmitClockTime(const QString& obj);
    void EmitMajorMinor(const QString& obj);
    void EmitRange(const QString& obj);
    void EmitValue(const QString& obj);
    void EmitSize(const QString& obj);
    void EmitFont(const QString& obj);
    void EmitBoxShape(const QString& obj, int kind);
    void EmitButtonCP(const QString& obj, int kind);
    void EmitTextCP(const QString& obj, int kind);
    void EmitNumberCP(const QString& obj);
    void EmitGradientCP(const QString& obj);
    void EmitKeysCP(const QString& obj, int kind);
    void EmitClockCP(const QString& obj);
    void EmitDialCP(const QString& obj);
    void EmitGaugeCP(const QString& obj);
    void EmitProgressBarCP(const QString& obj);
    void EmitScrollBarCP(const QString& obj);
    void EmitSliderCP(const QString& obj);
    void EmitToggleCP(const QString& obj);
    void EmitCircleShape(const QString& obj);
    void EmitLineShape(const QString& obj);
    void EmitTextPos(const QString& obj, int kind);

private:
    QString Close(bool terminated) const;
    QString Style() const;
    QString Constant(const char* namePart) const;
    QStringList Fields(const QString& obj, std::initializer_list<const char*> names) const;
    void Call(const QString& callText, const QStringList& args, bool terminated = true);
    void Call3(const QString& callText, int blanks, const QStringList& args);
    // "if (OBJ->name)" or, negated, "if (!OBJ->name)" in the language's form.
    QString FlagTest(const QString& obj, const QString& name, bool negated = false) const;
    QString OptionLine(const QString& value, bool terminated = true) const;
    void Option(const QString& test, const QString& value);
    void TwoWay(const QString& test, const std::function<void(bool)>& call, const QString& cElse,
                const QString& basicElse, const QString& pascalElse);
    void PressBrush(const QString& obj, int kind, const QString& pressed, const QString& normal, const QString& pascalElse);

    TCodeGeneratorAbstract& G;
    TLineFile& F;
};
