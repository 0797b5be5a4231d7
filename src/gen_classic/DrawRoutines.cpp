/*
 * Turns a numeric routine kind into a call to the writer that emits that drawing routine, and
 * builds the template values for such text from the generator's settings.
 */
#include "gen_classic/DrawRoutines.h"

#include "gen_classic/ClassicGen.h"
#include "emit/LineFile.h"

#include "emit/TextHelpers.h"

TTemplateValues DrawRoutineValues(const TClassicGen& g, bool constant)
{
    TTemplateValues v;
    v.Set(QStringLiteral("P"), g.DisplayLibPrefix)
        .Set(QStringLiteral("S"), g.DisplayLibSuffix)
        .Set(QStringLiteral("F"), g.FontRoutineName)
        .Set(QStringLiteral("I"), g.ImageRoutineName)
        .Set(QStringLiteral("K"), ConstPrefix(g.Env, constant))
        .Set(QStringLiteral("C"), constant ? QStringLiteral("C") : QString())
        .Set(QStringLiteral("CL"), g.Env.Gen.CaptionLengthFieldName)
        .Set(QStringLiteral("CH"), g.Env.Gen.CaptionHeightFieldName)
        .Set(QStringLiteral("Blank"), QStringLiteral(" "))
        .Flag(QStringLiteral("tiva"), g.Env.Settings.ControllerKind() == DisplayCtl::_ctTIVA);
    return v;
}

void WriteDrawRoutine(TClassicGen& g, TLineFile& out, int kind)
{
    // The ordinary kind is odd up to 18, its constant form the even kind after it.
    using TWriter = void (*)(const TClassicGen&, TLineFile&, bool);
    // Position fixes the kind number: entry n serves kinds 2n+1 and 2n+2, so inserting or
    // reordering entries renumbers the routines after them.
    static const TWriter pairs[] = {WriteDrawButton, WriteDrawRoundButton, WriteDrawLabel,
                                    WriteDrawImage,  WriteDrawCircle,      WriteDrawCircleButton,
                                    WriteDrawBox,    WriteDrawRoundBox,    WriteDrawLine};
    if (kind >= 1 && kind <= 18) {
        // Kinds 7 and 8 both divide down to index 3, WriteDrawImage; only 8 is even and passes
        // true for the constant form.
        pairs[(kind - 1) / 2](g, out, kind % 2 == 0);
        return;
    }
    if (kind == 21)
        return WriteDrawCheckBox(g, out);
    if (kind == 22)
        return WriteDrawRadioButton(g, out);
    if (kind == 23) {
        WriteProgressBarHelpers(g, out);
        return WriteDrawProgressBar(g, out);
    }
    // Kinds 19, 20 and others unmatched above write nothing to out; the shared label is recorded
    // once, however many such kinds arrive.
    const QString place = QStringLiteral("draw routines");
    if (!g.NotYetWritten.contains(place))
        g.NotYetWritten << place;
}
