/*
 * Answers the code generators' questions about a project from its form fields, its architecture
 * and controller numbers and the board table, and does a few small output jobs beside them. Board
 * rules are looked up through one helper that picks the table, so an environment can bring its
 * own. The library flags build on several of these answers and are stored back into the
 * environment's generation state.
 */
#include "emit/CompilerProject.h"

#include "emit/BoardQuirks.h"
#include "emit/OutputSet.h"
#include "emit/PolledCall.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The environment's own table goes before the program's, which is loaded at the first need.
const TBoardQuirks& Quirks(const TEmitEnv& env)
{
    return env.Quirks ? *env.Quirks : TBoardQuirks::Program();
}

bool IsEveKind(int kind)
{
    // Kinds 16 and 17 are the FT800 pair, 18 and 19 the FT810 pair, as the library flags below
    // tell them apart.
    return kind >= 16 && kind <= 19;
}

QString Board(const TEmitEnv& env)
{
    return FieldText(env, QStringLiteral("BoardCB"));
}

QString Device(const TEmitEnv& env)
{
    return FieldText(env, QStringLiteral("DeviceCB"));
}

} // namespace

const char* const LibrariesChangedText =
    "Project and code generated successfully. Library selection in compilers project have been changed. \r\n"
    "If you have already opened project in compiler, close it and reopen again to properly load library selection.";

QString CompilerProjectExtension(const TEmitEnv& env)
{
    QString ext;
    if (const std::optional<TLanguage> language = ProjectLanguage(env))
        ext = TLanguageTexts{.C = ".kc", .Pascal = ".kp", .Basic = ".kb"}.Of(*language).toString();
    // The index is the architecture number: C on architecture 1 gives ".kcppi", Pascal on 8 gives
    // ".kppf9". Architectures 6 and 7 share "par", and a number outside 1 to 8 adds nothing.
    static const char* const parts[9] = {"", "ppi", "pds", "pav", "p51", "p32", "par", "par", "pf9"};
    const int arch = env.Settings.FArchitecture;
    if (arch >= 1 && arch <= 8)
        ext += QLatin1String(parts[arch]);
    return ext;
}

bool CopyControllerTypesHeader(const TEmitEnv& env, QString* error)
{
    // For the other languages there is nothing to copy, which counts as success.
    if (ProjectLanguage(env) != TLanguage::C)
        return true;
    const int kind = env.Settings.ControllerKind();
    const QString name = kind == 16 || kind == 17 ? QStringLiteral("FT800_Types.h") : QStringLiteral("FT810_Types.h");
    QByteArray bytes;
    QString why;
    if (!ReadFileBytes(TProgramFolder::File(QStringLiteral("Resources/") + name), bytes, &why, 16ll * 1024 * 1024)) {
        if (error)
            *error = QStringLiteral("Cannot read the controller types header \"%1\": %2").arg(name, why);
        return false;
    }
    // The names are joined as they are, so the output folder must end with a separator.
    const QString target = env.Context.OutputFolder + name;
    // With an output set the bytes are handed to it and nothing is written to disk here.
    if (env.Gen.Output) {
        env.Gen.Output->SetBytes(target, bytes);
        return true;
    }
    if (!WriteFileAtomic(target, bytes, &why)) {
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(target), why);
        return false;
    }
    return true;
}

// Builds the flags from zero and stores them in one go, replacing earlier ones. HasStaticScreens
// and UsedObjectsTypes must be filled in before the call.
void ComputeLibraryFlags(const TEmitEnv& env)
{
    const int kind = env.Settings.ControllerKind();
    std::uint32_t flags = 0;
    if (FieldChecked(env, QStringLiteral("EnableTPCheckBox")) && !IsEveKind(kind))
        flags |= lfTouchPanel;
    if (FieldText(env, QStringLiteral("ControllerCB")).contains(QLatin1String("SPI_")))
        flags |= lfPortExpander;
    if (env.Gen.HasStaticScreens)
        flags |= lfStaticScreens;
    if (FieldChecked(env, QStringLiteral("BinaryRB")))
        flags |= lfExternalResources;
    // Exactly one of the four display libraries is chosen, and the 16-bit test comes first: a
    // board listed in Boards16BitTFT wins even over an EVE kind. Kind 2 gets lfTFT16bit on
    // architecture 1, but lfTFT on architecture 2 unless its board is listed.
    if (Uses16BitTFTLibrary(env))
        flags |= lfTFT16bit;
    else if (kind == 16 || kind == 17)
        flags |= lfFT800;
    else if (kind == 18 || kind == 19)
        flags |= lfFT810;
    else
        flags |= lfTFT;
    if (Device(env).contains(QLatin1String("P24")) || IsPinSelectBoard(env, Board(env)))
        flags |= lfPinSelect;
    if (env.Gen.UsedObjectsTypes.Contains(23))
        flags |= lfString | lfConversions;
    env.Gen.LibraryFlags = flags;
}

void ShowLibrariesChangedMessage(int controllerKind, bool changed)
{
    if (!changed)
        return;
    TTaskDialogSpec dialog;
    // The EVE generators show a message dialog, the classic ones the application's message box.
    dialog.Title = IsEveKind(controllerKind) ? QStringLiteral("Information") : QStringLiteral("Korvanta Lumidesk");
    dialog.Content = QString::fromLatin1(LibrariesChangedText);
    dialog.Buttons = tbOk;
    dialog.MainIcon = TTaskIcon::Information;
    Dialogs().ShowTaskDialog(dialog);
}

bool IsLargeAvrDevice(const QString& device)
{
    static const char* const devices[] = {
        "ATmega2560", "ATmega2561", "ATxmega128A1", "ATXMEGA128A1U", "ATxmega128A3", "ATXMEGA128A3U",
        "ATXMEGA128A4U", "ATXMEGA128B1", "ATXMEGA128B3", "ATXMEGA128C3", "ATxmega128D3", "ATXMEGA128D4",
        "ATxmega192A3", "ATXMEGA192A3U", "ATXMEGA192C3", "ATxmega192D3", "ATxmega256A3", "ATxmega256A3B",
        "ATXMEGA256A3BU", "ATXMEGA256A3U", "ATXMEGA256C3", "ATxmega256D3", "ATXMEGA384C3", "ATXMEGA384D3"};
    // The whole name must match; case is ignored, so the mixed spelling in the list does not
    // matter.
    for (const char* d : devices)
        if (device.compare(QLatin1String(d), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsSpiNoPin(const TEmitEnv& env, const QString& pinEdit)
{
    return FieldLabel(env, pinEdit).compare(QLatin1String("SPI_No"), Qt::CaseInsensitive) == 0;
}

namespace {
// The field of the active touch page named by the controller and touch-controller kinds.
QString TouchField(const TEmitEnv& env, const char* eve, const char* resistive, const char* stmpe, const char* tsc)
{
    // An EVE kind decides alone, whatever touch controller is set. Touch kinds other than 1 to 3
    // give an empty name, which both callers take as not checked.
    if (IsEveKind(env.Settings.ControllerKind()))
        return QLatin1String(eve);
    switch (env.Settings.TouchControllerKind()) {
    case 1: return QLatin1String(resistive);
    case 2: return QLatin1String(stmpe);
    case 3: return QLatin1String(tsc);
    default: return {};
    }
}
}

bool TouchPresetSelected(const TEmitEnv& env)
{
    const QString field = TouchField(env, "Preset_RB_FT800", "Preset_RB", "Preset_RB_STMPE610", "Preset_RB_TSC2006");
    return !field.isEmpty() && FieldChecked(env, field);
}

bool TouchPanelEnabled(const TEmitEnv& env)
{
    // Field names must match the form as spelled: touch kind 3 reads Preset_RB_TSC2006 for the
    // preset but EnableTPCheckBox_TIVA here.
    const QString field = TouchField(env, "EnableTPCheckBox_FT800", "EnableTPCheckBox", "EnableTPCheckBox_STMPE610",
                                     "EnableTPCheckBox_TIVA");
    return !field.isEmpty() && FieldChecked(env, field);
}

bool IsSetActiveChecked(const TEmitEnv& env)
{
    return FieldChecked(env, QStringLiteral("SetActiveCB"));
}

bool IsController16Bit(const TEmitEnv& env)
{
    switch (env.Settings.ControllerKind()) {
    case 2: case 4: case 6: case 7: case 9: case 10: case 14:
        return true;
    default:
        return false;
    }
}

bool Uses16BitTFTLibrary(const TEmitEnv& env)
{
    const int arch = env.Settings.FArchitecture;
    // On architectures 2 and 5 a 16-bit controller is a matter for Uses16BitDataPort instead; on 4
    // and 7 the controller alone satisfies neither. A listed board answers yes whatever the
    // controller and architecture.
    if (IsController16Bit(env) && (arch == 1 || arch == 3 || arch == 6 || arch == 8))
        return true;
    return Quirks(env).HasName(QLatin1String(TBoardQuirks::Boards16BitTFT), Board(env), Qt::CaseSensitive);
}

bool Uses16BitDataPort(const TEmitEnv& env)
{
    const int arch = env.Settings.FArchitecture;
    return IsController16Bit(env) && (arch == 2 || arch == 5);
}

bool IsHX8347DOrILI9341_8bit(int controllerKind)
{
    return controllerKind == 1 || controllerKind == 5;
}

bool IsSTM32Device(const TEmitEnv& env)
{
    return Device(env).contains(QLatin1String("STM32"));
}

bool UsesSSD1963Backlight(const TEmitEnv& env)
{
    const QString board = Board(env).toUpper();
    bool named = board.contains(QLatin1String("PLUS"));
    // Both sides are put in upper case, so fragments match without regard to case. An empty
    // fragment is skipped because every string contains it, which would make each board match.
    for (const QString& fragment : Quirks(env).Names(QLatin1String(TBoardQuirks::SSD1963BacklightFragments)))
        if (!fragment.isEmpty() && board.contains(fragment.toUpper()))
            named = true;
    const int kind = env.Settings.ControllerKind();
    const int arch = env.Settings.FArchitecture;
    // The name alone is not enough: the controller must be kind 10 or 15 and the architecture 5, 6
    // or 7.
    return named && (kind == 10 || kind == 15) && (arch == 5 || arch == 6 || arch == 7);
}

// Takes the table directly, for callers that have no environment, such as the upgrade questions
// below.
bool IsMediaBoardName(const TBoardQuirks& quirks, const QString& board)
{
    return quirks.HasName(QLatin1String(TBoardQuirks::MediaBoards), board, Qt::CaseInsensitive);
}

bool IsMediaBoardName(const TEmitEnv& env, const QString& board)
{
    return IsMediaBoardName(Quirks(env), board);
}

bool IsPinSelectBoard(const TEmitEnv& env, const QString& board)
{
    return Quirks(env).HasName(QLatin1String(TBoardQuirks::PinSelectBoards), board, Qt::CaseSensitive);
}

bool IsOrientationLockedBoardName(const TBoardQuirks& quirks, const QString& board)
{
    return quirks.HasName(QLatin1String(TBoardQuirks::OrientationLockedBoards), board, Qt::CaseSensitive);
}

bool IsOrientationLockedBoardName(const TEmitEnv& env, const QString& board)
{
    return IsOrientationLockedBoardName(Quirks(env), board);
}

TUpgradeBoards UpgradeBoardQuestions(const TBoardQuirks& quirks)
{
    // The table is copied: the questions may outlive the caller's table.
    auto table = std::make_shared<TBoardQuirks>(quirks);
    TUpgradeBoards boards;
    // The three functions share one copy, which goes away with the last of them. Later changes to
    // the caller's table do not reach it.
    boards.IsMediaBoard = [table](const QString& board) { return IsMediaBoardName(*table, board); };
    boards.IsPortDMediaBoard = [table](const QString& board) {
        return table->HasName(QLatin1String(TBoardQuirks::MediaBoardsPortD), board, Qt::CaseInsensitive);
    };
    boards.IsOrientationLocked = [table](const QString& board) { return IsOrientationLockedBoardName(*table, board); };
    return boards;
}

bool BoardForcesOrientation(const TEmitEnv& env)
{
    return IsOrientationLockedBoardName(env, Board(env));
}

bool IsCalibrationListBoard(const TEmitEnv& env)
{
    return Quirks(env).HasName(QLatin1String(TBoardQuirks::CalibrationListBoards), Board(env), Qt::CaseInsensitive);
}

QString CompilerPageUrl(const TEmitEnv& env)
{
    return Quirks(env).Value(QLatin1String(TBoardQuirks::CompilerPages),
                             FieldText(env, QStringLiteral("CompilerCB")));
}

QString McuDatasheetUrl(const TEmitEnv& env)
{
    const TBoardQuirks& quirks = Quirks(env);
    const QString section = QLatin1String(TBoardQuirks::McuDatasheets);
    QString device = Device(env);
    QString base;
    QString tail;
    switch (env.Settings.FArchitecture) {
    case 1: case 2: case 5: {
        base = quirks.Value(section, QStringLiteral("PIC"));
        int at;
        // The longer prefixes are tried first: "P30F4013" becomes "dsPIC30F4013", where the plain
        // "P" rule would give "PIC30F4013". "P18F45K22" falls through to that last rule and
        // becomes "PIC18F45K22". Only the first match is replaced.
        if ((at = device.indexOf(QLatin1String("P30"))) >= 0)
            device.replace(at, 3, QStringLiteral("dsPIC30"));
        else if ((at = device.indexOf(QLatin1String("P33"))) >= 0)
            device.replace(at, 3, QStringLiteral("dsPIC33"));
        else if ((at = device.indexOf(u'P')) >= 0)
            device.replace(at, 1, QStringLiteral("PIC"));
        break;
    }
    case 3:
        base = quirks.Value(section, QStringLiteral("AVR"));
        tail = QStringLiteral(".aspx");
        break;
    case 6:
        base = quirks.Value(section, QStringLiteral("ARM"));
        break;
    case 8:
        // One address serves every device of this architecture, so no device name is added.
        return quirks.Value(section, QStringLiteral("FT90x"));
    default:
        return {};
    }
    // Without a base address the result is empty rather than a bare device name.
    return base.isEmpty() ? QString() : base + device + tail;
}

QString BoardPageUrl(const TEmitEnv& env)
{
    return Quirks(env).Value(QLatin1String(TBoardQuirks::BoardPages), Board(env));
}

QString EveBoardPageUrl(const TEmitEnv& env)
{
    return Quirks(env).Value(QLatin1String(TBoardQuirks::EveBoardPages), Board(env));
}

// Brings the touch check call in the given lines in step with the checkbox, changing the list in
// place. The first line with "Check_TP()" settles it; later ones are left alone. The result comes
// from UnswitchedCalls when such a line was found and is empty otherwise.
QStringList UpdateCheckTPCall(bool checked, TLanguage language, QStringList* lines)
{
    if (!lines)
        return {};
    int width = 0;
    switch (language) {
    case TLanguage::C: width = 4; break;
    case TLanguage::Pascal: width = 8; break;
    case TLanguage::Basic: width = 6; break;
    default: return {}; // a value outside the three is never switched
    }
    const QString indent(width, u' ');
    const QString name = QStringLiteral("Check_TP");
    const TPolledCall check = PolledCall(name, language);
    const QString call = checked ? check.On : check.Line;
    // An empty list gives -1, so neither loop runs.
    const int searched = int(lines->size()) - 1; // every line but the last
    for (int i = 0; i < searched; ++i)
        if ((*lines)[i].contains(QLatin1String("Check_TP()"))) {
            // The user's code on the call's line stays: there the call is switched in place.
            QString& line = (*lines)[i];
            QList<int> refused;
            // A line that is just the call is rewritten with the language's indent; one with other
            // code is switched inside the line. A failed switch counts as refused only when
            // HasPolledCall still finds a call there.
            if (IsPolledCallLine(line, check))
                line = indent + call;
            else if (!SwitchPolledCall(line, check, check, language, checked) && HasPolledCall(line, check, language))
                refused << i;
            return UnswitchedCalls(*lines, {name}, checked, refused, language);
        }
    // Reached only when no searched line holds the check call. A "Start_TP()" line then makes the
    // call go to the very end of the list, not beside that line; without one the list stays as it
    // is.
    for (int i = 0; i < searched; ++i)
        if ((*lines)[i].contains(QLatin1String("Start_TP()"))) {
            lines->append(indent + call);
            return {};
        }
    return {};
}

// A plain file at the path does not count as a folder.
bool FolderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool ForceFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    // mkpath creates missing parents too and also succeeds when the folder is already there.
    return QDir().mkpath(path) && FolderExists(path);
}

bool ReplaceTextInFile(const QString& path, const QString& oldText, const QString& newText, QString* error)
{
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes, error))
        return false;
    QString text = DecodeWin1252(bytes);
    // Replacing an empty text would insert the new text between all characters, so it is skipped;
    // the file is still written back.
    if (!oldText.isEmpty())
        text.replace(oldText, newText, Qt::CaseInsensitive);
    QByteArray out;
    QString bad;
    // Encoding comes before the write, so text with characters outside Windows-1252 fails here and
    // leaves the file as it was.
    if (!EncodeWin1252(text, out, &bad)) {
        if (error)
            *error = QStringLiteral("The new text holds characters that cannot be written: %1").arg(bad);
        return false;
    }
    return WriteFileAtomic(path, out, error);
}
