/*
 * Turns a diagram object or an event descriptor into generated source lines that set its fields,
 * either as a positional constant or as run-time assignments. The emitters work out each value as
 * text, choose a column width and pass field and value pairs through a collector to
 * AddInitElementLine, which formats them by the state kept in the generator's FInitInfo. The
 * collector gathers the lines in one buffer owned by the generator, so only one may be live at a
 * time. The width must be set before the first line is added, and the text goes to the file in one
 * piece at the end.
 */
#include "gen_eve/ObjectInitialisers.h"

#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/GramLayout.h"

#include "components/DgrComponent.h"
#include "components/KvInterfaces.h"
#include "emit/ComponentKindsOfObjects.h"
#include "emit/ImageList.h"
#include "emit/ObjectKinds.h"
#include "emit/PictureCode.h"
#include "emit/PictureComponents.h"
#include "emit/ProjectSnapshot.h"
#include "emit/TextHelpers.h"
#include "platform/Rounding.h"
#include "platform/diagram/DiagramControl.h"


#include <QFileInfo>
#include <algorithm>
#include <QRegularExpression>

void AddInitElementLine(TCodeGeneratorAbstract& gen, const QString& field, const QString& value)
{
    // Lines go to one of two targets: with FText set they are built directly at the end of that
    // text, otherwise each is built apart and appended to FLines. FText wins when both are set.
    TInitElementBasicInfo& info = gen.FInitInfo;
    if (!info.FLines && !info.FText)
        return;
    QString built;
    QString& line = info.FText ? *info.FText : built;
    // Taken before anything is appended, because line may be the whole collected text. In that
    // mode it becomes FLastLine, from which DropLastComma starts its search.
    const qsizetype lineStart = line.size();
    auto close = [&] {
        if (info.FText) {
            info.FLastLine = lineStart;
            line += QLatin1String("\r\n");
        } else {
            *info.FLines << built;
        }
    };
    // Tested before the width, so a blank separator line still comes out while a negative width
    // suppresses the field lines.
    if (field.isEmpty() && value.isEmpty()) {
        close();
        return;
    }
    if (info.FFieldWidth < 0)
        return;
    // The line is built in place: "value," padded to the width, then the comment naming the field (constant
    // form), or the field padded to the width, then the assignment of the value (run-time form).
    const QString& name = info.FObjectName;
    // Counts the object name and its dot; used only to estimate the reserve below.
    const qsizetype prefix = name.isEmpty() ? 0 : name.size() + 1;
    if (!info.FText) // the text grows by itself; a reserve there would cost a copy per line
        line.reserve(info.FIndentText.size() + prefix + field.size() + value.size() + info.FFieldWidth + 8);
    line += info.FIndentText;
    // Pads relative to start, not to the line's beginning. Text already at or over the width is
    // left whole, and the blank added after the padding still separates it from what follows.
    auto padFrom = [&line](qsizetype start, int width) {
        const qsizetype used = line.size() - start;
        if (used < width)
            line.resize(start + width, u' ');
    };
    auto addPrefix = [&line, &name] {
        if (!name.isEmpty()) {
            line += name;
            line += u'.';
        }
    };
    // The comma counts towards the width. With width 16, the value "5" becomes "5," plus 14
    // blanks, then one blank and the comment mark, so the comments line up for all values of up to
    // 15 characters.
    if (info.FIsConst) {
        const qsizetype start = line.size();
        line += value;
        line += u',';
        padFrom(start, info.FFieldWidth);
        line += u' ';
        line += gen.D.Comment();
        line += u' ';
        addPrefix();
        line += field;
    } else {
        addPrefix();
        // Measured after the object prefix, so the width covers the field name alone. The prefix
        // has the same length on each line of an object, which keeps the assignments in one
        // column.
        const qsizetype start = line.size();
        line += field;
        padFrom(start, info.FFieldWidth);
        line += u' ';
        line += gen.D.Assign();
        line += u' ';
        line += value;
        line += gen.D.StatementEnd();
    }
    close();
}

namespace {

QString Num(qint64 v) { return QString::number(v); }
QString Flag(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }
QString Rounded(double v) { return Num(RoundHalfEven(v)); }
// "0x" and at least four upper-case hex digits.
QString Colour(TColor c)
{
    // Works on the 16-bit 565 form of the colour, so a result of 31 gives "1F", is padded to
    // "001F" and is returned as "0x001F".
    QString text = QString::number(ColorToRGB565(uint32_t(c)), 16).toUpper();
    if (text.size() < 4)
        text.prepend(QString(4 - text.size(), u'0'));
    return QStringLiteral("0x") + text;
}

// Sets the collector up over the generator's text buffer and resets it when it goes out of scope.
struct TCollector {
    TCodeGeneratorAbstract& Gen;
    QString& Text;
    // Leaves FFieldWidth untouched: whoever creates a collector has to set it before the first
    // Add.
    TCollector(TCodeGeneratorAbstract& gen, const QString& name, bool isConst) : Gen(gen), Text(gen.FInitInfo.FBuffer)
    {
        TInitElementBasicInfo& info = gen.FInitInfo;
        // Empties the generator's buffer in place. A second collector created while this one is in
        // use would wipe the lines gathered so far.
        Text.resize(0);
        info.FText = &Text;
        info.FObjectName = name;
        info.FIsConst = isConst;
        info.FIndentText = QStringLiteral("  ");
    }
    // Runs on every way out of the emitter, exceptions included, so no later AddInitElementLine
    // call writes with this object's name, form or width.
    ~TCollector() { Gen.FInitInfo.Reset(); }
    void Add(const QString& field, const QString& value) { AddInitElementLine(Gen, field, value); }
    // A line of its own.
    void Raw(const QString& line)
    {
        // Keeps FLastLine on the newest line here too, so that a later DropLastComma looks at this
        // line and not at the field line before it.
        Gen.FInitInfo.FLastLine = Text.size();
        Text += line;
        Text += QLatin1String("\r\n");
    }
    bool IsEmpty() const { return Text.isEmpty(); }
    // The first "," of the last collected line becomes a blank: the last value has no separator.
    void DropLastComma()
    {
        // Negative means that no line start has been recorded, so there is nothing to change.
        const qsizetype last = Gen.FInitInfo.FLastLine;
        if (last < 0)
            return;
        // The value comes before the comment in the constant form, so the search from the line
        // start meets the separator after the value first. Overwriting it with a blank, not
        // removing it, keeps the comment in its column.
        const qsizetype at = Text.indexOf(u',', last);
        if (at >= 0 && at < Text.size() - 2)
            Text[at] = u' ';
    }
    // The collected lines, as they stand, into the file.
    void WriteTo(TLineFile& file) const { file.Put(Text); }
};

// Indexed by the text alignment value. Entry 3 has no name, and an object with that alignment gets
// no TextAlign line.
const char* const AlignNames[] = {"taLeft", "taCenter", "taRight", nullptr, "taCenterX", "taCenterY", "taRightX", "taNone"};

// The font value of a text object: its ROM font handle, or its font identifier from FFonts.
QString FontValue(TCodeGeneratorAbstract& gen, TDiagramControl* c, IKvTextProperty* t)
{
    // The same test decides FontHandle and Source in EmitObjectFieldLines, where this number is
    // written a second time as the handle.
    if (t->GetSystemFont())
        return Num(TCodeGeneratorAbstract::RomFontHandle(c));
    // The object's own line of FFonts ("name,identifier" once its font is generated).
    const int at = gen.FontLineOf(c);
    // No font line for the object gives an empty font value.
    if (at < 0 || at >= gen.FFonts.size())
        return {};
    const QString& line = gen.FFonts.at(at);
    // Takes what follows the first comma: "Label1,MyFont" yields "MyFont". Without a comma indexOf
    // returns -1, the cut starts at 0 and the whole line is used.
    QString f = line.mid(line.indexOf(u',') + 1).left(255).trimmed();
    if (f.isEmpty())
        return f;
    f = MapDefaultFontName(gen.Env, f);
    // Only Basic and Pascal with built-in resources refer to the font by address; C and external
    // resources use the bare name.
    if (!gen.D.C() && !gen.FExternalResources)
        f = gen.D.AddrOf() + f;
    return f;
}

} // namespace

void EmitObjectFieldLines(TCodeGeneratorAbstract& gen, TLineFile& file, const QString& screenName,
                          const TControlSnapshot& control, bool isConst)
{
    TDiagramControl* c = control.Control;
    const QString name = control.Name;
    // The interfaces found below decide most fields. The class name settles the cases where
    // objects with the same interface have different fields, such as a toggle's two captions
    // against a label's one.
    const QString cls = control.ClassName;
    const bool toggle = cls == QLatin1String("TDgrEveToggle");
    const bool number = cls == QLatin1String("TDgrEveNumber");
    const bool spinner = cls == QLatin1String("TDgrEveSpinner");
    auto* bag = ControlCast<TKvPropertyBag>(c);
    auto* bounds = Kv<IKvBounds>(c);
    auto* events = Kv<IKvEvents>(c);
    auto* colors = Kv<IKvColors>(c);
    auto* text = Kv<IKvTextProperty>(c);
    auto* picture = Kv<IKvPicture>(c);
    const bool basic = gen.D.Basic();
    const QString noAddress = gen.D.C() ? QStringLiteral("-1L") : QStringLiteral("-1");
    const QString noFontAddress = gen.D.C() ? QStringLiteral("-1UL") : QStringLiteral("-1");
    // Tells whether the object's kind is a constant one, which is separate from isConst, the form
    // being written. Fixed graphics-RAM addresses depend on the kind.
    const bool constKind = IsConstKind(control.Kind);

    TCollector col(gen, name, isConst);

    // Run-time width: the longest candidate name.
    int w = gen.FHasStaticScreens ? 13 : 11;
    // The starting widths are the lengths of the owner fields: "OwnerScreenID" has 13 characters
    // and "OwnerScreen" 11. Each widen call can only raise the width, so their order does not
    // matter.
    auto widen = [&w](const QString& s) { w = std::max(w, int(s.size())); };
    if (Kv<IKvVisible>(c)) widen(QStringLiteral("Visible"));
    if (events) widen(QStringLiteral("OnPress"));
    if (bounds) widen(QStringLiteral("Height"));
    // The longest name of the group stands for the whole group, even for classes that write only
    // some of its fields; a new, longer field name needs its own entry here.
    if (colors) widen(QStringLiteral("Press_ColorTo"));
    if (Kv<IKvBackColor>(c)) widen(QStringLiteral("Background_Color"));
    if (text) widen(toggle ? QStringLiteral("Right_Color") : number ? QStringLiteral("Text_Length") : QStringLiteral("Font_Color"));
    if (Kv<IKvPen>(c)) widen(QStringLiteral("Pen_Color"));
    if (Kv<IKvChecked>(c)) widen(QStringLiteral("Checked"));
    if (Kv<IKvCornerRadius>(c)) widen(QStringLiteral("Corner_Radius"));
    if (Kv<IKvCircleBounds>(c)) widen(QStringLiteral("Radius"));
    if (Kv<IKvOpacity>(c)) widen(QStringLiteral("Opacity"));
    if (Kv<IKvTime>(c)) widen(QStringLiteral("Hour"));
    if (Kv<IKvTicks>(c)) widen(QStringLiteral("Major"));
    if (Kv<IKvFlat>(c)) widen(QStringLiteral("Flat"));
    if (Kv<IKvNoBackground>(c)) widen(QStringLiteral("NoBackground"));
    if (Kv<IKvNoPointer>(c)) widen(QStringLiteral("NoPointer"));
    if (Kv<IKvAutoSize>(c)) widen(QStringLiteral("AutoSize"));
    if (Kv<IKvHourMinuteVisible>(c)) widen(QStringLiteral("HandsVisible"));
    if (Kv<IKvSecondVisible>(c)) widen(QStringLiteral("SecsVisible"));
    if (Kv<IKvTicksVisible>(c)) widen(QStringLiteral("TicksVisible"));
    if (Kv<IKvValue>(c)) widen(number ? QStringLiteral("Signed") : QStringLiteral("Value"));
    if (Kv<IKvRange>(c)) widen(QStringLiteral("Range"));
    if (Kv<IKvSize>(c)) widen(QStringLiteral("Size"));
    if (cls == QLatin1String("TDgrLine")) widen(QStringLiteral("Second_Point_X"));
    else if (cls == QLatin1String("TDgrImage") || cls == QLatin1String("TDgrEveScreenSaver")) widen(QStringLiteral("Picture_Ratio"));
    else if (cls == QLatin1String("TDgrAudio")) widen(QStringLiteral("Buffer_Size"));

    // Worked out once, since it feeds the constant form's width as well as the FontName and
    // FontHandle lines.
    const QString font = text ? FontValue(gen, c, text) : QString();

    // Owner value.
    QString owner;
    // With static screens in the project the owner is a numeric ID, derived from the screen's
    // index and the static flags of all screens, so adding, moving or switching one screen may
    // change the IDs of others. Otherwise it is the address of the screen variable.
    if (gen.FHasStaticScreens) {
        const int at = gen.FSnapshot.IndexOfScreen(screenName);
        if (at >= 0) {
            QVector<bool> statics;
            for (const TScreenSnapshot& s : gen.FSnapshot.Screens)
                statics << s.Static;
            owner = Num(ScreenIDOf(statics, at, statics.at(at)));
        }
    } else {
        owner = gen.D.AddrOf() + screenName;
    }

    const QString captionPrefix = gen.D.C() ? QString() : QStringLiteral("@");
    const QString pictureId = picture && gen.FImages ? gen.FImages->IdentifierOf(picture->GetPicturePath()) : QString();
    QString gradient;
    // These classes have a second colour pair, ColorTo and Press_ColorTo, after the plain one.
    const bool colorTo = colors && (cls == QLatin1String("TDgrEveGradient") || cls == QLatin1String("TDgrBox")
                                    || cls == QLatin1String("TDgrButton") || cls == QLatin1String("TDgrEveButton")
                                    || cls == QLatin1String("TDgrEveKeys"));
    // Of the five, the two EVE widgets have the second colours but no Gradient field; the gradient
    // object, the box and the plain button have both.
    const bool hasGradient = colorTo && cls != QLatin1String("TDgrEveButton") && cls != QLatin1String("TDgrEveKeys");
    // A hidden gradient still needs a value in the positional form, so it gets the constant for
    // none instead of being left out.
    if (hasGradient)
        gradient = colors->GetGradientVisible()
                       ? GradientConstantName(int(colors->GetGradientDirection()), gen.FLibraryPrefix)
                       : u'_' + gen.FLibraryPrefix + QStringLiteral("_BRUSH_GR_NONE");

    // In the constant form the values stand in the padded column, so the width found from the
    // field names is dropped and measured again from the values that can be long. Short numbers
    // and colours need no check because of the minimum below.
    if (isConst) {
        w = int(owner.size());
        if (text) {
            // Only the OFF caption is measured: its name is one character longer than the ON
            // caption's. Number objects have no caption at all.
            if (toggle)
                widen(captionPrefix + name + QStringLiteral("_StateOFF_Caption"));
            else if (!number)
                widen(captionPrefix + name + QStringLiteral("_Caption"));
            widen(font);
        }
        if (events) {
            widen(events->GetOnUp());
            widen(events->GetOnDown());
            widen(events->GetOnClick());
            widen(events->GetOnPress());
        }
        if (picture)
            widen(u'@' + pictureId);
        if (hasGradient)
            widen(gradient);
        // One more for the comma, with a least width of 16. A longest value of 9 gives 10 and is
        // raised to 16; one of 20 gives 21 and stays.
        w += 1;
        if (w < 17)
            w = 16;
    }
    gen.FInitInfo.FFieldWidth = w;
    const QString left = basic ? QStringLiteral("Left_") : QStringLiteral("Left");

    // From here on the order of the Add calls is the order of the fields. The constant form
    // carries field names only as comments, so a line added, left out or moved without the same
    // change in the record type would shift the following values into the wrong fields.
    col.Add(gen.FHasStaticScreens ? QStringLiteral("OwnerScreenID") : QStringLiteral("OwnerScreen"), owner);
    if (HasOrderField(c))
        col.Add(QStringLiteral("Order"), Num(control.Order));
    if (auto* v = Kv<IKvVisible>(c))
        col.Add(QStringLiteral("Visible"), Flag(v->GetVisible() != 0));
    // Scales percent to 0..255, multiplying before dividing so that the fraction survives: 50
    // gives 12750 / 100 = 127, and 100 gives 255.
    if (auto* o = Kv<IKvOpacity>(c))
        col.Add(QStringLiteral("Opacity"), Num(o->GetOpacity() * 255 / 100));
    col.Add(QStringLiteral("Tag"), Num(c->Tag));
    if (bounds && HasPositionFields(c)) {
        // A spinner is placed by its centre. Position and half size are rounded apart and then
        // added, so a left of 10.4 with a width of 40.8 gives 10 + 20 = 30, not the 31 of the
        // rounded sum.
        if (spinner) {
            col.Add(left, Num(RoundHalfEven(bounds->GetLeft()) + RoundHalfEven(bounds->GetWidth() / 2)));
            col.Add(QStringLiteral("Top"), Num(RoundHalfEven(bounds->GetTop()) + RoundHalfEven(bounds->GetHeight() / 2)));
        } else {
            col.Add(left, Rounded(bounds->GetLeft()));
            col.Add(QStringLiteral("Top"), Rounded(bounds->GetTop()));
        }
    }
    if (bounds && HasSizeFields(c)) {
        // Pictures report the size of the original image, not the size drawn on the screen;
        // Picture_Ratio carries the scaling separately.
        if (picture) {
            col.Add(QStringLiteral("Width"), Num(picture->GetOriginalWidth()));
            col.Add(QStringLiteral("Height"), Num(picture->GetOriginalHeight()));
        } else {
            col.Add(QStringLiteral("Width"), Rounded(bounds->GetWidth()));
            col.Add(QStringLiteral("Height"), Rounded(bounds->GetHeight()));
        }
    }
    if (cls == QLatin1String("TDgrLine")) {
        const auto* line = ControlCast<TDiagramLine>(c);
        // A missing point, or a control that is not a line, yields (0, 0), so all four coordinates
        // are still written.
        auto point = [line](int i) { return line && line->Points.size() > i ? line->Points.at(i) : QPointF(); };
        col.Add(QStringLiteral("First_Point_X"), Rounded(point(0).x()));
        col.Add(QStringLiteral("First_Point_Y"), Rounded(point(0).y()));
        col.Add(QStringLiteral("Second_Point_X"), Rounded(point(1).x()));
        col.Add(QStringLiteral("Second_Point_Y"), Rounded(point(1).y()));
    }
    if (picture) {
        col.Add(QStringLiteral("Picture_Name"), (!gen.D.C() && !gen.FExternalResources ? gen.D.AddrOf() : QString()) + pictureId);
        col.Add(QStringLiteral("Picture_Type"), Num(PictureFormatCode(c)));
        // Every picture writes its ratio, so the positional initialiser keeps its order: a BMP its own ratio,
        // every other format 1.
        const QString ext = QFileInfo(picture->GetPicturePath()).suffix().toUpper();
        col.Add(QStringLiteral("Picture_Ratio"), ext == QLatin1String("BMP") ? Num(picture->GetPictureRatio()) : QStringLiteral("1"));
        if (auto* b = Kv<IKvBlendColor>(c))
            col.Add(QStringLiteral("Blend_Color"), Colour(b->GetBlendColor()));
        // Address 0 is a real place in the layout, so -1 marks a picture without a fixed address.
        // A number replaces it only when the kind is constant, a layout has been built and the
        // picture was placed in it.
        QString source = noAddress;
        if (constKind && gen.FGRamLayout)
            if (const TFT800GRamInfoItem* item = gen.FGRamLayout->FindByObject(c))
                source = Num(item->FAddress);
        col.Add(QStringLiteral("Source"), source);
    }
    if (auto* cb = Kv<IKvCircleBounds>(c)) {
        col.Add(left, Rounded(cb->GetLeft()));
        col.Add(QStringLiteral("Top"), Rounded(cb->GetTop()));
        col.Add(QStringLiteral("Radius"), Rounded(cb->GetRadius()));
    }
    if (auto* p = Kv<IKvPen>(c)) {
        col.Add(QStringLiteral("Pen_Width"), Num(p->GetPenWidth()));
        col.Add(QStringLiteral("Pen_Color"), Colour(p->GetPenColor()));
    }
    if (auto* d = Kv<IKvDrawColor>(c))
        col.Add(QStringLiteral("Draw_Color"), Colour(d->GetDrawColor()));
    if (auto* b = Kv<IKvBackColor>(c))
        col.Add(QStringLiteral("Background_Color"), Colour(b->GetBackColor()));
    // The thumb colour has no interface of its own here and is read from the property bag by name,
    // with 0 when the object has no bag.
    if (cls == QLatin1String("TDgrEveSlider"))
        col.Add(QStringLiteral("Thumb_Color"), Colour(bag ? bag->ColorProp(QStringLiteral("ThumbColor")) : 0));
    if (colors) {
        const bool sketch = cls == QLatin1String("TDgrEveSketch");
        // A sketch has a Transparent flag in place of the whole colour group.
        if (sketch) {
            col.Add(QStringLiteral("Transparent"), Flag(colors->GetTransparent()));
        } else {
            col.Add(QStringLiteral("Color"), Colour(colors->GetColor()));
            // Progress bars and spinners have no pressed colour; a Press_Color line for them would
            // push the later fields out of place.
            if (cls != QLatin1String("TDgrProgressBar") && cls != QLatin1String("TDgrEveProgressBar") && !spinner)
                col.Add(QStringLiteral("Press_Color"), Colour(colors->GetPressColor()));
            if (colorTo) {
                col.Add(QStringLiteral("ColorTo"), Colour(colors->GetColorTo()));
                col.Add(QStringLiteral("Press_ColorTo"), Colour(colors->GetPressColorTo()));
            }
            if (hasGradient)
                col.Add(QStringLiteral("Gradient"), gradient);
        }
    }
    if (auto* f = Kv<IKvColorFormat>(c))
        col.Add(QStringLiteral("ColorFormat"), u'_' + gen.FLibraryPrefix + BitmapFormatConstant(f->GetColorFormat() != 0));
    if (auto* cl = Kv<IKvClear>(c))
        col.Add(basic ? QStringLiteral("Clear_") : QStringLiteral("Clear"), Flag(cl->GetClear()));
    if (cls == QLatin1String("TDgrEveSketch"))
        col.Add(QStringLiteral("Source"), QStringLiteral("0"));
    if (spinner) {
        col.Add(QStringLiteral("Style"), Num(bag ? bag->IntProp(QStringLiteral("Style")) : 0));
        col.Add(QStringLiteral("Scale"), Num(bag ? bag->IntProp(QStringLiteral("Scale")) : 0));
    }
    if (text) {
        // Basic and Pascal fill the caption texts of a run-time object here, each quoted for the language.
        auto captionText = [&](const QString& field, const QString& value) {
            // Constant and static objects, and all objects in C, get no caption assignment here,
            // only the reference to the caption variable further down.
            if (isConst || gen.D.C() || IsStaticObject(c))
                return;
            // The target is a variable such as Label1_Caption, not a field of Label1, so the
            // object prefix is switched off. The width grows by the prefix's length to keep the
            // assignment column: with a width of 13, "Label1." plus 13 and a bare width of 20 end
            // at the same place. Both settings must be put back before the next field.
            const QString keptName = gen.FInitInfo.FObjectName;
            const int keptWidth = gen.FInitInfo.FFieldWidth;
            gen.FInitInfo.FObjectName.clear();
            gen.FInitInfo.FFieldWidth = keptWidth + int(name.size()) + 1;
            col.Add(name + field, QuoteStringLiteralFor(gen.D.Language, value));
            gen.FInitInfo.FObjectName = keptName;
            gen.FInitInfo.FFieldWidth = keptWidth;
        };
        if (toggle) {
            captionText(QStringLiteral("_StateOFF_Caption"), bag ? bag->StrProp(QStringLiteral("StateOffCaption")) : QString());
            captionText(QStringLiteral("_StateON_Caption"), bag ? bag->StrProp(QStringLiteral("StateOnCaption")) : QString());
            col.Add(QStringLiteral("StateOFF_Caption"), captionPrefix + name + QStringLiteral("_StateOFF_Caption"));
            col.Add(QStringLiteral("StateON_Caption"), captionPrefix + name + QStringLiteral("_StateON_Caption"));
        } else if (!number) {
            captionText(QStringLiteral("_Caption"), text->GetText());
            col.Add(QStringLiteral("Caption"), captionPrefix + name + QStringLiteral("_Caption"));
        } else {
            col.Add(QStringLiteral("Text_Length"), Num(bag ? bag->IntProp(QStringLiteral("Length")) : 0));
        }
        // Only the low seven bits select the name, so 0x81 is read as 1 and gives taCenter. Values
        // above 7 and the unnamed entry write no line.
        const int align = int(text->GetTextAlign()) & 0x7F;
        if (align >= 0 && align < 8 && AlignNames[align])
            col.Add(QStringLiteral("TextAlign"), QLatin1String(AlignNames[align]));
        col.Add(QStringLiteral("FontName"), font);
        col.Add(QStringLiteral("Font_Color"), Colour(text->GetFontColor()));
        // A ROM font needs no graphics RAM: the handle repeats the font number, and the address is
        // the "none" mark.
        if (text->GetSystemFont()) {
            col.Add(QStringLiteral("FontHandle"), font);
            col.Add(QStringLiteral("Source"), noFontAddress);
        } else {
            // Missing layout and unplaced font both give handle 0, the same value as a placed font
            // for which no handle was free. The address is used only for constant kinds; a
            // run-time object keeps the "none" mark even if its font was placed.
            const TFT800GRamInfoItem* item = gen.FGRamLayout ? gen.FGRamLayout->FindFontByObject(c) : nullptr;
            col.Add(QStringLiteral("FontHandle"), Num(item ? item->FHandle : 0));
            if (constKind)
                col.Add(QStringLiteral("Source"), item ? Num(item->FAddress) : noAddress);
            else
                col.Add(QStringLiteral("Source"), noFontAddress);
        }
    }
    if (auto* r = Kv<IKvCornerRadius>(c))
        col.Add(QStringLiteral("Corner_Radius"), Num(r->GetCornerRadius()));
    if (auto* ch = Kv<IKvChecked>(c))
        col.Add(QStringLiteral("Checked"), Flag(ch->GetChecked()));
    if (auto* t = Kv<IKvTime>(c)) {
        col.Add(QStringLiteral("Hour"), Num(t->GetHour()));
        col.Add(QStringLiteral("Min"), Num(t->GetMinute()));
        col.Add(QStringLiteral("Sec"), Num(t->GetSecond()));
    }
    if (auto* t = Kv<IKvTicks>(c)) {
        // Ticks are written as unsigned 16-bit numbers, so -1 would appear as 65535.
        col.Add(QStringLiteral("Major"), Num(uint16_t(t->GetMajorTick())));
        col.Add(QStringLiteral("Minor"), Num(uint16_t(t->GetMinorTick())));
    }
    if (auto* v = Kv<IKvValue>(c)) {
        col.Add(QStringLiteral("Value"), Num(RoundHalfEven64(v->GetValue())));
        // Only number objects have the Signed field, though others share the value interface.
        if (number)
            col.Add(QStringLiteral("Signed"), Flag(bag && bag->BoolProp(QStringLiteral("Signed"))));
    }
    if (auto* r = Kv<IKvRange>(c))
        col.Add(QStringLiteral("Range"), Num(r->GetRange()));
    if (auto* s = Kv<IKvSize>(c))
        col.Add(QStringLiteral("Size"), Num(s->GetSize()));
    // These settings come from the property bag by name; without a bag the numbers and flags are
    // all written as 0, so the field count stays the same.
    if (cls == QLatin1String("TDgrProgressBar")) {
        col.Add(QStringLiteral("Min"), Num(bag ? bag->IntProp(QStringLiteral("MinPos")) : 0));
        col.Add(QStringLiteral("Max"), Num(bag ? bag->IntProp(QStringLiteral("MaxPos")) : 0));
        col.Add(QStringLiteral("Position"), Num(bag ? bag->IntProp(QStringLiteral("Position")) : 0));
        col.Add(QStringLiteral("Show_Position"), Flag(bag && bag->BoolProp(QStringLiteral("ShowPosition"))));
        col.Add(QStringLiteral("Show_Percentage"), Flag(bag && bag->BoolProp(QStringLiteral("ShowPercentage"))));
        col.Add(QStringLiteral("Smooth"), Flag(bag && bag->BoolProp(QStringLiteral("Smooth"))));
    }
    // The state is 0 or the largest 16-bit value, unlike the 0 and 1 of the other flags.
    if (toggle)
        col.Add(QStringLiteral("State"), bag && bag->BoolProp(QStringLiteral("State")) ? QStringLiteral("65535") : QStringLiteral("0"));
    if (auto* f = Kv<IKvFlat>(c))
        col.Add(QStringLiteral("Flat"), Flag(f->GetFlat()));
    if (auto* f = Kv<IKvNoBackground>(c))
        col.Add(QStringLiteral("NoBackground"), Flag(f->GetNoBackground()));
    if (auto* f = Kv<IKvNoPointer>(c))
        col.Add(QStringLiteral("NoPointer"), Flag(f->GetNoPointer()));
    if (auto* f = Kv<IKvAutoSize>(c))
        col.Add(QStringLiteral("AutoSize"), Flag(f->GetAutoSize()));
    if (auto* f = Kv<IKvHourMinuteVisible>(c))
        col.Add(QStringLiteral("HandsVisible"), Flag(f->GetHourMinuteVisible()));
    if (auto* f = Kv<IKvSecondVisible>(c))
        col.Add(QStringLiteral("SecsVisible"), Flag(f->GetSecondVisible()));
    if (auto* f = Kv<IKvTicksVisible>(c))
        col.Add(QStringLiteral("TicksVisible"), Flag(f->GetTicksVisible()));
    if (auto* t = Kv<IKvTransform>(c)) {
        col.Add(QStringLiteral("RotationAngle"), Num(t->GetAngle()));
        col.Add(QStringLiteral("RotationCenterLeft"), Num(t->GetRotationCenterLeft()));
        col.Add(QStringLiteral("RotationCenterTop"), Num(t->GetRotationCenterTop()));
        // Four fixed decimals, 1.5 as "1.5000". QString::number ignores the system locale, so the
        // decimal mark is always a point; a comma would split the value in two in the generated
        // list.
        col.Add(QStringLiteral("ScaleX"), QString::number(t->GetScaleX(), 'f', 4));
        col.Add(QStringLiteral("ScaleY"), QString::number(t->GetScaleY(), 'f', 4));
    }
    if (events) {
        col.Add(QStringLiteral("Active"), Flag(events->GetActive()));
        // The position in this array is the event index handed to HasEvents, so the order serves
        // both the lookup and the layout of the fields.
        const char* const names[] = {"OnUp", "OnDown", "OnClick", "OnPress"};
        for (int e = 0; e < 4; ++e) {
            const QString field = QLatin1String(names[e]);
            // The handler's name is built from object and event, as in Button1_OnUp. An event
            // without one is written as 0, which keeps the four fields in place.
            col.Add(field, gen.HasEvents(c, e) ? gen.D.AddrOf() + name + u'_' + field : QStringLiteral("0"));
        }
    }

    // Which field comes last depends on the object, so the separator is taken out afterwards
    // instead of being held back while adding.
    if (isConst)
        col.DropLastComma();
    col.WriteTo(file);
}

QString SoundActionValue(const QString& soundAction)
{
    // The comparison is case-sensitive; an empty or unknown action falls through to the NONE
    // constant.
    if (soundAction == QLatin1String("Play") || soundAction == QLatin1String("Start"))
        return QStringLiteral("LMDK_SNDACT_PLAY");
    if (soundAction == QLatin1String("Stop"))
        return QStringLiteral("LMDK_SNDACT_STOP");
    return QStringLiteral("LMDK_SNDACT_NONE");
}

QString SoundEffectValue(const QString& tone, const QString& prefix)
{
    if (tone.isEmpty())
        return QStringLiteral("0");
    QString t = tone;
    // "#" and "*" cannot stand in an identifier. With the prefix "X", the tone "DTMF_#" becomes
    // "_X_SOUND_DTMF_HASH".
    t.replace(u'#', QStringLiteral("HASH")).replace(u'*', QStringLiteral("STAR"));
    return u'_' + prefix + QStringLiteral("_SOUND_") + t;
}

QString SoundPitchValue(const QString& pitch, const QString& prefix)
{
    if (pitch.isEmpty())
        return QStringLiteral("0");
    QString p = pitch;
    // Underscores on both sides keep note and octave apart: with the prefix "X", "C#4" becomes
    // "_X_SOUND_PITCH_C_HASH_4", while "C4" becomes "_X_SOUND_PITCH_C4".
    p.replace(u'#', QStringLiteral("_HASH_"));
    return u'_' + prefix + QStringLiteral("_SOUND_PITCH_") + p;
}

void EmitEventDescriptor(TCodeGeneratorAbstract& gen, TLineFile& file, const QString& descriptor,
                         const QString& handler, const QString& soundAction, const QString& tone,
                         const QString& pitch, int volume, bool isConst)
{
    // The tone and pitch become identifiers of the generated code: only names of the controller's lists pass.
    static const QRegularExpression toneForm(QStringLiteral("^(DTMF_[0-9#*]|[A-Z][A-Z0-9_]*)$"));
    // A letter from A to G, an optional sharp and one octave digit from 0 to 8: "C#4" passes, "C9"
    // and "Db4" do not.
    static const QRegularExpression pitchForm(QStringLiteral("^[A-G]#?[0-8]$"));
    // Both checks come before the collector is set up, so a rejected descriptor leaves the buffer
    // and the file as they were. Empty names pass and are later written as 0.
    if (!tone.isEmpty() && !toneForm.match(tone).hasMatch())
        throw TGenerationError(QStringLiteral("The sound \"%1\" of %2 is not a sound of the controller.").arg(tone, descriptor));
    if (!pitch.isEmpty() && !pitchForm.match(pitch).hasMatch())
        throw TGenerationError(QStringLiteral("The pitch \"%1\" of %2 is not a note name.").arg(pitch, descriptor));

    TCollector col(gen, descriptor, isConst);
    // In C a function's name already serves as its address; Basic and Pascal need the address
    // operator. An empty handler becomes a null value.
    const QString action = handler.isEmpty() ? (gen.D.C() ? QStringLiteral("(void *)0") : QStringLiteral("0"))
                                             : (gen.D.C() ? handler : gen.D.AddrOf() + handler);
    const QString sndAct = SoundActionValue(soundAction);
    const QString effect = SoundEffectValue(tone, gen.FLibraryPrefix);
    const QString pitchValue = SoundPitchValue(pitch, gen.FLibraryPrefix);
    // Clamped first, then scaled from percent to 0..255: 50 gives 127, 150 counts as 100 and gives
    // 255, and -5 gives 0.
    const QString vol = QString::number(std::clamp(volume, 0, 100) * 255 / 100);
    // Twelve is the length of the longest field names, such as "Sound.Volume". The constant form
    // measures the values instead, plus one for the comma; the volume has at most three digits and
    // can be left out.
    int w = 12;
    if (isConst)
        w = int(std::max({action.size(), sndAct.size(), effect.size(), pitchValue.size()})) + 1;
    gen.FInitInfo.FFieldWidth = w;
    // Outside C the sound fields form a nested record with its own parentheses. C lets the inner
    // braces of an initialiser be omitted, so there the values follow in one flat list.
    const bool group = isConst && !gen.D.C();
    col.Add(QStringLiteral("Action"), action);
    if (group)
        col.Raw(QStringLiteral("  ("));
    col.Add(QStringLiteral("Sound.SndAct"), sndAct);
    col.Add(QStringLiteral("Sound.Effect"), effect);
    col.Add(QStringLiteral("Sound.Pitch"), pitchValue);
    col.Add(QStringLiteral("Sound.Volume"), vol);
    if (group) {
        // Must come before the closing parenthesis is added, while the volume is still the last
        // line; no separator may stand before that parenthesis.
        col.DropLastComma();
        col.Raw(QStringLiteral("  )"));
    }
    if (col.IsEmpty())
        return;
    if (gen.D.C())
        file.Empty();
    // Removes the comma after the volume in the flat C form. In the grouped form the last line is
    // the parenthesis, which holds no comma, so nothing changes.
    if (isConst)
        col.DropLastComma();
    col.WriteTo(file);
}
