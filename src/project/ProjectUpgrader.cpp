/*
 * Brings the lines of an older project file up to the current format one version at a time,
 * working on a copy that replaces the caller's lines once the whole chain has succeeded. Some
 * steps edit the text alone; others read the diagrams into temporary screens, change the objects
 * and write them back in front of the screen section. The steps find their place by the section
 * markers and look these up again after inserting lines, because earlier indexes no longer hold.
 * Changes to board files are collected along the way and saved after the project file, so a failed
 * upgrade leaves them alone.
 */
#include "project/ProjectUpgrader.h"

#include "project_settings/BoardFromProject.h"
#include "project/ProjectFile.h"
#include "project/ProjectSettingsSection.h"
#include "project/ProjectState.h"
#include "platform/FileUtils.h"
#include "platform/Identifiers.h"
#include "platform/TextCodec.h"
#include "platform/diagram/ColorText.h"
#include "project_settings/BoardFiles.h"
#include "project_settings/ProjectSettings.h"
#include "project_settings/XmlFile.h"

#include <QDir>
#include <QFileInfo>

using namespace Arch;
using namespace DisplayCtl;

namespace {

// These markers fix the layout that the steps rely on: diagrams first, then the screen section.
// The text of ScreenSection also begins ScreenSectionEnd, so a search by prefix would confuse the
// two.
const QString InfoStart = QStringLiteral("PROJECT_INFO_START");
const QString InfoEnd = QStringLiteral("PROJECT_INFO_END");
const QString ScreenSection = QStringLiteral("SCREEN_SECTION");
const QString ScreenSectionEnd = QStringLiteral("SCREEN_SECTION_END");

// The inserted lines keep their order and push the line at the index down behind them. The index
// must lie between 0 and the size, which is why callers clamp positions such as "marker + 2"
// first.
void InsertLines(QStringList& lines, qsizetype at, const QStringList& inserted)
{
    for (qsizetype k = 0; k < inserted.size(); ++k)
        lines.insert(at + k, inserted[k]);
}

// Cuts at the first equals sign, so a later one stays in the value: "BOARD = A=B" gives "A=B". A
// line without the sign gives an empty text, the same as a key with no value.
QString TrimmedValue(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1).trimmed();
}

// The screen count of the screen section: upward from its end, the first line beginning "ScreenCount=";
// -1 without one (or without the section, or when it is no number).
int ScreenCount(const QStringList& lines)
{
    // The caller may take a positive count as proof that the section marker exists, since a
    // missing marker gives -1 here.
    const qsizetype start = IndexOfLine(lines, ScreenSection, 0, true);
    if (start < 0)
        return -1;
    const qsizetype end = IndexOfLine(lines, ScreenSectionEnd, start + 1, true);
    // Without an end marker the search starts at the last line of the file. The start marker
    // itself is left out.
    for (qsizetype i = (end < 0 ? lines.size() : end) - 1; i > start; --i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1String("ScreenCount="))) {
            bool ok = false;
            const int count = ValueAfterEquals(line).trimmed().toInt(&ok, 10);
            // The first match from below decides: if its value is no number, the search does not
            // go on to an earlier line.
            return ok ? count : -1;
        }
    }
    return -1;
}

// The temporary screens of a step: a project and settings store of their own, so that neither the open
// project nor its store's design page is touched. eve: the screens' components are made for the FT800 family.
class TTemporaryScreens {
public:
    // The project is built over the store of this object, not one of its own, so the controller
    // set below governs the components the project makes.
    explicit TTemporaryScreens(bool eve) : FProject(FSettings)
    {
        // This has to be set before any diagram is loaded, because the components take their
        // family from the store as they are created.
        FSettings.SetControllerName(eve ? QStringLiteral("FT800") : QStringLiteral("HX8347-D"));
    }
    // Loads the diagrams before the screen section: 0 done, 1 no count above 0, 3 a diagram failed (error set).
    int Load(const QStringList& lines, const std::function<void(QStringList&)>& prepare, QString& error)
    {
        // The caller's lines are not changed here: prepare and the reader work on a copy of the
        // part before the section. The index of the section is kept for WriteInto.
        const int count = ScreenCount(lines);
        if (count <= 0)
            return 1;
        const qsizetype section = IndexOfLine(lines, ScreenSection, 0, true);
        FSection = section;
        QStringList diagrams = lines.mid(0, section);
        if (prepare)
            prepare(diagrams);
        // The reader needs the number of screens, so the copy ends in a minimal screen section
        // holding just the count. The screens therefore carry no values from the real section,
        // such as their start flag.
        diagrams << ScreenSection << QStringLiteral("ScreenCount=") + QString::number(count);
        QString loadError;
        // Reading fewer or more screens than the count says is a failure too. Then loadError may
        // be empty and the message ends after its colon.
        if (!LoadDiagramsFromFile(FProject, diagrams, &loadError) ||
            static_cast<int>(FProject.Screens.size()) != count) {
            // Drops the screens read so far, so that Screens() does not hand out a partial set.
            FProject.Clear();
            error = QStringLiteral("A screen of the project cannot be read: ") + loadError;
            return urScreenUnreadable;
        }
        return 0;
    }
    const std::vector<std::unique_ptr<TMyScreen>>& Screens() const { return FProject.Screens; }
    // The diagrams written anew in front of the lines from the screen section on; false when a diagram
    // cannot be written (the lines are then unchanged).
    bool WriteInto(QStringList& lines, QString& error)
    {
        // Call this after Load returned 0 and with the same lines: the index kept by Load is used
        // to cut them. All diagrams are gathered in the text first, so that a failure half way
        // leaves the lines as they were.
        QString text;
        for (const auto& screen : FProject.Screens) {
            screen->Diagram()->UpdateLayout();
            const QString diagram = screen->Diagram()->SaveToText(false);
            // Project files are kept in the Windows-1252 character set, so a character outside it
            // stops the step here instead of being lost on saving.
            if (!IsWin1252Encodable(diagram)) {
                error = QStringLiteral("The diagram of screen \"%1\" holds characters that cannot be saved.")
                            .arg(screen->Name);
                return false;
            }
            text += diagram;
        }
        // The blank lines between the diagrams and the screen section stay.
        qsizetype from = FSection;
        while (from > 0 && lines[from - 1].trimmed().isEmpty())
            --from;
        lines = SplitTextLines(text) + lines.mid(from);
        return true;
    }

private:
    // The store must be declared before the project: the project holds a reference to it, and
    // members are built in this order and destroyed in the reverse one.
    TProjectSettings FSettings;
    TProjectState FProject;
    qsizetype FSection = 0;
};

// The old EVE class names and their names since version 4, in the order they are replaced.
const std::pair<const char*, const char*> EveClassRenames[] = {
    {"TDgrClock", "TDgrEveClock"},     {"TDgrGauge", "TDgrEveGauge"},
    {"TDgrDial", "TDgrEveDial"},       {"TDgrToggle", "TDgrEveToggle"},
    {"TDgrButton_VC1", "TDgrEveButton"}, {"TDgrProgressBar_VC1", "TDgrEveProgressBar"},
    {"TDgrSlider", "TDgrEveSlider"},   {"TDgrScrollBar", "TDgrEveScrollBar"},
    {"TDgrText", "TDgrEveText"},       {"TDgrNumber", "TDgrEveNumber"},
    {"TDgrKeys", "TDgrEveKeys"},       {"TDgrGradient", "TDgrEveGradient"},
};

// Running this twice does no harm, since no new name contains an old one. That matters because the
// diagrams may be renamed for reading in an earlier step and the whole file is renamed again in
// step 3.
void RenameEveClasses(QStringList& lines)
{
    for (const auto& [from, to] : EveClassRenames)
        ReplaceInLines(lines, QLatin1String(from), QLatin1String(to));
}

// "LastSelControl = Screen1.Box1" becomes "LastSelControl = 'Box1'" in the lines before end (a value without
// a full stop is quoted whole; a quoted one stays).
void QuoteSelectedControlNames(QStringList& lines, qsizetype end)
{
    for (qsizetype i = 0; i < end; ++i) {
        QString& line = lines[i];
        if (!line.contains(QLatin1String("LastSelControl =")))
            continue;
        // The head keeps the equals sign and the one character after it, normally the blank, so
        // the indentation and spacing of the line stay.
        const qsizetype eq = line.indexOf(u'=');
        const QString head = line.left(eq + 2);
        const QString value = line.mid(eq + 2).trimmed();
        // Leaves names already quoted alone, so that this can run both on the copy used for
        // reading and later on the file itself.
        if (value.startsWith(u'\''))
            continue;
        // Cuts at the first full stop, so just the screen name goes: "Screen1.Box1" gives 'Box1',
        // and "Box1" without a screen gives 'Box1' as well.
        const qsizetype dot = line.indexOf(u'.');
        line = head + u'\'' + (dot < 0 ? value : line.mid(dot + 1).trimmed()) + u'\'';
    }
}

// The diagrams of versions before 4 are read as they will be: the EVE classes of that time had the names that
// step 3 changes, and the selected control the unquoted name that step 4 quotes.
void ReadAsVersion4(QStringList& diagrams)
{
    // Used as the prepare argument of Load, so these changes reach the file just when the screens
    // are written back; otherwise step 3 and step 4 make them in the text.
    RenameEveClasses(diagrams);
    QuoteSelectedControlNames(diagrams, diagrams.size());
}

// The board of a name from the board list's folder of that name (the board folder when it is not listed).
struct TListedBoard {
    std::unique_ptr<TBoard> Board;
    QString Path; // its file; empty when the board is not in the list
};

TListedBoard LoadListedBoard(const TProjectSettings* settings, const QString& name)
{
    // Path stays empty when the board is found through the board folder alone. Step 0 can still
    // use such a board's memory code, while BoardRoutinesUpdate refuses to write to it.
    TListedBoard result;
    QString folder = BoardFolder();
    if (settings) {
        // The items of the board list and FBoardFolders are used as parallel lists: the same index
        // gives the name and its folder. The size test covers a folder list shorter than the
        // items.
        const qsizetype index = settings->BoardCB.Items().indexOf(name);
        if (index >= 0 && static_cast<size_t>(index) < settings->FBoardFolders.size()) {
            folder = settings->FBoardFolders[static_cast<size_t>(index)].Str;
            result.Path = QDir(folder).filePath(name + QStringLiteral(".xml"));
        }
    }
    result.Board = LoadBoardDefinition(folder, name).Board;
    return result;
}

// The result is the index used throughout for the language: 1 C, 2 Pascal, 3 Basic, 0 for an
// unknown compiler. Step 0 indexes its tables of code heads and ends with it, so their order must
// match.
uint8_t LanguageOfUpperCompiler(const QString& compiler)
{
    const QString upper = compiler.toUpper();
    if (upper.contains(QLatin1String("KORVAC")))
        return 1;
    if (upper.contains(QLatin1String("KORVAPASCAL")))
        return 2;
    if (upper.contains(QLatin1String("KORVABASIC")))
        return 3;
    return 0;
}

// Gives the processor family at the end of a compiler name: "korvaC PRO for PIC32" gives "PIC32".
// Without a blank lastIndexOf returns -1, the cut starts at 0 and the whole text is returned.
QString LastWord(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.mid(trimmed.lastIndexOf(u' ') + 1);
}

// --------------------------------------------------------------------------------------------------------
// Step 0 to 1

int Step0(QStringList& lines, const TUpgradeEnv& env)
{
    // Both sections are checked before anything is changed. A file without a version line counts
    // as version 0, so this is also where a file that is no project at all is turned down.
    const qsizetype section = IndexOfLine(lines, ScreenSection, 0, true);
    if (section < 0 || IndexOfLine(lines, ScreenSectionEnd, section + 1, true) < 0)
        return urNoScreenSection;
    if (IndexOfLine(lines, InfoStart, 0, true) < 0 || IndexOfLine(lines, InfoEnd, 0, true) < 0)
        return urNoSettingsSection;

    // Screen values the old layout kept in the diagrams only; screens that cannot be read get none.
    {
        TTemporaryScreens screens(false);
        // The message is dropped on purpose: unreadable screens do not stop this step, the screen
        // section is just left without the extra values.
        QString ignored;
        if (screens.Load(lines, ReadAsVersion4, ignored) == 0) {
            const qsizetype end = IndexOfLine(lines, ScreenSectionEnd, section + 1, true);
            size_t j = 0;
            QStringList out = lines.mid(0, section);
            for (qsizetype i = section; i < lines.size(); ++i) {
                out << lines[i];
                // The first ScreenName line gets the values of the first diagram, the second those
                // of the second, so both must be in the same order. Lines from the end marker on
                // are copied unchanged.
                if (i >= end || j >= screens.Screens().size() || !lines[i].trimmed().startsWith(QLatin1String("ScreenName=")))
                    continue;
                const TDiagram& d = *screens.Screens()[j++]->Diagram();
                const QString indent(16, u' ');
                // Four lines go directly below the screen's name. Portrait is written as 1 and any
                // other orientation as 0; a visible grid is -1 and a hidden one 0.
                out << indent + QStringLiteral("StaticScreen=False")
                    << indent + QStringLiteral("ScreenOrientation=") +
                           (d.Page.Orientation == TPageOrientation::poPortrait ? u'1' : u'0')
                    << indent + QStringLiteral("ScreenShowGrid=") + (d.SnapGrid.Visible ? QStringLiteral("-1") : QStringLiteral("0"))
                    << indent + QStringLiteral("ScreenGridColor=") + ColorToText(d.SnapGrid.PenColor);
            }
            lines = out;
        }
    }

    // Searched for only now, since the lines added to the screen section may have moved the
    // marker.
    const qsizetype start = IndexOfLine(lines, InfoStart, 0, true);
    // The version belongs two lines below the marker, the place where ProjectFileVersion and
    // SetVersionLine look for it. The minimum keeps the index valid when the section is cut short.
    lines.insert(std::min(start + 2, lines.size()), QStringLiteral("VERSION=1"));
    std::unique_ptr<TBoard> board;
    uint8_t language = 0;
    uint8_t architecture = 0;
    // One pass downward in which later branches use what earlier lines gave: BOARD and COMPILER
    // must stand above the ADC code for its head, end and memory blocks to suit them. The first
    // matching branch takes the line, and the keys are matched anywhere in it.
    for (qsizetype i = std::min(start + 3, lines.size()); i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.contains(QLatin1String("BOARD"))) {
            board = LoadListedBoard(env.Settings, TrimmedValue(line)).Board;
        } else if (line.contains(QLatin1String("CALIBRATION"))) {
            if (TrimmedValue(line).contains(QLatin1String("Use Calibration Constants")))
                lines[i] = QStringLiteral("CALIBRATION   = Preset");
        } else if (line.contains(QLatin1String("ORIENTATION"))) {
            // Stepping back makes the loop look next at the line that moved up into this place;
            // otherwise it would be skipped.
            lines.removeAt(i--);
        } else if (line.contains(QLatin1String("COMPILER"))) {
            language = LanguageOfUpperCompiler(TrimmedValue(line));
            architecture = ArchitectureOfFamily(LastWord(TrimmedValue(line)), false);
        } else if (line.contains(QLatin1String("ADC_CODE_START"))) {
            static const QStringList heads[] = {{},
                                                {QStringLiteral("void Init_ADC() {")},
                                                {QStringLiteral("procedure Init_ADC();"), QStringLiteral("  begin")},
                                                {QStringLiteral("sub procedure Init_ADC()")}};
            // The head turns the bare statements of the old file into a full routine. For language
            // 0 it is empty and nothing is added.
            const QStringList& head = heads[language];
            InsertLines(lines, i + 1, head);
            // Passes over the lines just added, two for Pascal and one for C or Basic.
            i += head.size();
        } else if (line.contains(QLatin1String("ADC_CODE_END"))) {
            static const char* const ends[] = {nullptr, "}", "  end;", "end sub"};
            // Puts the routine's closing line before the marker. With the marker at 40, "}" goes
            // in at 40 and i becomes 41, so it points at the marker again for the insertion below.
            if (language != 0)
                lines.insert(i++, QLatin1String(ends[language]));
            // The external memory the board selects gives the three memory blocks; else the defaults.
            TExtMem* mem = board && board->SelectedExtMem >= 0 &&
                                   static_cast<size_t>(board->SelectedExtMem) < board->ExtMems.size()
                               ? board->ExtMems[static_cast<size_t>(board->SelectedExtMem)].get()
                               : nullptr;
            // The board's own code is used when it has a selected external memory and the language
            // is known; the memo name serves for the default code otherwise.
            auto code = [&](const char* memo, const TCodeList TExtMem::*list) {
                if (mem && language != 0)
                    return (mem->*list).LinesOf(language);
                return TProjectSettings::DefaultCode(QLatin1String(memo), language, architecture);
            };
            // Each block begins with an empty line that separates it from the one above. The
            // processor's start-up code comes from the defaults, whatever the board.
            QStringList blocks;
            blocks << QString() << QStringLiteral("INIT_MCU_CODE_START")
                   << TProjectSettings::DefaultCode(QStringLiteral("InitMCU_Memo"), language, architecture)
                   << QStringLiteral("INIT_MCU_CODE_END");
            blocks << QString() << QStringLiteral("EXT_MEM_DECL_CODE_START") << code("GlobalDeclMEMO", &TExtMem::Decl)
                   << QStringLiteral("EXT_MEM_DECL_CODE_END");
            blocks << QString() << QStringLiteral("INIT_EXT_MEM_CODE_START") << code("InitCodeMEMO", &TExtMem::Init)
                   << QStringLiteral("INIT_EXT_MEM_CODE_END");
            blocks << QString() << QStringLiteral("GET_DATA_CODE_START") << code("ReadCodeMEMO", &TExtMem::Read)
                   << QStringLiteral("GET_DATA_CODE_END");
            InsertLines(lines, i + 1, blocks);
            // The new code is skipped, so that words in it such as "BOARD" are not taken for keys
            // of the section.
            i += blocks.size();
        } else if (line.contains(QLatin1String("TFT_Set_Active"))) {
            // The display routines are named with an underscore from this version on, so the call
            // that passes them has to follow.
            lines[i].replace(QLatin1String("SetIndex"), QLatin1String("Set_Index"));
            lines[i].replace(QLatin1String("WriteCommand"), QLatin1String("Write_Command"));
            lines[i].replace(QLatin1String("WriteData"), QLatin1String("Write_Data"));
        } else if (line.contains(InfoEnd)) {
            const QStringList resources{QStringLiteral("RSRC_FORMAT   = CODE"), QStringLiteral("RSRC_JPEG2BMP = True"),
                                        QStringLiteral("RSRC_FILESYS  = True"), QString()};
            InsertLines(lines, i, resources);
            // The marker has moved down by the four inserted lines. Without leaving the loop it
            // would be met again and the insertion repeated without end.
            break;
        }
    }
    return urDone;
}

// --------------------------------------------------------------------------------------------------------
// Step 2 to 3: the designs at half size

int Step2(QStringList& lines, QString& error)
{
    TTemporaryScreens screens(false);
    // An unreadable screen ends the upgrade, while a project with no screens goes on to the text
    // change at the end of the step.
    const int loaded = screens.Load(lines, ReadAsVersion4, error);
    if (loaded == urScreenUnreadable)
        return loaded;
    if (loaded == 0) {
        for (const auto& screen : screens.Screens()) {
            TDiagram& d = *screen->Diagram();
            // Doubling the zoom makes up for the halved sizes: a box 100 wide at zoom 1 becomes 50
            // wide at zoom 2 and looks the same in the editor.
            d.SetZoom(d.Zoom * 2);
            for (int i = 0; i < d.ControlCount(); ++i) {
                TDiagramControl* c = d.Control(i);
                // A line has its two end points halved in place of a position and size, and then
                // skips the rest, its text included.
                if (auto* line = dynamic_cast<TDiagramLine*>(c)) {
                    for (qsizetype p = 0; p < std::min<qsizetype>(2, line->Points.size()); ++p)
                        line->Points[p] /= 2;
                    continue;
                }
                if (auto* block = dynamic_cast<TDiagramBlock*>(c)) {
                    // Values of 0 or below stay as they are: a Left of 100 becomes 50, a Left of
                    // -10 remains -10.
                    for (double* v : {&block->Left, &block->Top, &block->Width, &block->Height})
                        if (*v > 0)
                            *v /= 2;
                }
                // Only the first text cell is scaled, and only when its size is positive.
                if (!c->TextCells.isEmpty() && c->TextCells.first().Font.Size > 0)
                    c->TextCells.first().Font.Size /= 2;
            }
        }
        if (!screens.WriteInto(lines, error))
            return urScreenUnreadable;
    }
    // Looked up after the diagrams were rewritten, since their line count may differ. Without the
    // end marker the option is left out and the step still succeeds.
    const qsizetype end = IndexOfLine(lines, InfoEnd, 0, true);
    if (end >= 0)
        InsertLines(lines, end,
                    {QStringLiteral("//FONT SPACE OPTIONS"), QStringLiteral("ONE_PIXEL_SPACE_WIDTH = True"), QString()});
    return urDone;
}

// --------------------------------------------------------------------------------------------------------
// Step 3 to 4: the EVE class names of version 4

void Step3(QStringList& lines)
{
    // Must run before the replacement below: that would turn a "TDgrButton_VC1" after the marker
    // into "TDgrButton_FT800", which the rename table does not know.
    RenameEveClasses(lines);
    const qsizetype start = IndexOfLine(lines, InfoStart, 0, true);
    if (start < 0)
        return;
    // Runs from the settings marker to the end of the file, so it covers code lines as well as
    // keys. The diagrams above the marker get the class renames alone.
    for (qsizetype i = start; i < lines.size(); ++i)
        lines[i].replace(QLatin1String("VC1"), QLatin1String("FT800"));
}

// --------------------------------------------------------------------------------------------------------
// Step 4 to 5: custom display routines and selected-control names

struct TProjectKeys {
    QString Board, Compiler, Controller, Device;
};

// BOARD, COMPILER, CONTROLLER and DEVICE from "PROJECT_INFO_START" down to "INIT_MCU_CODE_START".
TProjectKeys ReadProjectKeys(const QStringList& lines)
{
    // A key that is absent, or a file without the settings marker, leaves its text empty. When a
    // key occurs twice the later line counts.
    TProjectKeys keys;
    const qsizetype start = IndexOfLine(lines, InfoStart, 0, true);
    if (start < 0)
        return keys;
    for (qsizetype i = start; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // The code blocks begin here; an assignment in them could otherwise pass for a key.
        if (line.compare(QLatin1String("INIT_MCU_CODE_START"), Qt::CaseInsensitive) == 0)
            break;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        // The whole name is compared, without regard to case, so a longer key that merely contains
        // "BOARD" is not taken for it.
        const QString name = line.left(eq).trimmed().toUpper();
        if (name == QLatin1String("BOARD"))
            keys.Board = TrimmedValue(line);
        else if (name == QLatin1String("COMPILER"))
            keys.Compiler = TrimmedValue(line);
        else if (name == QLatin1String("CONTROLLER"))
            keys.Controller = TrimmedValue(line);
        else if (name == QLatin1String("DEVICE"))
            keys.Device = TrimmedValue(line);
    }
    return keys;
}

// The user board file of the project's board filled with the routines; false when there is none to fill.
bool BoardRoutinesUpdate(const TUpgradeEnv& env, const QString& boardName, const TCustomRoutines& routines,
                         TBoardFileUpdate& update)
{
    // The name becomes part of a file path in LoadListedBoard, so anything but an identifier is
    // refused before that.
    if (!IsIdentifier(boardName))
        return false;
    const TListedBoard listed = LoadListedBoard(env.Settings, boardName);
    // The name inside the definition must equal the project's, and the board must come from the
    // list and have its file on disk. Otherwise the project is upgraded without a board update.
    if (!listed.Board || listed.Board->Name != boardName || listed.Path.isEmpty() || !QFileInfo(listed.Path).isFile())
        return false;
    QDomDocument doc;
    if (!ParseXmlFile(listed.Path, doc))
        return false;
    // The boards that come with the program are shared: only the user's own boards are written.
    const QDomElement type = doc.documentElement().firstChildElement(QStringLiteral("BOARD_TYPE"));
    if (type.text().trimmed().compare(QLatin1String("SYSTEM"), Qt::CaseInsensitive) == 0)
        return false;
    // Fills gaps only, so routines the user already has in the board file stay. Nothing is written
    // to disk here: the changed document travels in update until the project file has been saved.
    UpdateBoardRoutines(doc, routines, true);
    update.Path = listed.Path;
    update.Document = doc;
    return true;
}

void Step4(QStringList& lines, const TUpgradeEnv& env, std::vector<TBoardFileUpdate>& boards)
{
    const TProjectKeys keys = ReadProjectKeys(lines);
    // Controllers whose name begins with FT8 get no display routines; for them just the names of
    // the selected controls are changed.
    if (!keys.Controller.startsWith(QLatin1String("FT8"), Qt::CaseInsensitive)) {
        const int kind = CustomRoutineKind(keys.Board, keys.Compiler, keys.Device, keys.Controller, env.Boards);
        const uint8_t language = keys.Compiler.contains(QLatin1String("korvaC"))        ? 1
                                 : keys.Compiler.contains(QLatin1String("korvaPascal")) ? 2
                                 : keys.Compiler.contains(QLatin1String("korvaBasic"))  ? 3
                                                                                        : 0;
        // With an unknown compiler there is no code to insert, and neither the project nor the
        // board gets routines. Kind 0 does come through here and gets its blocks with the flag
        // False.
        if (language != 0) {
            InsertCustomRoutines(lines, kind, language);
            TBoardFileUpdate update;
            if (BoardRoutinesUpdate(env, keys.Board, FillCustomRoutines(kind, language), update))
                boards.push_back(std::move(update));
        }
    }
    const qsizetype start = IndexOfLine(lines, InfoStart, 0, true);
    // The diagrams stand above the settings, so the quoting ends at that marker; without one it
    // covers the whole file.
    QuoteSelectedControlNames(lines, start < 0 ? lines.size() : start);
}

// --------------------------------------------------------------------------------------------------------
// Step 5 to 6: EVE images without restrictions

int Step5(QStringList& lines, QString& error)
{
    // For other controllers the file is left as it is and just the version counts up.
    if (!ReadProjectKeys(lines).Controller.contains(QLatin1String("FT80")))
        return urDone;
    // The images must be created for the FT800 family, hence true. No preparation is needed, since
    // by now the names in the file have their version 4 form.
    TTemporaryScreens screens(true);
    const int loaded = screens.Load(lines, {}, error);
    // A project without screens has nothing to change and counts as done.
    if (loaded != 0)
        return loaded == urScreenUnreadable ? loaded : urDone;
    for (const auto& screen : screens.Screens()) {
        TDiagram& d = *screen->Diagram();
        for (int i = 0; i < d.ControlCount(); ++i)
            if (d.Control(i)->ClassName() == QLatin1String("TDgrImage"))
                d.Control(i)->Restrictions = 0;
    }
    // Writes back all diagrams, including those of screens without images.
    return screens.WriteInto(lines, error) ? urDone : urScreenUnreadable;
}

} // namespace

// ------------------------------------------------------------------------------------------------------------

int ProjectFileVersion(const QStringList& lines, bool* valid)
{
    if (valid)
        *valid = true;
    const qsizetype start = IndexOfLine(lines, InfoStart, 0, true);
    // A missing section or version line gives 0 with valid still true: such a file is taken for
    // the oldest version, not for a broken one.
    if (start < 0 || start + 2 >= lines.size() || !lines[start + 2].contains(QLatin1String("VERSION")))
        return 0;
    const QString& line = lines[start + 2];
    bool ok = false;
    // "VERSION       = 5" gives 5. Without an equals sign the cut starts at 0, the word itself is
    // no number, and the file is reported as not valid.
    const int version = line.mid(line.indexOf(u'=') + 1).left(255).trimmed().toInt(&ok, 10);
    if (valid)
        *valid = ok;
    return ok ? version : 0;
}

// Replaces every occurrence with regard to case, also inside longer words: replacing "TDgrText"
// changes the start of "TDgrTextBox" too.
void ReplaceInLines(QStringList& lines, const QString& oldText, const QString& newText)
{
    for (QString& line : lines)
        if (line.contains(oldText))
            line.replace(oldText, newText);
}

// Replaces an existing line but adds none. A file of version 0 has one by then, because step 0
// inserts it at this place.
void SetVersionLine(QStringList& lines)
{
    const qsizetype start = IndexOfLine(lines, InfoStart, 0, true);
    if (start >= 0 && start + 2 < lines.size() && lines[start + 2].contains(QLatin1String("VERSION")))
        lines[start + 2] = QStringLiteral("VERSION       = ") + QString::number(ProjectFormatVersion);
}

// The order of the questions matters, since the first that fits decides: media boards, then boards
// of fixed orientation, then the controller, and last the board's name. An orientation-locked
// board therefore gets 2 even with an ILI9341_16bit, which alone would give 3.
int CustomRoutineKind(const QString& board, const QString& compiler, const QString& device,
                      const QString& controller, const TUpgradeBoards& boards)
{
    const QString word = LastWord(compiler);
    const uint8_t architecture =
        word.compare(QLatin1String("FT90x"), Qt::CaseInsensitive) == 0
            ? uint8_t(_arUnknown)
            : ArchitectureOfFamily(word, device.contains(QLatin1String("STM")));
    // TIVA is no parallel display controller: kind 0 here.
    const int controllerKind = ControllerKindOf(controller) == _ctTIVA ? 0 : ControllerKindOf(controller);
    // A question that nobody has set counts as answered with no, so the caller may leave any of
    // them empty.
    auto asks = [&board](const std::function<bool(const QString&)>& question) {
        return question && question(board);
    };
    const bool media = asks(boards.IsMediaBoard);
    if (architecture == _arDsPIC && media)
        return asks(boards.IsPortDMediaBoard) ? 11 : 1;
    // The controllers on an 8-bit port: HX8347-D and ILI9341_8bit.
    if (architecture == _arPIC32 && (controllerKind == _ctHX8347_D || controllerKind == _ctILI9341_8bit) && media)
        return 2;
    if (asks(boards.IsOrientationLocked))
        return 2;
    switch (controllerKind) {
    case _ctILI9340:
    case _ctILI9341_16bit:
    case _ctILI9342:
    case _ctILI9481:
    case _ctHX8352A:
        return 3;
    default:
        break;
    }
    // The last case needs both the name part and an ST ARM processor. Kind 0 means that no custom
    // routines are needed.
    return board.contains(QLatin1String("_Plus_")) && architecture == _arARM_ST ? 4 : 0;
}

void InsertCustomRoutines(QStringList& lines, int kind, uint8_t language)
{
    const TCustomRoutines routines = FillCustomRoutines(kind, language);
    const qsizetype end = IndexOfLine(lines, QStringLiteral("INIT_MCU_CODE_END"), 0, true);
    // Without the start-up code block there is no place for the routines and the lines stay
    // unchanged.
    if (end < 0)
        return;
    // The flag tells whether the routines are in use. The four blocks below are written for kind 0
    // as well, so the layout of the section is the same for every project.
    QStringList insert{QStringLiteral("CUSTOM_TFT_ROUTINES = ") +
                       (kind != 0 ? QStringLiteral("True") : QStringLiteral("False"))};
    const std::pair<const char*, const TCodeList*> blocks[] = {{"AUXILIARY_CODE", &routines.Auxiliary},
                                                               {"SET_INDEX_CODE", &routines.SetIndex},
                                                               {"WRITE_COMMAND_CODE", &routines.WriteCommand},
                                                               {"WRITE_DATA_CODE", &routines.WriteData}};
    for (const auto& [name, list] : blocks)
        insert << QLatin1String(name) + QStringLiteral("_START") << list->CurrentLines()
               << QLatin1String(name) + QStringLiteral("_END") << QString();
    // Leaves the line after the marker, normally blank, where it is: with the marker at 50 the
    // insertion starts at 52. If the marker is the last line, the minimum makes this an append.
    InsertLines(lines, std::min(end + 2, lines.size()), insert);
}

void UpdateBoardRoutines(QDomDocument& document, const TCustomRoutines& routines, bool fillOnly)
{
    QDomElement root = document.documentElement();
    if (root.isNull())
        return;
    // Taken once before anything is inserted. It stays right because new elements go in behind
    // MCU_INIT or at the end.
    int mcuIndex = -1;
    const QDomNodeList children = root.childNodes();
    for (int i = 0; i < children.size(); ++i)
        if (children.at(i).isElement() && children.at(i).nodeName() == QLatin1String("MCU_INIT"))
            mcuIndex = i;
    // Returns the element of that name, creating it when absent. The number is its distance behind
    // MCU_INIT: with that at 4, the flag goes in at 5 and SET_INDEX at 6, which gives new elements
    // a fixed order.
    auto child = [&](const QString& name, int number) {
        QDomElement e = root.firstChildElement(name);
        if (!e.isNull())
            return e;
        e = document.createElement(name);
        const QDomNodeList nodes = root.childNodes();
        const int at = mcuIndex + number;
        // Without MCU_INIT, or when the place lies beyond the last child, the element goes to the
        // end.
        if (mcuIndex < 0 || at >= nodes.size())
            root.appendChild(e);
        else
            root.insertBefore(e, nodes.at(at));
        return e;
    };
    QDomElement flag = child(QStringLiteral("CUSTOM_TFT_ROUTINES"), 1);
    const bool flagEmpty = flag.text().trimmed().isEmpty();
    // When only filling, a flag that already has a text is the user's choice and stays, even if it
    // differs from the routines given.
    if (!fillOnly || flagEmpty) {
        // The old text has to go first, as appending would join both values into one.
        while (flag.hasChildNodes())
            flag.removeChild(flag.firstChild());
        flag.appendChild(document.createTextNode(routines.CustomRoutines ? QStringLiteral("True") : QStringLiteral("False")));
    }
    const std::pair<const char*, const TCodeList*> blocks[] = {{"SET_INDEX", &routines.SetIndex},
                                                               {"WRITE_COMMAND", &routines.WriteCommand},
                                                               {"WRITE_DATA", &routines.WriteData},
                                                               {"ADDITIONAL_CODE", &routines.Auxiliary}};
    int number = 2;
    for (const auto& [name, list] : blocks) {
        QDomElement block = child(QLatin1String(name), number++);
        const char* const languages[] = {"KORVAC", "KORVAPASCAL", "KORVABASIC"};
        // All three languages are filled, not just the project's, because a board file serves
        // projects of any compiler. The position in the list plus one is the language number
        // LinesOf expects.
        for (uint8_t l = 1; l <= 3; ++l) {
            QDomElement e = block.firstChildElement(QLatin1String(languages[l - 1]));
            if (e.isNull()) {
                e = document.createElement(QLatin1String(languages[l - 1]));
                block.appendChild(e);
            }
            // An element whose lines are all blank counts as empty, so it is filled even in
            // fill-only mode.
            bool hasLines = false;
            for (QDomElement line = e.firstChildElement(QStringLiteral("LINE")); !line.isNull() && !hasLines;
                 line = line.nextSiblingElement(QStringLiteral("LINE")))
                hasLines = !line.text().trimmed().isEmpty();
            if (fillOnly && hasLines)
                continue;
            // Removes what is left, such as blank lines, so that the new code does not follow
            // behind it.
            while (e.hasChildNodes())
                e.removeChild(e.firstChild());
            for (const QString& text : list->LinesOf(l)) {
                QDomElement line = document.createElement(QStringLiteral("LINE"));
                line.appendChild(document.createTextNode(text));
                e.appendChild(line);
            }
        }
    }
}

// ------------------------------------------------------------------------------------------------------------

TUpgradeOutcome UpgradeProjectLines(QStringList& lines, const TUpgradeEnv& env)
{
    TUpgradeOutcome outcome;
    bool valid = true;
    int version = ProjectFileVersion(lines, &valid);
    if (!valid) {
        outcome.Result = urBadVersion;
        outcome.Error = QStringLiteral("The project file's version is not a number.");
        return outcome;
    }
    // A file from a newer program is turned down unchanged, without an error text; the result code
    // alone tells the caller.
    if (version > ProjectFormatVersion) {
        outcome.Result = urNewerVersion;
        return outcome;
    }
    if (version == ProjectFormatVersion)
        return outcome;
    // The steps change this copy, so the caller's lines are untouched when one of them fails.
    QStringList work = lines;
    // Each round raises the file by one version, and the steps rely on the changes made before
    // them. A file of version 3 runs steps 3, 4 and 5 in that order.
    for (; version < ProjectFormatVersion; ++version) {
        int result = urDone;
        switch (version) {
        case 0:
            result = Step0(work, env);
            break;
        case 2:
            result = Step2(work, outcome.Error);
            break;
        case 3:
            Step3(work);
            break;
        case 4:
            Step4(work, env, outcome.Boards);
            break;
        case 5:
            result = Step5(work, outcome.Error);
            break;
        default:
            break; // versions below 0 and version 1 are only counted up
        }
        if (result != urDone) {
            outcome.Result = result;
            // Steps 2 and 5 set their own text for an unreadable screen. Step 0 gives just a code,
            // which is put into words here.
            if (outcome.Error.isEmpty())
                outcome.Error = result == urNoScreenSection ? QStringLiteral("The project file has no screen section.")
                                                            : QStringLiteral("The project file has no project settings section.");
            // Step 4 may already have prepared a board file when step 5 fails; it must not be
            // saved for a project that was not upgraded.
            outcome.Boards.clear();
            return outcome;
        }
    }
    // The steps do not keep the number up to date in the text, so it is set once, after the last
    // of them.
    SetVersionLine(work);
    lines = work;
    outcome.Changed = true;
    return outcome;
}

TUpgradeOutcome UpgradeProjectFileLines(const QString& fileName, const TUpgradeEnv& env,
                                        const std::function<bool()>& beforeConvert)
{
    TUpgradeOutcome outcome;
    QStringList lines;
    if (!ReadTextFileLines(fileName, lines, &outcome.Error)) {
        outcome.Result = urWriteFailed;
        return outcome;
    }
    bool valid = true;
    const int version = ProjectFileVersion(lines, &valid);
    // The caller is asked just when a conversion is due, for instance to make a backup first. A no
    // ends here with the file untouched; a bad or newer version goes on and is reported by
    // UpgradeProjectLines.
    if (valid && version < ProjectFormatVersion && beforeConvert && !beforeConvert())
        return outcome;
    outcome = UpgradeProjectLines(lines, env);
    // A file that is already current is not written again.
    if (outcome.Result != urDone || !outcome.Changed)
        return outcome;
    if (!WriteTextFileLines(fileName, lines, &outcome.Error)) {
        outcome.Result = urWriteFailed;
        // The project on disk is not known to be upgraded, so the board updates are dropped and
        // the caller does not see them as done.
        outcome.Boards.clear();
        return outcome;
    }
    // The board files after the project file: a board file that cannot be written keeps its old routines.
    for (const TBoardFileUpdate& board : outcome.Boards)
        WriteBoardDocument(board.Document, board.Path);
    return outcome;
}
