/*
 * Writes the settings section of a project file from the settings store and reads it back so that
 * the store ends up holding what the file says. TSettingsReader vets the lines, then applies them
 * twice: once with the field handlers live, so that lists fill, and once with the handlers aside,
 * to put the file's values back. It then derives the dependent values and compares the file with
 * what the writer would produce. Differences become notices, and what the writer cannot express
 * goes to KeptSettings, which a later save can hand to the writer again.
 */
#include "project/ProjectSettingsSection.h"
#include "platform/LoadCorrections.h"

#include "platform/FileUtils.h"

#include "project/ProjectBoolText.h"
#include "project/ProjectSettingsKeys.h"
#include "project/ProjectState.h"
#include "platform/Dialogs.h"
#include "project_settings/BoardValues.h"
#include "project_settings/CodeBlocks.h"
#include "project_settings/ProjectSettings.h"

#include <QRegularExpression>
#include <QSet>
#include <QHash>
#include <algorithm>
#include <utility>

namespace {

// Check boxes among the connection and Tiva lines are written in capitals, while keyed lines go
// through BoolText.
QString UpperBoolText(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool IsFt800(const TProjectSettings& s)
{
    const int kind = s.ControllerKind();
    // Relies on the kinds of this family being numbered without a gap from _ctFT800 to _ctFT811.
    // VetSection tests the same range on the file's text, so both have to change together.
    return kind >= DisplayCtl::_ctFT800 && kind <= DisplayCtl::_ctFT811;
}

QString ConnectionLine(const QString& key, const QString& value)
{
    // Pads the key to 24 characters, so "CS" is followed by 22 blanks and "= ". A longer key is
    // not cut.
    return key.leftJustified(24) + QStringLiteral("= ") + value;
}

void CodeBlock(QStringList& lines, const TProjectSettings& s, const char* block)
{
    // A name that is not in the code block table writes nothing. An empty memo still gets its two
    // markers.
    const QString name = QLatin1String(block);
    for (const TCodeBlock& code : CodeBlocks())
        if (name == QLatin1String(code.Name)) {
            lines << name + QStringLiteral("_START");
            lines << s.Field(QLatin1String(code.Memo)).Lines();
            lines << name + QStringLiteral("_END");
        }
}

void KeyedLines(QStringList& lines, const TProjectSettings& s, const TKeyedBlock& block)
{
    // A block with an empty name, the resistive one, puts its lines straight into the section.
    const bool markers = *block.Name != 0;
    if (markers)
        lines << QLatin1String(block.Name) + QStringLiteral("_START");
    for (const TKeyedLine& l : block.Lines)
        lines << QLatin1String(l.Key) + KeyedValueText(s, l);
    if (markers)
        lines << QLatin1String(block.Name) + QStringLiteral("_END");
}

void Ft800Blocks(QStringList& lines, const TProjectSettings& s)
{
    lines << QString() << QStringLiteral("TFT_CONNECTION_START");
    for (const TSettingsField* f : s.Field("TFT_Connections_GB_FT800").Children()) {
        // An edit or combo box is keyed by its label in capitals and a check box by its field name
        // without the suffix. The reader looks both up as key plus "_FT800", so a label has to
        // match the name of its field.
        switch (f->Kind()) {
        case TFieldKind::LabeledEdit:
        case TFieldKind::ComboBox:
            // A hidden field is left out of the file, which is why the reader shows the fields it
            // restores. Check boxes are written whether visible or not.
            if (f->Visible())
                lines << ConnectionLine(f->LabelCaption().toUpper(), f->Text());
            break;
        case TFieldKind::CheckBox: {
            QString key = f->Name();
            key.remove(QStringLiteral("_FT800"));
            lines << ConnectionLine(key.toUpper(), UpperBoolText(f->Checked()));
            break;
        }
        default:
            break;
        }
    }
    lines << QStringLiteral("TFT_CONNECTION_END");

    lines << QString();
    KeyedLines(lines, s, Ft800TouchKeys());
    lines << QString();
    KeyedLines(lines, s, Ft800DisplayKeys());
}

void TivaBlock(QStringList& lines, const TProjectSettings& s)
{
    lines << QStringLiteral("TFT_TIVA_PARAMETERS_START");
    // Both groups go into one block, and the group a field came from is not recorded. NamedBlock
    // finds the field again by its key plus "_TIVA", so a key has to be unique across the two.
    for (const char* group : {"DisplayandTimings_Tiva_GB", "DMAandEPI_Tiva_GB"}) {
        for (const TSettingsField* f : s.Field(QLatin1String(group)).Children()) {
            QString key = f->Name();
            key.remove(QStringLiteral("_TIVA"));
            key = key.toUpper();
            if ((f->Kind() == TFieldKind::LabeledEdit || f->Kind() == TFieldKind::ComboBox) && f->Visible())
                lines << ConnectionLine(key, f->Text());
            else if (f->Kind() == TFieldKind::CheckBox)
                lines << ConnectionLine(key, UpperBoolText(f->Checked()));
        }
    }
    lines << QStringLiteral("TFT_TIVA_PARAMETERS_END");
}

void ClassicConnectionBlocks(QStringList& lines, const TProjectSettings& s)
{
    lines << QStringLiteral("TFT_CONNECTION_START");
    // The edits are numbered slots and the label carries the connection's name, so the label is
    // written unchanged as the key.
    for (const TSettingsField* f : s.Field("TFT_Connections_GB").Children())
        if (f->Kind() == TFieldKind::LabeledEdit && f->Visible())
            lines << ConnectionLine(f->LabelCaption(), f->Text());
    lines << QStringLiteral("TFT_CONNECTION_END");
}

void TouchConnectionBlock(QStringList& lines, const TProjectSettings& s)
{
    lines << QStringLiteral("TP_CONNECTION_START");
    // Here the key is the field's own name, and the reader finds the field by it directly.
    for (const TSettingsField* f : s.Field("TP_Connections_GB").Children())
        if (f->Kind() == TFieldKind::Edit && f->Visible())
            lines << ConnectionLine(f->Name(), f->Text());
    lines << QStringLiteral("TP_CONNECTION_END");
}

const char* TouchFieldOf(const TProjectSettings& s, const char* ft800, const char* kind1, const char* kind2,
                         const char* kind3)
{
    // The display decides first: for the EVE family the touch controller's kind is not looked at.
    // An unknown kind gives nullptr, so callers test the result before they use it.
    if (IsFt800(s))
        return ft800;
    switch (s.TouchControllerKind()) {
    case TouchCtl::_tpctDefault:
        return kind1;
    case TouchCtl::_tpctSTMPE610:
        return kind2;
    case TouchCtl::_tpctTSC2006:
        return kind3;
    default:
        return nullptr;
    }
}

} // namespace

// Without a matching touch field the answer is false, which the writer puts out as "CALIBRATION
// = Manual".
bool TouchPresetSelected(const TProjectSettings& s)
{
    const char* name = TouchFieldOf(s, "Preset_RB_FT800", "Preset_RB", "Preset_RB_STMPE610", "Preset_RB_TSC2006");
    return name && s.Field(QLatin1String(name)).Checked();
}

bool TouchPanelEnabled(const TProjectSettings& s)
{
    // The TSC2006 case uses the box whose name ends in "_TIVA". The reader's TP_ENABLE branch
    // names the same four boxes and has to stay in step.
    const char* name = TouchFieldOf(s, "EnableTPCheckBox_FT800", "EnableTPCheckBox", "EnableTPCheckBox_STMPE610",
                                    "EnableTPCheckBox_TIVA");
    return name && s.Field(QLatin1String(name)).Checked();
}

namespace {

// The kept lines and blocks of a project put back where the writer wrote nothing of theirs: a line whose key it
// does not write and a block it does not write go before the section's end; the lines of a block it writes
// that it has no key for go into it. Code and connection blocks are the store's alone once it writes them.
void PutBackKept(QStringList& lines, const QList<QStringList>& kept)
{
    if (kept.isEmpty())
        return;
    // The freshly written lines are cut into items again. The line numbers in these items hold
    // only until something is inserted, so the loop below collects and the insertions come after
    // it.
    const std::vector<TSectionItem> items =
        SettingsSectionItems(lines, IndexOfLine(lines, QStringLiteral("PROJECT_INFO_START")) + 1);
    QSet<QString> top;
    QHash<QString, TSectionItem> blocks;
    for (const TSectionItem& item : items)
        item.Block ? void(blocks.insert(item.Name, item)) : void(top.insert(item.Name));
    QStringList tail;
    std::vector<std::pair<qsizetype, QStringList>> into;
    for (const QStringList& entry : kept) {
        // One string is a line of its own; a longer entry is a block with its markers.
        // CompareWithWriter stores them in just these two shapes.
        if (entry.size() == 1) {
            QString key;
            QString value;
            SplitKeyValue(entry[0], key, value);
            if (!top.contains(key))
                tail << entry[0];
            continue;
        }
        // Takes off "_START": "TOUCH_PANEL_START" gives "TOUCH_PANEL".
        const QString name = entry[0].trimmed().chopped(6);
        if (!blocks.contains(name)) {
            tail << QString() << entry;
            continue;
        }
        if (IsCodeBlock(name) || name == QLatin1String("TFT_CONNECTION") || name == QLatin1String("TP_CONNECTION"))
            continue;
        const TSectionItem& block = blocks[name];
        // Keys inside a block are compared in capitals, as the reader finds them without regard to
        // case. Keys of single lines above are compared as they stand.
        QSet<QString> keys;
        for (qsizetype j = block.First + 1; j < block.Last; ++j) {
            QString key;
            QString value;
            SplitKeyValue(lines[j], key, value);
            keys.insert(key.toUpper());
        }
        QStringList missing;
        // Runs from the second line to the last but one, which leaves out the entry's own markers.
        for (qsizetype j = 1; j + 1 < entry.size(); ++j) {
            QString key;
            QString value;
            SplitKeyValue(entry[j], key, value);
            if (!keys.contains(key.toUpper()))
                missing << entry[j];
        }
        // The position is that of the written block's end marker, so the lines go in just before
        // it.
        into.push_back({block.Last, missing});
    }
    // Filled from the bottom up, so that an insertion does not move a position still to come: with
    // blocks ending at 40 and 70, the one at 70 is done first.
    std::sort(into.begin(), into.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Inserting backwards at one spot keeps the order: for "a", "b" first "b" goes in, then "a" in
    // front of it.
    for (const auto& [at, added] : into)
        for (qsizetype k = added.size(); k-- > 0;)
            lines.insert(at, added[k]);
    if (tail.isEmpty())
        return;
    // Sets the kept lines apart from the section's last lines. A tail that begins with a block
    // brings its own empty line.
    if (!tail.first().isEmpty())
        tail.prepend(QString());
    // Before the empty line and "PROJECT_INFO_END" that end the section.
    const qsizetype end = lines.size() - 2;
    // The position is taken after the insertions into the blocks, so these do not upset it. The
    // loop runs backwards to keep the order of the tail.
    for (qsizetype k = tail.size(); k-- > 0;)
        lines.insert(end, tail[k]);
}

} // namespace

// The order of the lines matters when they are read back: the display and touch controllers come
// first because later lines, such as CALIBRATION, pick their field by them. CompareWithWriter
// calls this without kept lines, so that what the settings cannot express shows up as missing.
QStringList ProjectSettingsSectionLines(const TProjectSettings& s, bool externalResources,
                                        const QList<QStringList>& kept)
{
    QStringList lines{QString(), QStringLiteral("PROJECT_INFO_START"), QString()};
    lines << QStringLiteral("VERSION       = ") + QString::number(ProjectFormatVersion);
    lines << QStringLiteral("BOARD         = ") + s.BoardCB.Text();
    lines << QStringLiteral("COMPILER      = ") + s.CompilerCB.Text();
    // Taken from FControllerName and not from the combo box, because the reader sets a name such
    // as "ILI9341_8bit" without selecting an item.
    lines << QStringLiteral("CONTROLLER    = ") + s.FControllerName;
    lines << QStringLiteral("TPCONTROLLER  = ") + s.TouchPanelControllerlCB.Text();
    lines << QStringLiteral("DIMENSIONS    = ") + QString::number(s.FPageWidth) + u'x' +
                 QString::number(s.FPageHeight);
    lines << QStringLiteral("DEVICE        = ") + s.DeviceCB.Text();
    lines << QStringLiteral("CLOCK         = ") + s.deviceClock.Text();

    const bool ft800 = IsFt800(s);
    // Three layouts follow: the EVE family, Tiva and the rest. VetSection tells an EVE file from a
    // classic one by the blocks and the key written here.
    if (ft800) {
        Ft800Blocks(lines, s);
    } else if (s.ControllerKind() == DisplayCtl::_ctTIVA) {
        lines << QString();
        TivaBlock(lines, s);
        lines << QString();
        // On Tiva a touch controller other than the TSC2006 adds no block of its own.
        if (s.TouchControllerKind() == TouchCtl::_tpctTSC2006)
            KeyedLines(lines, s, Tsc2006Keys());
    } else {
        lines << QString();
        const int touch = s.TouchControllerKind();
        if (touch == TouchCtl::_tpctDefault)
            KeyedLines(lines, s, ResistiveKeys());
        else if (touch == TouchCtl::_tpctSTMPE610)
            KeyedLines(lines, s, Stmpe610Keys());
        lines << QString();
        ClassicConnectionBlocks(lines, s);
        lines << QString();
        // An STMPE610 is described by its keyed block alone, so it gets neither touch connections
        // nor ADC code.
        if (touch != TouchCtl::_tpctSTMPE610) {
            TouchConnectionBlock(lines, s);
            lines << QString();
            CodeBlock(lines, s, "ADC_CODE");
        }
    }

    lines << QString();
    CodeBlock(lines, s, "INIT_MCU_CODE");

    // These routines do not exist for the EVE family. VetSection takes their key and blocks as the
    // sign of a classic project.
    if (!ft800) {
        lines << QString();
        lines << QStringLiteral("CUSTOM_TFT_ROUTINES = ") + BoolText(s.Field("SetActiveCB").Checked());
        CodeBlock(lines, s, "AUXILIARY_CODE");
        lines << QString();
        CodeBlock(lines, s, "SET_INDEX_CODE");
        lines << QString();
        CodeBlock(lines, s, "WRITE_COMMAND_CODE");
        lines << QString();
        CodeBlock(lines, s, "WRITE_DATA_CODE");
    }

    lines << QString();
    // Written without blanks around "="; the reader trims both sides, so the two forms read alike.
    lines << QStringLiteral("EXT_MEM_TYPE=") + s.MediaCB.Text();
    CodeBlock(lines, s, "EXT_MEM_DECL_CODE");
    lines << QString();
    CodeBlock(lines, s, "INIT_EXT_MEM_CODE");
    lines << QString();
    CodeBlock(lines, s, "GET_DATA_CODE");

    lines << QString();
    // The reader looks for the words "Preset" and "Manual" in this line, and for exactly "0" or
    // "1" in the next one.
    lines << (TouchPresetSelected(s) ? QStringLiteral("CALIBRATION   = Preset") : QStringLiteral("CALIBRATION   = Manual"));
    lines << (TouchPanelEnabled(s) ? QStringLiteral("TP_ENABLE     = 1") : QStringLiteral("TP_ENABLE     = 0"));

    lines << QString();
    lines << (s.Field("CodeRB").Checked() ? QStringLiteral("RSRC_FORMAT   = CODE")
                                          : QStringLiteral("RSRC_FORMAT   = BINARY"));
    lines << QStringLiteral("RSRC_JPEG2BMP = ") + BoolText(s.Field("Jpeg2BmpCHB").Checked());
    lines << QStringLiteral("RSRC_FILESYS  = ") + BoolText(s.Field("FileSystemCHB").Checked());
    lines << QStringLiteral("EXT_RSRC = ") + BoolText(externalResources);

    lines << QString() << QStringLiteral("//FONT SPACE OPTIONS");
    lines << QStringLiteral("ONE_PIXEL_SPACE_WIDTH = ") + BoolText(s.Field("onePixelSpaceCB").Checked());

    // PutBackKept inserts its tail two lines before the end, so this empty line and the marker
    // have to stay last.
    lines << QString() << QStringLiteral("PROJECT_INFO_END");
    PutBackKept(lines, kept);
    return lines;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

bool ParseDisplaySize(const QString& text, int& width, int& height)
{
    // "480x272" and "480 X 272" both give 480 and 272. On failure width and height are left
    // untouched. Negative or huge sides pass here, as ranges are the business of ValidDisplaySize.
    const qsizetype x = text.indexOf(u'x', 0, Qt::CaseInsensitive);
    if (x < 0)
        return false;
    bool okW = false;
    bool okH = false;
    const int w = text.left(x).trimmed().toInt(&okW, 10);
    const int h = text.mid(x + 1).trimmed().toInt(&okH, 10);
    if (!okW || !okH)
        return false;
    width = w;
    height = h;
    return true;
}

namespace {

// Holds the state of a single load. Read runs the steps in a fixed order, since each uses what
// earlier ones left behind: the vetted lines and items feed the two passes, and the replaced and
// missing head keys feed the notices at the end.
class TSettingsReader {
public:
    explicit TSettingsReader(TProjectState& project) : FProject(project), FSettings(project.Settings()) {}
    bool Read(const QStringList& lines, QString* error);

private:
    // Returns false so that a caller can fail and leave in one statement. The text reaches the
    // outside only when Read copies it to its error argument.
    bool Fail(const QString& message)
    {
        FError = message;
        return false;
    }
    // The value as a Boolean; false, with the error, for text that does not convert.
    bool BoolValue(const QString& value, bool& flag)
    {
        return ParseBool(value, flag) || Fail(QStringLiteral("'%1' is not a valid Boolean value.").arg(value));
    }
    // Checks or clears the box by the value; false, with the error, for text that does not convert.
    bool CheckByValue(TSettingsField& box, const QString& value)
    {
        bool flag = false;
        if (!BoolValue(value, flag))
            return false;
        box.SetChecked(flag);
        return true;
    }
    bool Line(const QString& line);
    bool BlockItem(const QString& name, const QStringList& block);
    void SelectEqual(TSettingsField& combo, const QString& value, bool firstWhenMissing)
    {
        // Without an exact match the box keeps its choice, or takes the first item if the caller
        // asks for that and there is one.
        const int index = combo.Items().indexOf(value);
        if (index >= 0)
            combo.SetItemIndex(index);
        else if (firstWhenMissing && !combo.Items().isEmpty())
            combo.SetItemIndex(0);
    }
    static void CheckOrDefault(TSettingsField& box, const QString& value, bool fallback)
    {
        bool flag = fallback;
        // The fallback is set again after a failed parse, so the result does not depend on what
        // ParseBool leaves in flag.
        if (!ParseBool(value, flag))
            flag = fallback;
        box.SetChecked(flag);
    }
    bool NamedBlock(const QStringList& block, const QString& suffix, bool checkBoxes);
    bool KeyedLine(const TKeyedLine& l, const QString& key, const QString& value, bool firstWhenMissing);
    bool KeyedBlock(const TKeyedBlock& keys, const QStringList& block);
    bool Connections(const QStringList& block);
    // The second reading: the file's values put back as they stand, over what the rules chose.
    void RestoreConnections(const QStringList& block);
    void RestoreCombo(TSettingsField& combo, const QString& value, const QString& key);
    void RestoreSize(const QString& size);
    // The head lines of the section: values that cannot stand are taken out (and named once read), missing
    // lines are remembered.
    QStringList VetHead(const QStringList& lines);
    void NameHeadCorrections();
    void NameBoardContradictions();
    // Language, architecture and source extension as the restored compiler and device say, leaving every
    // value the file gave as it stands.
    void FollowRestoredChoices();
    void RunRestoredClicks();

    TProjectState& FProject;
    TProjectSettings& FSettings;
    QString FError;
    // False in the first pass and true in the second. The same functions serve both and choose by
    // it between letting the rules work and putting raw values back.
    bool FRestore = false;
    // The section's lines as read (values that cannot stand put right or taken out), and as the file holds them
    // (lines left out taken out); the items read.
    QStringList FVetted;
    // Both lists keep the line count of the file: a line is emptied and not removed, so an index
    // in FItems fits them and the file's own lines alike.
    QStringList FCompare;
    std::vector<TSectionItem> FItems;
    void Drop(qsizetype i);
    void VetValue(const TKeyedLine& l, qsizetype i);
    void VetBlock(const TSectionItem& item);
    // Lines without "=" and second lines of a key or block are left out and named, numbers out of range brought
    // into it; false, with the error, for a project whose blocks are the other family's.
    bool VetSection(qsizetype start);
    // Every value the writer would write otherwise than the file holds it is named; what the writer does not
    // write is kept for it.
    void CompareWithWriter(const QStringList& fileLines);
    // Head keys whose value could not stand, with that value; head keys without a line.
    QList<std::pair<QString, QString>> FReplaced;
    QStringList FMissing;
};

// Every field's handlers put aside while it lives: values are set as they stand, no rule runs.
class TRulesAside {
public:
    explicit TRulesAside(TProjectSettingsForm& form) : FForm(form)
    {
        // Handlers are remembered by position, so the fields must not be reordered or removed
        // while the object lives.
        for (const auto& f : form.Fields()) {
            FHandlers.push_back({f->OnChange, f->OnClick});
            f->OnChange = nullptr;
            f->OnClick = nullptr;
        }
    }
    // Runs on early returns as well, so a failed pass does not leave the form without its
    // handlers.
    ~TRulesAside()
    {
        size_t n = 0;
        for (const auto& f : FForm.Fields()) {
            // Fields added at the end in the meantime have no stored handlers and are left alone.
            if (n >= FHandlers.size())
                break;
            f->OnChange = FHandlers[n].first;
            f->OnClick = FHandlers[n].second;
            ++n;
        }
    }
    // A copy would put the handlers back a second time, at a moment of its own.
    TRulesAside(const TRulesAside&) = delete;
    TRulesAside& operator=(const TRulesAside&) = delete;

private:
    TProjectSettingsForm& FForm;
    std::vector<std::pair<std::function<void(TSettingsField&)>, std::function<void(TSettingsField&)>>> FHandlers;
};

// A value as a notice shows it: control characters as "?", at most 60 characters.
QString Shown(const QString& value)
{
    // Cut before the characters are looked at, so a huge value costs little. The result has at
    // most 65 characters: 60, three dots and two quotes. Format characters are replaced too,
    // because direction marks among them could reorder the text of the notice.
    QString text = value.left(60);
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u'?';
    if (value.size() > 60)
        text += QStringLiteral("...");
    return u'"' + text + u'"';
}

void NoteSetting(const QString& text)
{
    TLoadCorrections::Note(QStringLiteral("Project settings: ") + text);
}

// A compiler name of the program's own form ("korvaC PRO for ARM"); any other text is no compiler.
bool KnownCompiler(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^korva(C|Pascal|Basic) PRO for ([A-Za-z0-9]+)$"));
    const QRegularExpressionMatch m = form.match(name);
    // The form alone is not enough: the last word has to be a family ArchitectureOfFamily knows,
    // so a name with an invented family is turned down.
    return m.hasMatch() && ArchitectureOfFamily(m.captured(2), false) != Arch::_arUnknown;
}

// A clock in Hz: empty, or a whole number of at most 32 bits.
bool ValidClock(const QString& clock)
{
    if (clock.isEmpty())
        return true;
    // Digits are checked one by one because the conversion below would also take a leading sign.
    // The limit is 4294967295.
    for (QChar c : clock)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    const qulonglong hz = clock.toULongLong(&ok, 10);
    return ok && hz <= 0xFFFFFFFFull;
}

// An MCU's name: printable ASCII without blanks.
bool ValidDevice(const QString& device)
{
    // Accepts the codes 0x21 to 0x7E. An empty name is turned down, whereas an empty clock is
    // accepted.
    return !device.isEmpty()
           && std::all_of(device.begin(), device.end(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
}

bool ValidDisplaySize(const QString& text)
{
    int w = 0, h = 0;
    if (!ParseDisplaySize(text, w, h))
        return false;
    // Both rule names have to exist in the range table, since the results are dereferenced at
    // once.
    const TRangeRule& rw = *RangeRuleOf(QStringLiteral("DisplayWidth"));
    const TRangeRule& rh = *RangeRuleOf(QStringLiteral("DisplayHeight"));
    return w >= rw.Min && w <= rw.Max && h >= rh.Min && h <= rh.Max;
}

// The display controller's name a "CONTROLLER" value stands for ("ILI9341_8BIT" is "ILI9341_8bit").
QString ControllerNameOf(const QString& value)
{
    // The CONTROLLER branch of Line rewrites the name in the same way, so the two have to agree on
    // what counts as a bus-width name.
    if (!value.contains(QLatin1String("_8BIT")) && !value.contains(QLatin1String("_16BIT")))
        return value;
    QString name = value;
    name.replace(name.indexOf(QLatin1String("BIT")), 3, QStringLiteral("bit"));
    return name;
}

void SplitNameValue(const QString& line, QString& name, QString& value)
{
    // Gives the same two parts as SplitKeyValue but no sign that "=" was missing, so callers test
    // the name for being empty instead.
    const qsizetype eq = line.indexOf(u'=');
    name = (eq < 0 ? line : line.left(eq)).trimmed();
    value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
}

QString LineValue(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    // Looks at no more than 255 characters after "="; anything beyond is cut before trimming.
    // VetHead and Line both use this, so the value checked is the value applied.
    return eq < 0 ? QString() : line.mid(eq + 1, 255).trimmed();
}

bool TSettingsReader::NamedBlock(const QStringList& block, const QString& suffix, bool checkBoxes)
{
    for (const QString& line : block) {
        QString name;
        QString value;
        SplitNameValue(line, name, value);
        if (name.isEmpty())
            continue;
        // The suffix turns a key of the file into a field name. A key without a field is passed
        // over here, and CompareWithWriter keeps its line for the next save.
        TSettingsField* f = FSettings.Form.Find(name + suffix);
        if (!f)
            continue;
        switch (f->Kind()) {
        case TFieldKind::LabeledEdit:
        case TFieldKind::Edit:
            // A plain edit gets its text in the second pass only, a labelled edit in both.
            if (f->Kind() == TFieldKind::LabeledEdit || FRestore)
                f->SetText(value);
            break;
        case TFieldKind::ComboBox:
            // The first pass ignores an unknown choice silently; the second names it, so that it
            // is reported once.
            if (FRestore)
                RestoreCombo(*f, value, name);
            else
                SelectEqual(*f, value, false);
            break;
        case TFieldKind::RangeSlider: {
            bool ok = false;
            const int n = value.toInt(&ok, 10);
            if (ok)
                f->SetPosition(n);
            break;
        }
        case TFieldKind::CheckBox:
            // A bad Boolean ends the load, but only for callers that ask for check boxes to be
            // read.
            if (checkBoxes && !CheckByValue(*f, value))
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

int IndexOfChoice(const TSettingsField& combo, const QString& value)
{
    const int index = combo.Items().indexOf(value);
    // For an empty value the trimmed comparison is skipped, so an item made of blanks is not taken
    // for it.
    if (index >= 0 || value.isEmpty())
        return index;
    // An item written with blanks after it is read back trimmed.
    for (int n = 0; n < combo.Items().size(); ++n)
        if (combo.Items()[n].trimmed() == value)
            return n;
    return -1;
}

// Applies one value by the kind its table row states. It returns false only for the kinds that
// insist on a Boolean; unusable text for the others leaves the field alone, gives a default or is
// named.
bool TSettingsReader::KeyedLine(const TKeyedLine& l, const QString& key, const QString& value, bool firstWhenMissing)
{
    TSettingsField& f = FSettings.Field(QLatin1String(l.Field));
    switch (l.Value) {
    case TKeyedValue::Text:
    case TKeyedValue::Number:
        // In the first pass an empty value leaves what the rules chose; in the second it clears
        // the field, because the file says so.
        if (!value.isEmpty() || FRestore)
            f.SetText(value);
        return true;
    case TKeyedValue::Choice:
        // firstWhenMissing is true for the STMPE610 block alone, where an unknown choice falls
        // back to the first item in the first pass.
        if (FRestore)
            RestoreCombo(f, value, key);
        else if (const int index = IndexOfChoice(f, value); index >= 0)
            f.SetItemIndex(index);
        else if (firstWhenMissing && !f.Items().isEmpty())
            f.SetItemIndex(0);
        return true;
    case TKeyedValue::Bool:
        if (!CheckByValue(f, value))
            return false;
        // Has an effect in the first pass only, as the second runs with the handlers aside.
        // RunRestoredClicks calls this handler again once the values are final.
        if (f.Name() == QLatin1String("Enable_Interrupts_STMPE610") && f.Enabled() && f.OnClick)
            f.OnClick(f);
        return true;
    case TKeyedValue::BoolOr:
        CheckOrDefault(f, value, true);
        return true;
    case TKeyedValue::Item: {
        bool flag = false;
        if (!BoolValue(value, flag))
            return false;
        // A check list with fewer items than the table has rows is allowed; the surplus lines do
        // nothing.
        if (l.Item < f.Items().size())
            f.SetItemChecked(l.Item, flag);
        return true;
    }
    case TKeyedValue::Slider: {
        bool ok = false;
        const int n = value.toInt(&ok, 10);
        if (ok)
            f.SetPosition(n);
        return true;
    }
    }
    return true;
}

bool TSettingsReader::KeyedBlock(const TKeyedBlock& keys, const QStringList& block)
{
    // Compared by address, which works because the accessor returns the same table object at each
    // call.
    const bool stmpe610 = &keys == &Stmpe610Keys();
    if (stmpe610) {
        // Clears the triggers first, so a trigger without a line in the file ends up unchecked and
        // not as the store had it.
        TSettingsField& triggers = FSettings.Field("Interrupt_Triggers_STMPE610");
        for (int n = 0; n < triggers.Items().size(); ++n)
            triggers.SetItemChecked(n, false);
    }
    for (const QString& line : block) {
        QString name;
        QString value;
        if (!SplitKeyValue(line, name, value))
            continue;
        // An unknown key is passed over, while a value that fails stops the block and with it the
        // load.
        if (const TKeyedLine* l = KeyedLineOf(keys, name); l && !KeyedLine(*l, name, value, stmpe610))
            return false;
    }
    return true;
}

void TSettingsReader::RestoreCombo(TSettingsField& combo, const QString& value, const QString& key)
{
    const int index = IndexOfChoice(combo, value);
    // An empty value is put back as it is: unless the box has an empty item the index is -1, which
    // selects nothing.
    if (index >= 0 || value.isEmpty()) {
        combo.SetItemIndex(index);
        return;
    }
    // A choice the box does not offer: the box keeps its choice, and the change is named.
    NoteSetting(QStringLiteral("%1 %2 changed to %3").arg(key, Shown(value), Shown(combo.Text())));
}

// Rebuilds the connection fields from the file alone. The EVE family has a fixed field for each
// key; other controllers have numbered edits that take the file's names as labels in the order
// they come.
void TSettingsReader::RestoreConnections(const QStringList& block)
{
    if (IsFt800(FSettings)) {
        for (const QString& line : block) {
            QString name;
            QString value;
            SplitNameValue(line, name, value);
            TSettingsField* f = name.isEmpty() ? nullptr : FSettings.Form.Find(name + QStringLiteral("_FT800"));
            // The parent check keeps a line of this block from setting a field of another group
            // whose name also ends in "_FT800".
            if (!f || f->Parent() != FSettings.Form.Find(QStringLiteral("TFT_Connections_GB_FT800"))) {
                if (!name.isEmpty())
                    NoteSetting(QStringLiteral("TFT_CONNECTION line %1 has no field; left out").arg(Shown(line)));
                continue;
            }
            if (f->Kind() == TFieldKind::LabeledEdit) {
                f->SetText(value);
                // Shown because the writer leaves hidden fields out; a restored value in a hidden
                // field would be lost at the next save.
                f->SetVisible(true);
            } else if (f->Kind() == TFieldKind::ComboBox) {
                RestoreCombo(*f, value, name);
                f->SetVisible(true);
            } else if (f->Kind() == TFieldKind::CheckBox) {
                bool flag = false;
                // Unlike in Connections, a bad Boolean does not end the load here: the box keeps
                // its state and the change is named.
                if (ParseBool(value, flag))
                    f->SetChecked(flag);
                else
                    NoteSetting(QStringLiteral("%1 %2 changed to %3")
                                    .arg(name, Shown(value), Shown(UpperBoolText(f->Checked()))));
            }
        }
        return;
    }
    // Hides the 28 numbered edits left from the first pass, so that afterwards only those given a
    // connection below are visible and get written.
    for (int n = 0; n <= 27; ++n)
        FSettings.Field(QStringLiteral("LabeledEdit%1").arg(n)).SetVisible(false);
    // The same two counters go to every NextConnectionEdit call below, the ones for the board's
    // entries included. The file's lines are placed first and the board's extras after them.
    int plain = 0;
    int direction = 0;
    QStringList names;
    for (const QString& line : block) {
        QString name;
        QString value;
        SplitNameValue(line, name, value);
        if (name.isEmpty())
            continue;
        TSettingsField* edit = FSettings.NextConnectionEdit(name, plain, direction);
        // Null means that no edit is free for a connection of this name.
        if (!edit) {
            NoteSetting(QStringLiteral("TFT_CONNECTION line %1 is one too many; left out").arg(Shown(line)));
            continue;
        }
        edit->SetLabelCaption(name);
        edit->SetText(value);
        edit->SetVisible(true);
        names << name;
    }
    if (!FSettings.FBoard)
        return;
    // A connection the board lists and the file lacks (a project of an older catalogue) comes back as the board
    // gives it; the reading names it.
    for (const QString& entry : FSettings.FBoard->TftConnections) {
        QString name;
        QString value;
        SplitNameValue(entry, name, value);
        // The file's names win: a board entry the file already has, in whatever case, is not added
        // again.
        if (name.isEmpty() || names.contains(name, Qt::CaseInsensitive))
            continue;
        if (TSettingsField* edit = FSettings.NextConnectionEdit(name, plain, direction)) {
            edit->SetLabelCaption(name);
            edit->SetText(value);
            edit->SetVisible(true);
        }
    }
}

void TSettingsReader::RestoreSize(const QString& size)
{
    int w = 0, h = 0;
    if (!ParseDisplaySize(size, w, h))
        return;
    // Keeps the size as text too. Text that is no size has returned above and changes nothing.
    FProject.ProjectDimensions = size;
    FSettings.SetPageWidth(w);
    FSettings.SetPageHeight(h);
    // The list may hold the other orientation: for "272x480" the box selects "480x272" if it lacks
    // the plain size, while the page stays 272 wide and 480 high.
    const QString turned = QString::number(h) + u'x' + QString::number(w);
    const QString plainSize = QString::number(w) + u'x' + QString::number(h);
    int index = FSettings.SizeCB.Items().indexOf(plainSize);
    if (index < 0)
        index = FSettings.SizeCB.Items().indexOf(turned);
    if (index >= 0)
        FSettings.SizeCB.SetItemIndex(index);
    else
        FSettings.SizeCB.SetText(plainSize); // a size the controller does not list: kept as the file says
}

bool TSettingsReader::Connections(const QStringList& block)
{
    if (!FSettings.FBoard) {
        // Without a board definition the connection lines cannot be placed: only this block is skipped.
        if (FSettings.BoardCB.Text().compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0) {
            if (FProject.LoadCustomBoard)
                FProject.LoadCustomBoard();
        } else {
            TTaskDialogSpec spec;
            spec.Content = QStringLiteral("Board def not found. ");
            spec.Buttons = tbOk;
            spec.MainIcon = TTaskIcon::Error;
            Dialogs().ShowTaskDialog(spec);
        }
        return true;
    }
    // Takes no more lines than the board lists connections. Lines beyond that wait for the second
    // pass, which places them or names them.
    const qsizetype count = std::min<qsizetype>(FSettings.FBoard->TftConnections.size(), block.size());
    const bool ft800 = IsFt800(FSettings);
    int plain = 0;
    int direction = 0;
    for (qsizetype j = 0; j < count; ++j) {
        QString name;
        QString value;
        SplitNameValue(block[j], name, value);
        if (ft800) {
            // A key without a field is skipped without a notice, because RestoreConnections names
            // it in the second pass.
            TSettingsField* f = FSettings.Form.Find(name + QStringLiteral("_FT800"));
            if (!f)
                continue;
            if (f->Kind() == TFieldKind::LabeledEdit) {
                f->SetText(value);
            } else if (f->Kind() == TFieldKind::ComboBox) {
                SelectEqual(*f, value, false);
            } else if (f->Kind() == TFieldKind::CheckBox) {
                // A check box value that is no Boolean fails the whole load at this point.
                if (!CheckByValue(*f, value))
                    return false;
            }
            continue;
        }
        TSettingsField* edit = FSettings.NextConnectionEdit(name, plain, direction);
        if (!edit)
            continue;
        edit->SetLabelCaption(name);
        edit->SetText(value);
        edit->SetVisible(true);
    }
    return true;
}

// The keys of the lines outside the blocks the reader takes (the resistive-panel lines aside).
bool KnownTopKey(const QString& key)
{
    // Line returns before its branches for a key that is not listed, so a new branch there needs
    // its key here. VERSION is listed without having a branch: it is recognised and ignored.
    static const char* const keys[] = {"VERSION",       "BOARD",        "COMPILER",      "CONTROLLER",  "TPCONTROLLER",
                                       "DIMENSIONS",    "DEVICE",       "CLOCK",         "RSRC_FORMAT", "RSRC_JPEG2BMP",
                                       "RSRC_FILESYS",  "EXT_RSRC",     "EXT_MEM_TYPE",  "CALIBRATION", "TP_ENABLE",
                                       "CUSTOM_TFT_ROUTINES", "ONE_PIXEL_SPACE_WIDTH"};
    // The listed keys have to match in case; the resistive ones are found without regard to it.
    return std::any_of(std::begin(keys), std::end(keys), [&key](const char* k) { return key == QLatin1String(k); })
           || KeyedLineOf(ResistiveKeys(), key);
}

// The blocks the reader takes; any other block is kept as it stands.
bool KnownBlock(const QString& name)
{
    // Has to cover the same blocks as BlockItem. It also decides which start markers count as
    // unclosed blocks and which are unknown lines.
    static const char* const names[] = {"TFT_CONNECTION", "TP_CONNECTION", "TFT_TIVA_PARAMETERS"};
    return IsCodeBlock(name) || KeyedBlockOf(name)
           || std::any_of(std::begin(names), std::end(names), [&name](const char* n) { return name == QLatin1String(n); });
}

// Gets the lines between the markers. Code blocks come first and are handed over whole, so nothing
// in them is read as a key.
bool TSettingsReader::BlockItem(const QString& name, const QStringList& block)
{
    for (const TCodeBlock& code : CodeBlocks())
        if (name == QLatin1String(code.Name)) {
            FSettings.Field(QLatin1String(code.Memo)).SetLines(block);
            return true;
        }
    if (const TKeyedBlock* keys = KeyedBlockOf(name))
        return KeyedBlock(*keys, block);
    if (name == QLatin1String("TFT_TIVA_PARAMETERS"))
        return NamedBlock(block, QStringLiteral("_TIVA"), true);
    if (name == QLatin1String("TFT_CONNECTION")) {
        // The first pass places lines as the board lists them; the second rebuilds the fields from
        // the file.
        if (!FRestore)
            return Connections(block);
        RestoreConnections(block);
        return true;
    }
    if (name == QLatin1String("TP_CONNECTION")) {
        TSettingsField& group = FSettings.Field("TP_Connections_GB");
        // Hides the edits first, so that those the file does not name are left out of the next
        // save.
        if (FRestore)
            for (TSettingsField* f : group.Children())
                if (f->Kind() == TFieldKind::Edit)
                    f->SetVisible(false);
        for (const QString& l : block) {
            QString key;
            QString v;
            SplitNameValue(l, key, v);
            TSettingsField* f = key.isEmpty() ? nullptr : FSettings.Form.Find(key);
            // The first pass sets the text of a matching field and nothing more. The parent check
            // keeps a key from reaching a field outside this group.
            if (!FRestore) {
                if (f && f->Parent() == &group)
                    f->SetText(v);
            } else if (f && f->Parent() == &group && f->Kind() == TFieldKind::Edit) {
                f->SetText(v);
                f->SetVisible(true);
            } else if (!key.isEmpty()) {
                NoteSetting(QStringLiteral("TP_CONNECTION line %1 has no field; left out").arg(Shown(l)));
            }
        }
        return true;
    }
    return true; // a block of another layout or version: kept as it stands
}

bool TSettingsReader::Line(const QString& line)
{
    QString key;
    QString keyValue;
    SplitKeyValue(line, key, keyValue);
    // A block without an end arrives as a single line. Going on would read its contents as
    // settings of the section, so the load fails and names the marker that is absent.
    if (key.endsWith(QLatin1String("_START")) && KnownBlock(key.chopped(6)))
        return Fail(QStringLiteral("The block %1 has no end marker %2_END.").arg(key, key.chopped(6)));
    if (!KnownTopKey(key))
        return true; // kept as it stands
    const QString value = LineValue(line);
    // begins compares the whole key, so "CLOCK" does not answer for a longer key. has searches the
    // whole line, key included.
    auto begins = [&key](const char* k) { return key == QLatin1String(k); };
    auto has = [&line](const char* k) { return line.contains(QLatin1String(k)); };

    if (begins("BOARD")) {
        int index = FSettings.BoardCB.Items().indexOf(value);
        if (index < 0 && !value.isEmpty()) {
            // A board named in another case is that board, under the name its definition gives.
            index = FSettings.BoardCB.IndexOfItem(value, Qt::CaseInsensitive);
            if (index >= 0 && FRestore)
                NoteSetting(QStringLiteral("BOARD %1 changed to %2").arg(Shown(value), Shown(FSettings.BoardCB.Items()[index])));
        }
        // In the second pass the index is set with the handlers aside, so naming the board again
        // does not replace the values read after it.
        if (FRestore) {
            if (index >= 0) {
                FSettings.BoardCB.SetItemIndex(index);
                FSettings.FAppliedBoardIndex = index;
            } else if (!value.isEmpty()) {
                FSettings.BoardCB.SetText(value); // a board without a definition here: its name is kept
            }
            return true;
        }
        if (index >= 0) {
            // Taken before SetItemIndex, since afterwards the index is equal in any case.
            const bool unchanged = FSettings.BoardCB.ItemIndex() == index;
            FSettings.BoardCB.SetItemIndex(index);
            FSettings.FAppliedBoardIndex = index;
            // The "Custom" board shown already (a new store shows it) did not run the board change: its
            // compilers are offered before the project's compiler is looked up among them.
            if (unchanged && value.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0 && FProject.LoadCustomBoard)
                FProject.LoadCustomBoard();
        }
        return true;
    }
    if (begins("COMPILER")) {
        // VetHead has emptied the line if its name is not of the known form, so a text that gets
        // here may be kept even though the list lacks it.
        if (FRestore && FSettings.CompilerCB.Items().indexOf(value) < 0)
            FSettings.CompilerCB.SetText(value); // a compiler of the program's form the board does not list
        else
            SelectEqual(FSettings.CompilerCB, value, false);
        return true;
    }
    if (begins("CONTROLLER")) {
        // A plain name is also selected in the combo box, in the first pass with the first item as
        // a fallback. A bus-width name such as "ILI9341_8BIT" sets the controller's name only and
        // leaves the box alone.
        if (!value.contains(QLatin1String("_8BIT")) && !value.contains(QLatin1String("_16BIT"))) {
            FSettings.SetControllerName(value);
            FSettings.FAppliedControllerName = value;
            SelectEqual(FSettings.ControllerCB, value, !FRestore);
        } else {
            QString name = value;
            name.replace(name.indexOf(QLatin1String("BIT")), 3, QStringLiteral("bit"));
            FSettings.SetControllerName(name);
            FSettings.FAppliedControllerName = name;
        }
        return true;
    }
    if (begins("TPCONTROLLER")) {
        // An unknown name gives index -1 and clears the choice. In the second pass no handler
        // passes the choice on, so the touch controller's name is set by hand.
        FSettings.TouchPanelControllerlCB.SetItemIndex(FSettings.TouchPanelControllerlCB.Items().indexOf(value));
        if (FRestore)
            FSettings.SetTouchControllerName(FSettings.TouchPanelControllerlCB.Text());
        return true;
    }
    // Has to stand before the general branch, which would select a list item again and could miss
    // a size the list does not have.
    if (begins("DIMENSIONS") && FRestore) {
        RestoreSize(value);
        return true;
    }
    if (begins("DIMENSIONS")) {
        // A side out of range gives the field's default size.
        QString size = value;
        int w = 0, h = 0;
        // One side out of range replaces both, since a default width beside a width-dependent
        // height of the file would make a size nobody chose. Text that does not parse goes on as
        // it stands.
        if (ParseDisplaySize(size, w, h)) {
            const TRangeRule& rw = *RangeRuleOf(QStringLiteral("DisplayWidth"));
            const TRangeRule& rh = *RangeRuleOf(QStringLiteral("DisplayHeight"));
            const bool widthOk = BringIntoRange(rw, w) == w;
            const bool heightOk = BringIntoRange(rh, h) == h;
            if (!widthOk || !heightOk)
                size = QString::number(rw.Default) + u'x' + QString::number(rh.Default);
        }
        FProject.ProjectDimensions = size;
        // A project saved while a portrait screen was current holds the page size turned ("272x480"): the size
        // box still selects its display size then.
        const QStringList sides = size.split(u'x');
        if (FSettings.SizeCB.Items().indexOf(size) < 0 && sides.size() == 2)
            SelectEqual(FSettings.SizeCB, sides[1] + u'x' + sides[0], false);
        else
            SelectEqual(FSettings.SizeCB, size, false);
        return true;
    }
    if (begins("DEVICE")) {
        if (FRestore && FSettings.DeviceCB.Items().indexOf(value) < 0)
            FSettings.DeviceCB.SetText(value); // a device the list does not know: kept as the file says
        else
            SelectEqual(FSettings.DeviceCB, value, false);
        return true;
    }
    if (begins("CLOCK")) {
        // An empty clock keeps the one the rules chose in the first pass and clears it in the
        // second.
        if (!value.isEmpty() || FRestore)
            FSettings.deviceClock.SetText(value);
        return true;
    }
    if (begins("EXT_MEM_TYPE")) {
        // The store offers its media only: another text stays out and is named.
        if (const int index = FSettings.MediaCB.Items().indexOf(value); index >= 0)
            FSettings.MediaCB.SetItemIndex(index);
        return true;
    }
    if (begins("RSRC_FORMAT")) {
        // A value with neither word changes nothing.
        if (!value.isEmpty()) {
            if (has("CODE"))
                FSettings.Field("CodeRB").SetChecked(true);
            else if (has("BINARY"))
                FSettings.Field("BinaryRB").SetChecked(true);
        }
        return true;
    }
    // Check boxes checked unless the value reads as false, by the key the line holds.
    static const std::pair<const char*, const char*> checkedByDefault[] = {
        {"RSRC_JPEG2BMP", "Jpeg2BmpCHB"}, {"RSRC_FILESYS", "FileSystemCHB"}};
    for (const auto& [k, box] : checkedByDefault)
        if (begins(k)) {
            CheckOrDefault(FSettings.Field(QLatin1String(box)), value, true);
            return true;
        }
    if (const TKeyedLine* l = KeyedLineOf(ResistiveKeys(), key))
        return KeyedLine(*l, key, value, false);
    if (begins("CUSTOM_TFT_ROUTINES")) {
        bool flag = false;
        // Only the two words count here. A value such as "1" is passed over, and the handler is
        // not run for it.
        if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            ParseBool(value, flag);
            TSettingsField& box = FSettings.Field("SetActiveCB");
            box.SetChecked(flag);
            // Called by hand so that what depends on the box follows it; in the second pass the
            // handler is aside and nothing happens.
            if (box.OnClick)
                box.OnClick(box);
        }
        return true;
    }
    if (begins("CALIBRATION")) {
        if (value.isEmpty())
            return true;
        // The word decides which radio button is checked, and the display and touch controllers
        // decide in which group. Both controller lines have to be applied before this one.
        const bool manual = has("Manual");
        if (!manual && !has("Preset"))
            return true;
        const char* name = manual ? TouchFieldOf(FSettings, "Manual_RB_FT800", "Manual_RB", "Manual_RB_STMPE610",
                                                 "Manual_RB_TSC2006")
                                  : TouchFieldOf(FSettings, "Preset_RB_FT800", "Preset_RB", "Preset_RB_STMPE610",
                                                 "Preset_RB_TSC2006");
        if (name)
            FSettings.Field(QLatin1String(name)).SetChecked(true);
        return true;
    }
    if (begins("TP_ENABLE")) {
        if (value.isEmpty())
            return true;
        const char* name = TouchFieldOf(FSettings, "EnableTPCheckBox_FT800", "EnableTPCheckBox",
                                        "EnableTPCheckBox_STMPE610", "EnableTPCheckBox_TIVA");
        if (!name)
            return true;
        TSettingsField& box = FSettings.Field(QLatin1String(name));
        // Other values leave the box as it is, though its handler still runs.
        if (value == QLatin1String("0"))
            box.SetChecked(false);
        else if (value == QLatin1String("1"))
            box.SetChecked(true);
        if (box.OnClick)
            box.OnClick(box);
        return true;
    }
    if (begins("EXT_RSRC")) {
        // Stored in the project and not in the settings, which is why the writer takes this flag
        // as a separate argument. Text that does not convert counts as false.
        bool flag = false;
        if (!ParseBool(value, flag))
            flag = false;
        FProject.ExternalResources = flag;
        return true;
    }
    if (begins("ONE_PIXEL_SPACE_WIDTH")) {
        CheckOrDefault(FSettings.Field("onePixelSpaceCB"), value, true);
        return true;
    }
    return true;
}

QStringList TSettingsReader::VetHead(const QStringList& lines)
{
    // VERSION is not among these keys; the loop passes it over, so it neither ends the head nor is
    // checked.
    static const char* const keys[] = {"BOARD", "COMPILER", "CONTROLLER", "TPCONTROLLER", "DIMENSIONS", "DEVICE", "CLOCK"};
    QStringList vetted = lines;
    const qsizetype start = IndexOfLine(lines, QStringLiteral("PROJECT_INFO_START")) + 1;
    QStringList seen;
    // The head ends where the first block or value line of the controller part begins.
    for (qsizetype i = start; i < vetted.size(); ++i) {
        QString name;
        QString value;
        SplitNameValue(vetted[i], name, value);
        // Empty lines are skipped, those that VetSection has emptied among them, so a dropped
        // duplicate does not end the head.
        if (name.isEmpty() || name == QLatin1String("VERSION"))
            continue;
        if (std::find_if(std::begin(keys), std::end(keys), [&name](const char* k) { return name == QLatin1String(k); })
            == std::end(keys))
            break;
        // A rejected line counts as seen too, so it is named once as replaced and not again as
        // missing.
        seen << name;
        value = LineValue(vetted[i]);
        bool stands = true;
        // BOARD has no test: a name without a definition stands and is kept. A controller stands
        // if its kind is known or if the list offers it, and an empty touch controller or clock
        // stands as well.
        if (name == QLatin1String("COMPILER"))
            stands = KnownCompiler(value);
        else if (name == QLatin1String("CONTROLLER"))
            stands = ControllerKindOf(ControllerNameOf(value)) != DisplayCtl::_ctNone
                     || FSettings.ControllerCB.IndexOfItem(value, Qt::CaseInsensitive) >= 0;
        else if (name == QLatin1String("TPCONTROLLER"))
            stands = value.isEmpty() || FSettings.TouchPanelControllerlCB.Items().indexOf(value) >= 0
                     || QStringList{QStringLiteral("Default"), QStringLiteral("STMPE610"), QStringLiteral("TSC2006")}
                            .contains(value);
        else if (name == QLatin1String("DIMENSIONS"))
            stands = ValidDisplaySize(value);
        else if (name == QLatin1String("CLOCK"))
            stands = ValidClock(value);
        else if (name == QLatin1String("DEVICE"))
            stands = ValidDevice(value);
        if (!stands) {
            // Takes the full text after "=", not the shortened LineValue, for the notice to show.
            FReplaced << std::pair{name, vetted[i].mid(vetted[i].indexOf(u'=') + 1).trimmed()};
            vetted[i] = QString(); // read as if the line were not there; the rules' choice stands and is named
        }
    }
    // Without these lines the rules' choice is taken, and named; the others keep what the store has.
    for (const char* key : {"COMPILER", "CONTROLLER", "DIMENSIONS", "DEVICE"})
        if (!seen.contains(QLatin1String(key)))
            FMissing << QLatin1String(key);
    return vetted;
}

// A board fixes its controller and its compilers' family: a file whose values say otherwise (edited by hand, or
// written against another definition of the board) is opened as it stands, and the contradiction is named.
void TSettingsReader::NameBoardContradictions()
{
    const TBoard* board = FSettings.FBoard.get();
    // There is nothing to contradict without a definition, for the "Custom" board, or when the box
    // shows a board name other than the one defined, as it can for a board kept by name alone.
    if (!board || board->Name.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0
        || FSettings.BoardCB.Text().compare(board->Name, Qt::CaseInsensitive) != 0)
        return;
    const QString family = BoardCompilerFamily(*board).trimmed();
    const QString compiler = FSettings.CompilerCB.Text();
    // For the family "ARM" the compiler has to end in " PRO for ARM", so the language in front of
    // it does not matter. An empty family or compiler is not judged.
    if (!family.isEmpty() && !compiler.isEmpty()
        && !compiler.endsWith(QStringLiteral(" PRO for ") + family, Qt::CaseInsensitive))
        NoteSetting(QStringLiteral("COMPILER %1 is not one of the board %2's compilers (for %3); kept as the file holds it")
                        .arg(Shown(compiler), Shown(board->Name), family));
    const QString controller = FSettings.FControllerName;
    if (!board->Controller.trimmed().isEmpty() && !controller.isEmpty()
        && controller.compare(board->Controller.trimmed(), Qt::CaseInsensitive) != 0)
        NoteSetting(QStringLiteral("CONTROLLER %1 is not the board %2's controller %3; kept as the file holds it")
                        .arg(Shown(controller), Shown(board->Name), Shown(board->Controller.trimmed())));
}

void TSettingsReader::NameHeadCorrections()
{
    // Gives the value now in force for a head key; CLOCK is the one left for the last line. The
    // notices name these values, so this runs after the restored choices have been followed up.
    auto current = [this](const QString& key) -> QString {
        if (key == QLatin1String("BOARD"))
            return FSettings.BoardCB.Text();
        if (key == QLatin1String("COMPILER"))
            return FSettings.CompilerCB.Text();
        if (key == QLatin1String("CONTROLLER"))
            return FSettings.FControllerName;
        if (key == QLatin1String("TPCONTROLLER"))
            return FSettings.TouchPanelControllerlCB.Text();
        if (key == QLatin1String("DIMENSIONS"))
            return QString::number(FSettings.FPageWidth) + u'x' + QString::number(FSettings.FPageHeight);
        if (key == QLatin1String("DEVICE"))
            return FSettings.DeviceCB.Text();
        return FSettings.deviceClock.Text();
    };
    // A display size that cannot stand gives the size the controller's choice shows (320x240 without one).
    const bool sizeReplaced = FMissing.contains(QLatin1String("DIMENSIONS"))
                              || std::any_of(FReplaced.begin(), FReplaced.end(),
                                             [](const auto& r) { return r.first == QLatin1String("DIMENSIONS"); });
    // Settled before the notices, because DIMENSIONS is reported from the page size that is set
    // here. The handlers are aside, so the new size starts no rule.
    if (sizeReplaced) {
        const TRulesAside aside(FSettings.Form);
        const QString shown = FSettings.SizeCB.Text();
        RestoreSize(ValidDisplaySize(shown) ? shown : QStringLiteral("320x240"));
    }
    for (const auto& [key, old] : FReplaced)
        NoteSetting(QStringLiteral("%1 %2 changed to %3").arg(key, Shown(old), Shown(current(key))));
    for (const QString& key : FMissing)
        NoteSetting(QStringLiteral("no %1 line; %2 taken").arg(key, Shown(current(key))));
}

void TSettingsReader::FollowRestoredChoices()
{
    const QString compiler = FSettings.CompilerCB.Text();
    // The family is the last word: "korvaC PRO for ARM" gives "ARM". A name without a blank is
    // taken whole.
    const qsizetype blank = compiler.lastIndexOf(u' ');
    // Remembered before the list is filled again, which could change what the box shows.
    const QString device = FSettings.DeviceCB.Text();
    // The architecture as the compiler's change gives it (a device beginning with "STM" makes it 7 only when
    // the user picks that device).
    const bool stm = FSettings.FBoard && FSettings.FBoard->DefaultDevice.contains(QLatin1String("STM"));
    const uint8_t arch = ArchitectureOfFamily(blank < 0 ? compiler : compiler.mid(blank + 1), stm);
    auto arm = [](uint8_t a) { return a == Arch::_arARM || a == Arch::_arARM_ST; };
    // ARM stays ARM as the device made it (STM devices 7, others 6).
    if (arch != Arch::_arUnknown && arch != FSettings.FArchitecture && !(arm(arch) && arm(FSettings.FArchitecture))) {
        const TRulesAside aside(FSettings.Form);
        FSettings.FArchitecture = arch;
        // Both ARM kinds use one device list. The device is then selected again, or kept as text
        // if the new list lacks it.
        FSettings.FillDevicesCB(arch == Arch::_arARM_ST ? uint8_t(Arch::_arARM) : arch);
        const int index = FSettings.DeviceCB.Items().indexOf(device);
        if (index >= 0)
            FSettings.DeviceCB.SetItemIndex(index);
        else
            FSettings.DeviceCB.SetText(device);
    }
    // An ARM device sets the architecture as it does when the user picks it (STM devices 7, Stellaris and Tiva
    // devices 6); only the number follows, the restored fields stay as the file holds them.
    if (arm(FSettings.FArchitecture))
        FSettings.FArchitecture = ArmArchitectureOfDevice(device, FSettings.FArchitecture);
    // The language's change gives empty code memos their default code: the memos keep the file's lines.
    std::vector<std::pair<TSettingsField*, QStringList>> memos;
    // Copied before the language update and put back after it.
    for (const QString& memo : TProjectSettings::CodeMemoNames())
        memos.push_back({&FSettings.Field(memo), FSettings.Field(memo).Lines()});
    // The updates below may set this flag. Its old value is put back at the end, so that loading
    // does not count as a change to the board.
    const bool changed = FSettings.FBoardDefChanged;
    FSettings.UpdateLanguageFromCompiler();
    FSettings.UpdateSourceFileExt();
    // Set aside only now: the updates above run with the handlers live, while putting the memo
    // lines back must not start a rule.
    const TRulesAside aside(FSettings.Form);
    for (auto& [memo, lines] : memos)
        memo->SetLines(lines);
    FSettings.FBoardDefChanged = changed;
}

void TSettingsReader::RunRestoredClicks()
{
    // The handlers that only enable and show fields by the restored radio buttons and check boxes.
    for (const char* suffix : {"", "_FT800", "_STMPE610", "_TSC2006"}) {
        // Goes through both buttons of the four groups, but runs a handler only for a button that
        // is checked and enabled, as its click stands for that choice.
        for (const char* radio : {"Preset_RB", "Manual_RB"}) {
            TSettingsField& r = FSettings.Field(QLatin1String(radio) + QLatin1String(suffix));
            if (r.Checked() && r.Enabled() && r.OnClick)
                r.OnClick(r);
        }
    }
    for (const char* name : {"EnableTPCheckBox", "EnableTPCheckBox_FT800", "EnableTPCheckBox_STMPE610",
                             "EnableTPCheckBox_TIVA", "Enable_Interrupts_STMPE610", "SetActiveCB"}) {
        TSettingsField& box = FSettings.Field(QLatin1String(name));
        // Run whether the box is checked or not, because the dependent fields have to follow the
        // unchecked state as well.
        if (box.OnClick)
            box.OnClick(box);
    }
}

void TSettingsReader::Drop(qsizetype i)
{
    // Emptied in both lists, so the line is neither applied nor compared or kept later. The caller
    // names it.
    FVetted[i].clear();
    FCompare[i].clear();
}

void TSettingsReader::VetValue(const TKeyedLine& l, qsizetype i)
{
    // Other kinds are judged when they are applied. Only whole numbers can be brought into range
    // beforehand.
    if (l.Value != TKeyedValue::Number && l.Value != TKeyedValue::Slider)
        return;
    const QString& line = FVetted[i];
    const qsizetype eq = line.indexOf(u'=');
    const QString value = line.mid(eq + 1).trimmed();
    // Changes FVetted alone. FCompare keeps the file's text, so CompareWithWriter later sees the
    // difference and names it. If a field's rule ends at 1023, "THRESHOLD     = 5000" becomes
    // "THRESHOLD     = 1023".
    const QString stands = NumberInRange(QLatin1String(l.Field), value);
    if (stands.isNull())
        FVetted[i].clear(); // no number: the field keeps its value, and the change is named
    else if (stands != value)
        FVetted[i] = line.left(eq + 1) + u' ' + stands;
}

void TSettingsReader::VetBlock(const TSectionItem& item)
{
    // Null for the connection and Tiva blocks and for unknown ones. Their lines are still checked
    // for "=" and for duplicates.
    const TKeyedBlock* keys = KeyedBlockOf(item.Name);
    QHash<QString, QString> first;
    for (qsizetype j = item.First + 1; j < item.Last; ++j) {
        const QString& line = FVetted[j];
        if (line.trimmed().isEmpty())
            continue;
        QString key;
        QString value;
        if (!SplitKeyValue(line, key, value)) {
            NoteSetting(QStringLiteral("%1 line %2 has no \"=\"; left out").arg(item.Name, Shown(line)));
            Drop(j);
            continue;
        }
        const QString upper = key.toUpper();
        // The first line of a key wins, and keys differing only in case are the same key, as
        // KeyedLineOf sees them.
        if (first.contains(upper)) {
            NoteSetting(QStringLiteral("second %1 line %2 left out; %3 kept").arg(key, Shown(value), Shown(first[upper])));
            Drop(j);
            continue;
        }
        first.insert(upper, value);
        // The connection block has no key table, so its one line with a number rule gets a table
        // row here. The key text in it is not written anywhere.
        static const TKeyedLine spiModule{"SPI_NO = ", "SPI_No_FT800", TKeyedValue::Number};
        if (const TKeyedLine* l = keys ? KeyedLineOf(*keys, key) : nullptr)
            VetValue(*l, j);
        else if (item.Name == QLatin1String("TFT_CONNECTION") && upper == QLatin1String("SPI_NO"))
            VetValue(spiModule, j);
    }
}

bool TSettingsReader::VetSection(qsizetype start)
{
    // The items are found before anything is dropped. Their line numbers stay valid because lines
    // are emptied and not taken out.
    const std::vector<TSectionItem> items = SettingsSectionItems(FVetted, start);
    QHash<QString, QString> first;
    QSet<QString> blocks;
    FItems.clear();
    for (const TSectionItem& item : items) {
        if (item.Block) {
            // The first block of a name wins. The second is emptied with its markers, so it is not
            // kept for saving either.
            if (blocks.contains(item.Name)) {
                NoteSetting(QStringLiteral("second %1 block left out").arg(item.Name));
                for (qsizetype j = item.First; j <= item.Last; ++j)
                    Drop(j);
                continue;
            }
            blocks.insert(item.Name);
            // Code lines are free text: only the other blocks are checked for "=" and duplicates.
            if (!IsCodeBlock(item.Name)) {
                VetBlock(item);
            } else {
                // No compiler takes a NUL in its source: it is taken out, and named.
                bool nul = false;
                for (qsizetype j = item.First + 1; j < item.Last; ++j)
                    if (FVetted[j].contains(QChar(0))) {
                        FVetted[j].remove(QChar(0));
                        nul = true;
                    }
                if (nul)
                    NoteSetting(QStringLiteral("%1 held NUL characters; taken out").arg(item.Name));
            }
            FItems.push_back(item);
            continue;
        }
        const QString line = FVetted[item.First];
        QString key;
        QString value;
        // A comment line stays an item although it has no "=", because the writer itself puts one
        // into the section. Line passes over it as an unknown key.
        if (line.trimmed().startsWith(QLatin1String("//"))) {
            FItems.push_back(item);
            continue;
        }
        // The start marker of a known block has no "=" either, but it is let through so that Line
        // can fail with the name of the unclosed block.
        if (!SplitKeyValue(line, key, value) && !(key.endsWith(QLatin1String("_START")) && KnownBlock(key.chopped(6)))) {
            NoteSetting(QStringLiteral("line %1 has no \"=\"; left out").arg(Shown(line)));
            Drop(item.First);
            continue;
        }
        // Keys outside blocks are compared with regard to case, unlike those inside.
        if (first.contains(key)) {
            NoteSetting(QStringLiteral("second %1 line %2 left out; %3 kept").arg(key, Shown(value), Shown(first[key])));
            Drop(item.First);
            continue;
        }
        first.insert(key, value);
        if (const TKeyedLine* l = KeyedLineOf(ResistiveKeys(), key))
            VetValue(*l, item.First);
        FItems.push_back(item);
    }
    // A project of one family is never read as the other's: its blocks would be left out.
    const int kind = ControllerKindOf(ControllerNameOf(first.value(QStringLiteral("CONTROLLER"))));
    // Without a known controller there is no family to compare with; VetHead deals with such a
    // name.
    if (kind == DisplayCtl::_ctNone)
        return true;
    // Worked out from the file's text and not by IsFt800, because the settings have not been
    // filled yet.
    const bool eve = kind >= DisplayCtl::_ctFT800 && kind <= DisplayCtl::_ctFT811;
    const bool eveBlocks = blocks.contains(QStringLiteral("TOUCH_PANEL")) || blocks.contains(QStringLiteral("TFT_PARAMETERS"));
    bool classicBlocks = first.contains(QStringLiteral("CUSTOM_TFT_ROUTINES"));
    for (const char* name : {"AUXILIARY_CODE", "SET_INDEX_CODE", "WRITE_COMMAND_CODE", "WRITE_DATA_CODE"})
        classicBlocks = classicBlocks || blocks.contains(QLatin1String(name));
    const QString controller = first.value(QStringLiteral("CONTROLLER"));
    // Fails only when the evidence is one-sided. A file with signs of both families, or of
    // neither, goes on to be read.
    if (!eve && eveBlocks && !classicBlocks)
        return Fail(QStringLiteral("The display controller \"%1\" of the project is no EVE controller, but its settings "
                                   "are those of an EVE controller.")
                        .arg(controller.left(60)));
    if (eve && classicBlocks && !eveBlocks)
        return Fail(QStringLiteral("The display controller \"%1\" of the project is an EVE controller, but its settings "
                                   "are those of a classic controller.")
                        .arg(controller.left(60)));
    return true;
}

namespace {

bool HeadKey(const QString& key)
{
    // These lines have their notices from NameHeadCorrections, so CompareWithWriter leaves them
    // out. VERSION is among them because the writer puts the current number there whatever the
    // file held.
    static const char* const keys[] = {"VERSION", "BOARD", "COMPILER", "CONTROLLER", "TPCONTROLLER", "DIMENSIONS",
                                       "DEVICE", "CLOCK"};
    return std::any_of(std::begin(keys), std::end(keys), [&key](const char* k) { return key == QLatin1String(k); });
}

bool ConnectionBlock(const QString& name)
{
    // Lines of these blocks that have no field were named during the second pass and are not kept.
    return name == QLatin1String("TFT_CONNECTION") || name == QLatin1String("TP_CONNECTION");
}

void NoteIfChanged(const QString& key, const QString& before, const QString& after)
{
    // A truth value read from a number the reader takes ("1" for "True") stands as it was.
    bool was = false;
    const std::optional<bool> now = ParseBoolWord(after.trimmed());
    // "1" in the file against "True" from the writer is no change. This applies only if the
    // written value is a Boolean word, so a number field going from "1" to "0" is still named.
    if (now && ParseBool(before, was) && was == *now)
        return;
    if (before.trimmed().compare(after.trimmed(), Qt::CaseInsensitive) != 0)
        NoteSetting(QStringLiteral("%1 %2 changed to %3").arg(key, Shown(before), Shown(after)));
}

// The keys and values of a block's lines (keys in upper case), the first of each key.
QList<std::pair<QString, QString>> BlockValues(const QStringList& lines, const TSectionItem& item)
{
    // A list and not a hash, so that notices come in the order of the lines.
    QList<std::pair<QString, QString>> values;
    for (qsizetype j = item.First + 1; j < item.Last; ++j) {
        QString key;
        QString value;
        if (lines[j].trimmed().isEmpty() || !SplitKeyValue(lines[j], key, value))
            continue;
        key = key.toUpper();
        if (std::none_of(values.begin(), values.end(), [&key](const auto& v) { return v.first == key; }))
            values.push_back({key, value});
    }
    return values;
}

const QString* ValueOf(const QList<std::pair<QString, QString>>& values, const QString& key)
{
    // The pointer leads into the list and is valid only while the list exists unchanged.
    for (const auto& v : values)
        if (v.first == key)
            return &v.second;
    return nullptr;
}

} // namespace

// Checks the load against what a save would produce: a value that differs is named, a line the
// writer would add to a block is named, and what it would leave out goes to KeptSettings. It has
// to run last, when the settings are final.
void TSettingsReader::CompareWithWriter(const QStringList& fileLines)
{
    // Written without kept lines; otherwise lines kept from the file would hide the gap this is
    // looking for.
    const QStringList written = ProjectSettingsSectionLines(FSettings, FProject.ExternalResources);
    const std::vector<TSectionItem> writtenItems =
        SettingsSectionItems(written, IndexOfLine(written, QStringLiteral("PROJECT_INFO_START")) + 1);
    QHash<QString, QString> writtenTop;
    QHash<QString, TSectionItem> writtenBlocks;
    for (const TSectionItem& item : writtenItems) {
        if (item.Block) {
            writtenBlocks.insert(item.Name, item);
            continue;
        }
        QString key;
        QString value;
        if (SplitKeyValue(written[item.First], key, value))
            writtenTop.insert(key, value);
    }
    // Goes over the vetted items, so lines and blocks dropped there are not kept by accident.
    for (const TSectionItem& item : FItems) {
        if (item.Block) {
            if (!writtenBlocks.contains(item.Name)) {
                // Another layout's or version's block: kept as it stands.
                QStringList block;
                // Code is taken from the file's own lines with its empty lines, since both belong
                // to the source text. Other blocks lose their empty lines.
                for (qsizetype j = item.First; j <= item.Last; ++j)
                    if (IsCodeBlock(item.Name) || !FCompare[j].trimmed().isEmpty())
                        block << (IsCodeBlock(item.Name) ? fileLines[j] : FCompare[j]);
                FProject.KeptSettings << block;
                continue;
            }
            // The memo of a written code block was filled from the file, so there are no keys to
            // compare.
            if (IsCodeBlock(item.Name))
                continue;
            const auto fileValues = BlockValues(FCompare, item);
            const auto writtenValues = BlockValues(written, writtenBlocks[item.Name]);
            QStringList unknown;
            for (qsizetype j = item.First + 1; j < item.Last; ++j) {
                QString key;
                QString value;
                if (FCompare[j].trimmed().isEmpty() || !SplitKeyValue(FCompare[j], key, value))
                    continue;
                if (const QString* after = ValueOf(writtenValues, key.toUpper()))
                    NoteIfChanged(key, value, *after);
                else if (!ConnectionBlock(item.Name))
                    unknown << FCompare[j];
            }
            // Stores the unknown lines between the block's own markers, the shape PutBackKept
            // needs to merge them into the written block.
            if (!unknown.isEmpty())
                FProject.KeptSettings << (QStringList{item.Name + QStringLiteral("_START")} << unknown
                                                                                           << item.Name + QStringLiteral("_END"));
            // The opposite direction: keys the writer would put into this block though the file
            // has no such line.
            for (const auto& [key, value] : writtenValues)
                if (!ValueOf(fileValues, key))
                    NoteSetting(QStringLiteral("no %1 line in %2; %3 taken").arg(key, item.Name, Shown(value)));
            continue;
        }
        const QString& line = FCompare[item.First];
        QString key;
        QString value;
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1String("//")) || !SplitKeyValue(line, key, value))
            continue;
        if (HeadKey(key))
            continue;
        // A list of one string, which PutBackKept takes for a line outside the blocks.
        if (!writtenTop.contains(key))
            FProject.KeptSettings << QStringList{line}; // an unknown key or another layout's line: kept
        else
            NoteIfChanged(key, value, writtenTop[key]);
    }
    // Lines and blocks a file of an earlier version does not have take the values the settings hold, as they
    // always did: a missing head line is named, and a line missing from a block the file has.
}

bool TSettingsReader::Read(const QStringList& fileLines, QString* error)
{
    // Emptied first, so lines of a project loaded earlier do not end up in this one.
    FProject.KeptSettings.clear();
    const qsizetype start = IndexOfLine(fileLines, QStringLiteral("PROJECT_INFO_START")) + 1; // 0 without the line
    FVetted = fileLines;
    FCompare = fileLines;
    if (!VetSection(start)) {
        if (error)
            *error = FError;
        return false;
    }
    // Works on the lines VetSection has already cleaned of duplicates. The result is a list of its
    // own, so the rejected head values stay in FVetted and FCompare.
    const QStringList lines = VetHead(FVetted);
    // Applies the items in file order and stops at the first failure. Values set until then stay
    // in the settings.
    auto pass = [&]() {
        for (const TSectionItem& item : FItems) {
            bool ok = true;
            if (item.Block)
                ok = BlockItem(item.Name, lines.mid(item.First + 1, item.Last - item.First - 1));
            else if (!lines[item.First].isEmpty())
                ok = Line(lines[item.First]);
            if (!ok) {
                if (error)
                    *error = FError;
                return false;
            }
        }
        return true;
    };
    // First the rules fill the lists (compilers, devices, sizes, connection lines) as the choices say; then
    // every value is put back as the file holds it: reading a project changes none of its settings (and the
    // rules ask the user nothing about the code or pins they replace).
    {
        const TQuietCodeBlocks quiet;
        if (!pass())
            return false;
    }
    {
        const TRulesAside aside(FSettings.Form);
        // Set back before the result is looked at, so it does not stay on after a failed pass.
        FRestore = true;
        const bool restored = pass();
        FRestore = false;
        if (!restored)
            return false;
    }
    // The order counts: the derived values come first, then the handlers that enable fields, then
    // the notices, which report values in force. The comparison with the writer closes the load.
    FollowRestoredChoices();
    RunRestoredClicks();
    NameHeadCorrections();
    NameBoardContradictions();
    CompareWithWriter(fileLines);
    return true;
}

} // namespace

bool LoadProject_Settings(TProjectState& project, const QStringList& fileLines, QString* error)
{
    // The reader lives for this one call; what outlasts it is in the project, its settings and the
    // notices.
    TSettingsReader reader(project);
    return reader.Read(fileLines, error);
}
