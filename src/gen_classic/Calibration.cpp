/*
 * Writes the Calibrate procedure into the generated driver source. WriteCalibrate decides whether
 * one is needed and hands over to the resistive writer or the touch-chip writer. Both put their
 * statements between WriteCalibrateHeader and WriteCalibrateFooter, and build them through
 * TCalTok, which hides the differences in syntax and library names between the dialects. The
 * generated routine shows a mark in white, takes a reading, and draws over the mark in black
 * before showing another.
 */
#include "gen_classic/Calibration.h"

#include "gen_classic/ClassicGen.h"
#include "gen_classic/LineFile.h"

#include "emit/BoardQuirks.h"
#include "emit/CompilerProject.h"
#include "emit/TextHelpers.h"

#include <algorithm>

namespace {

// The tokens of the calibration routines and the drawing forms they write.
struct TCalTok {
    // P and S are copied when the object is built, so SetLibraryNames must have run on the
    // generator before a TCalTok is made.
    const TClassicGen& G;
    QString Ind, Term, Quote, Addr, Comment, P, S;
    explicit TCalTok(const TClassicGen& g)
        : G(g), Ind(g.D.Pick({.C = "  ", .Pascal = "    ", .Basic = "  "})), Term(g.D.End()), Quote(g.D.Pick({.C = "\"", .Pascal = "'", .Basic = "\""})), Addr(g.D.Pick({.C = "", .Pascal = "@", .Basic = "@"})),
          Comment(g.D.Pick({.C = "//", .Pascal = "//", .Basic = "'"})), P(g.DisplayLibPrefix), S(g.DisplayLibSuffix)
    {
    }
    // Indentation, library prefix and statement end are added here, so callers pass just the bare
    // routine name with its arguments.
    QString Call(const QString& routine) const { return Ind + P + routine + Term; }
    QString Text(const char* text, int x, int y) const
    {
        // The arg calls bind to the last literal alone, so a per cent sign inside the text would
        // not be taken as a placeholder.
        return Call(QStringLiteral("Write_Text(") + Quote + QLatin1String(text) + Quote + QStringLiteral(", %1, %2)").arg(x).arg(y));
    }
    QString Line(int x1, int y1, int x2, int y2) const
    {
        return Call(QStringLiteral("Line(%1, %2, %3, %4)").arg(x1).arg(y1).arg(x2).arg(y2));
    }
    QString Pen(const char* colour) const
    {
        // The suffix belongs to the constant, not to the routine: with "_16bit" the colour
        // CL_WHITE becomes CL_WHITE_16bit.
        return Call(QStringLiteral("Set_Pen(") + QLatin1String(colour) + S + QStringLiteral(", 3)"));
    }
    QString Font(const char* colour) const
    {
        // The suffix goes in at three places, the font name, the colour and the orientation. With
        // "_16bit" the font is TFT_16bit_defaultFont.
        return Call(QStringLiteral("Set_Font(") + Addr + QStringLiteral("TFT") + S + QStringLiteral("_defaultFont, ")
                    + QLatin1String(colour) + S + QStringLiteral(", FO_HORIZONTAL") + S + u')');
    }
    QString Brush(const char* colour) const
    {
        return Call(QStringLiteral("Set_Brush(1, ") + QLatin1String(colour) + S + QStringLiteral(", 0, 0, 0, 0)"));
    }
    // Does not go through Call, since Delay_ms must not get the display library prefix.
    QString Delay() const { return Ind + QStringLiteral("Delay_ms(500)") + Term; }
};

// An arrow of three lines and its label, pointing at one corner of the resistive calibration screen.
struct TArrow {
    // Each row is x1, y1, x2, y2, in the order WriteArrow passes them to Line. LabelFirst only
    // chooses whether the label is written before or after the three lines.
    int Lines[3][4];
    int LabelX, LabelY;
    const char* Label;
    bool LabelFirst;
};

void WriteArrow(const TCalTok& t, const TArrow& a, TLineFile& out)
{
    if (a.LabelFirst)
        out << t.Text(a.Label, a.LabelX, a.LabelY);
    for (const auto& l : a.Lines)
        out << t.Line(l[0], l[1], l[2], l[3]);
    if (!a.LabelFirst)
        out << t.Text(a.Label, a.LabelX, a.LabelY);
}

QString MinimumCall(const TCalTok& t)
{
    return t.Ind + QStringLiteral("TP_TFT_Calibrate_Min()") + t.Term + QString(22, u' ') + t.Comment
           + QStringLiteral(" Calibration of TP minimum");
}

// The gap before the trailing comment is a parameter because the callers use 22 blanks when the
// maximum is read first and 23 when it is read second.
QString MaximumCall(const TCalTok& t, int blanks)
{
    return t.Ind + QStringLiteral("TP_TFT_Calibrate_Max()") + t.Term + QString(blanks, u' ') + t.Comment
           + QStringLiteral(" Calibration of TP maximum");
}

} // namespace

// Must be paired with WriteCalibrateFooter, which closes the block opened here. Pascal needs a
// separate "begin" line, which the footer matches with "  end;".
void WriteCalibrateHeader(TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    out << QString();
    if (d.C())
        out << QStringLiteral("void Calibrate() {");
    else if (d.Pascal())
        out << QStringLiteral("procedure Calibrate();") << QStringLiteral("  begin");
    else if (d.Basic())
        out << QStringLiteral("sub procedure Calibrate()");
}

void WriteCalibrateFooter(TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    if (d.C())
        out << QStringLiteral("}");
    else if (d.Pascal())
        out << QStringLiteral("  end;") << QString();
    else if (d.Basic())
        out << QStringLiteral("end sub") << QString();
}

void WriteControllerCalibrate(TClassicGen& g, TLineFile& out)
{
    const TCalTok t(g);
    const TEmitEnv& env = g.Env;
    const int W = env.Context.DisplayWidth;
    const int H = env.Context.DisplayHeight;
    // Every touch controller kind other than 2 takes the TSC2006 markers and constants.
    const bool stmpe = env.Settings.TouchControllerKind() == 2;
    // The extents are names of constants in the generated code, not numbers. The numeric width and
    // height are used below only to centre the text.
    QString xExtent = QStringLiteral("DISP_WIDTH"), yExtent = QStringLiteral("DISP_HEIGHT");
    if (env.Settings.ControllerKind() == 20) {
        xExtent = QStringLiteral("DisplayWidth");
        yExtent = QStringLiteral("DisplayHeight");
        // For controller kind 20 in portrait the two names change places, so x runs to
        // DisplayHeight and y to DisplayWidth.
        if (IsPortraitDisplay(env))
            std::swap(xExtent, yExtent);
    }
    // The last pixel is one less than the extent; with the prefix "TFT_" this becomes
    // "TFT_DISP_WIDTH-1".
    const QString right = t.P + xExtent + QStringLiteral("-1");
    const QString bottom = t.P + yExtent + QStringLiteral("-1");
    const QString topLeft = QStringLiteral("Circle(0, 0, 3)");
    const QString bottomLeft = QStringLiteral("Circle(0, ") + bottom + QStringLiteral(", 3)");
    const QString topRight = QStringLiteral("Circle(") + right + QStringLiteral(", 0, 3)");
    const QString bottomRight = QStringLiteral("Circle(") + right + QStringLiteral(", ") + bottom + QStringLiteral(", 3)");
    // The STMPE610 goes round counter-clockwise, the TSC2006 clockwise.
    const struct {
        // Marker and Constant of a row belong together: the circle must appear at the corner whose
        // constant goes to CalibratePoint. Moving one without the other would tie a touch to the
        // wrong corner.
        QString Marker;
        const char* Constant;
    } corners[2][4] = {
        {{topLeft, "_TSC2006_DISP_0_0"},
         {topRight, "_TSC2006_DISP_XMAX_0"},
         {bottomRight, "_TSC2006_DISP_XMAX_YMAX"},
         {bottomLeft, "_TSC2006_DISP_0_YMAX"}},
        {{topLeft, "STMPE610_FIRST_CORNER"},
         {bottomLeft, "STMPE610_SECOND_CORNER"},
         {bottomRight, "STMPE610_THIRD_CORNER"},
         {topRight, "STMPE610_FOURTH_CORNER"}},
    };

    WriteCalibrateHeader(g, out);
    // The text is centred by assumed widths of 230 and 210 and kept from going negative. A 320 by
    // 240 display puts the lines at (45, 105) and (55, 135); at width 200 the first would start at
    // -15 and is moved to 0.
    out << t.Call(QStringLiteral("Fill_Screen(CL_BLACK") + t.S + u')')
        << t.Call(QStringLiteral("Set_Font(") + t.Addr + t.P + QStringLiteral("defaultFont, CL_WHITE") + t.S
                  + QStringLiteral(", FO_HORIZONTAL") + t.S + u')')
        << t.Text("Touch points on the screen as they", std::max(0, (W - 230) / 2), std::max(0, H / 2 - 15))
        << t.Text("appear to calibrate touchscreen.", std::max(0, (W - 210) / 2), std::max(0, H / 2 + 15));
    for (int i = 0; i < 4; ++i) {
        // The statements for one corner are written in full for each pass, so the generated
        // routine has no loop of its own.
        const auto& corner = corners[stmpe ? 1 : 0][i];
        const QString marker = t.Call(corner.Marker);
        if (stmpe)
            out << t.Ind + QStringLiteral("STMPE610_ClearInterruptFlagsAndFIFO()") + t.Term;
        // The same marker text is used twice, first with a white brush and then with a black one,
        // which hides the circle against the black screen.
        out << t.Brush("CL_WHITE") << marker
            << t.Ind + g.TouchLibPrefix + QStringLiteral("CalibratePoint(") + QLatin1String(corner.Constant) + u')' + t.Term;
        // For the first three corners the delay comes before the marker is hidden, for the last
        // one after it.
        if (i < 3)
            out << t.Delay() << t.Brush("CL_BLACK") << marker;
        else
            out << t.Brush("CL_BLACK") << marker << t.Delay();
    }
    WriteCalibrateFooter(g, out);
}

void WriteResistiveCalibrate(TClassicGen& g, TLineFile& out)
{
    const TCalTok t(g);
    const TEmitEnv& env = g.Env;
    const int W = env.Context.DisplayWidth;
    const int H = env.Context.DisplayHeight;
    // The test is strict, so a square display counts as landscape.
    const bool portrait = W < H;
    const bool listed = IsCalibrationListBoard(env);
    // Without a quirks table in the environment the program's own table is used. A board whose
    // name it lists, compared with case, has its maximum read before its minimum.
    const TBoardQuirks& quirks = env.Quirks ? *env.Quirks : TBoardQuirks::Program();
    const bool maxFirst = quirks.HasName(QLatin1String(TBoardQuirks::MaxFirstCalibrationBoardName),
                                         env.Settings.BoardCB.Text(), Qt::CaseSensitive);
    // The variants by board list and shape: where the instruction stands, the first and the second arrow.
    struct TVariant {
        int TextX, TextY;
        TArrow First, Second;
    };
    // Indexed by board list, then by shape. The three lines of an arrow share its tip, and the two
    // arrows of a variant point at opposite corners: on a 320 by 240 display of another board the
    // tips are (319, 1) and (0, 239). A change to one corner has to be made in all three lines.
    const TVariant variants[2][2] = {
        {// other boards: landscape, portrait
         {50, 80,
          {{{W - 5, 1, W - 1, 1}, {W - 10, 10, W - 1, 1}, {W - 1, 5, W - 1, 1}}, W - 90, 20, "first here", false},
          {{{0, H - 1, 0, H - 5}, {0, H - 1, 5, H - 1}, {0, H - 1, 10, H - 10}}, 15, H - 40, "now here ", false}},
         {1, H / 2,
          {{{W - 11, H - 11, W - 1, H - 1}, {W - 7, H - 1, W - 1, H - 1}, {W - 1, H - 7, W - 1, H - 1}}, H / 2, H - 30,
           "first here", false},
          {{{0, 0, 10, 10}, {0, 0, 6, 0}, {0, 0, 0, 6}}, 20, 5, "now here", false}}},
        {// listed boards: landscape, portrait
         {50, 80,
          {{{W - 5, H - 1, W - 1, H - 1}, {W - 11, H - 11, W - 1, H - 1}, {W - 1, H - 6, W - 1, H - 1}}, W - 110, H - 20,
           "first here", false},
          {{{0, 0, 5, 0}, {0, 0, 0, 5}, {0, 0, 10, 10}}, 20, 5, "now here ", true}},
         {1, W / 2,
          {{{0, H - 1, 5, H - 1}, {0, H - 1, 0, H - 6}, {0, H - 1, 10, H - 11}}, 20, H - 30, "first here", false},
          {{{W - 1, 0, W - 6, 0}, {W - 1, 0, W - 1, 5}, {W - 1, 0, W - 11, 10}}, H / 2, 15, "now here ", true}}},
    };
    const TVariant& v = variants[listed ? 1 : 0][portrait ? 1 : 0];

    WriteCalibrateHeader(g, out);
    out << t.Pen("CL_WHITE") << t.Font("CL_WHITE") << t.Text("Touch selected corners for calibration", v.TextX, v.TextY);
    WriteArrow(t, v.First, out);
    // The reading stands after the first arrow is drawn and before the pen and font turn black, so
    // the arrow is still visible while it is taken.
    out << QString() << (maxFirst ? MaximumCall(t, 22) : MinimumCall(t)) << t.Delay() << QString() << t.Pen("CL_BLACK")
        << t.Font("CL_BLACK");
    // Repeating the arrow with the same data covers exactly the lines and the label drawn before.
    WriteArrow(t, v.First, out);
    out << QString() << t.Pen("CL_WHITE") << t.Font("CL_WHITE");
    WriteArrow(t, v.Second, out);
    // The choice is the reverse of the one above, so each reading is written exactly once whatever
    // the board.
    out << QString() << (maxFirst ? MinimumCall(t) : MaximumCall(t, 23)) << t.Delay();
    WriteCalibrateFooter(g, out);
}

void WriteCalibrate(TClassicGen& g, TLineFile& out)
{
    // Checked before the header is written, so a panel that is off or uses a preset leaves no
    // empty Calibrate behind.
    if (!TouchPanelEnabled(g.Env) || TouchPresetSelected(g.Env))
        return;
    if (g.Env.Settings.TouchControllerKind() == 1)
        WriteResistiveCalibrate(g, out);
    else
        WriteControllerCalibrate(g, out);
}
