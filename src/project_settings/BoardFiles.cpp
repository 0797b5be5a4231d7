/*
 * Reads board definition XML files into TBoard objects and lists the board files of a folder. The
 * small readers share one convention: a missing element leaves its target untouched, so the
 * defaults set in TBoard survive. LoadBoardDefinition combines them in one pass over the root's
 * direct children and hands out the board only when the whole pass succeeds. FindBoardFiles
 * supplies names and folders in the form the loader takes.
 */
#include "project_settings/BoardFiles.h"

#include "platform/BoolText.h"
#include "platform/Identifiers.h"
#include "platform/ProgramFolder.h"
#include "project_settings/XmlFile.h"

#include <QDir>
#include <QFileInfo>

QString BoardFolder()
{
    return TProgramFolder::File(QStringLiteral("Board Defs")) + u'/';
}

// The loader and the folder search both use this rule, so a board that gets listed also passes the
// loader's name check.
bool IsValidBoardName(const QString& name)
{
    return IsIdentifier(name);
}

namespace {

// The text alone cannot tell a missing element from an empty one, since both give an empty string;
// present makes the difference. Only direct children count, and the first of that name is used.
QString ChildText(const QDomElement& parent, const char* name, bool* present = nullptr)
{
    const QDomElement child = parent.firstChildElement(QString::fromLatin1(name));
    if (present)
        *present = !child.isNull();
    return child.isNull() ? QString() : child.text();
}

// An element that is present but empty does overwrite the field. Without TPCONTROLLER the
// controller stays "DEFAULT"; with an empty TPCONTROLLER it becomes an empty string.
void ReadIfPresent(const QDomElement& parent, const char* name, QString& field)
{
    bool present = false;
    const QString text = ChildText(parent, name, &present);
    if (present)
        field = text;
}

// Works for any struct whose static Fields() yields pairs of element name and QString member.
template <class T>
void ReadConfig(const QDomElement& element, T& config)
{
    if (element.isNull())
        return;
    for (const auto& [name, member] : T::Fields())
        ReadIfPresent(element, name, config.*member);
}

} // namespace

// Each child element is one line of code whatever its tag, and an empty child gives an empty line.
// Lines are appended, so the list must be empty beforehand if only the file's lines are wanted.
void ReadCodeLines(const QDomElement& element, QStringList& lines)
{
    if (element.isNull())
        return;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        lines.append(child.text());
}

void ReadCodeList(const QDomElement& element, TCodeList& code)
{
    if (element.isNull())
        return;
    // The order must match TCodeList::Language: 1 C, 2 Pascal, 3 Basic.
    const char* names[] = {"KORVAC", "KORVAPASCAL", "KORVABASIC"};
    // Filling the lists moves the selector, which is left at 3 afterwards. A caller has to select
    // its own language after loading, or Current gives the Basic lines.
    for (uint8_t language = 1; language <= 3; ++language) {
        code.SetLanguage(language);
        const QDomElement lang = element.firstChildElement(QString::fromLatin1(names[language - 1]));
        // Current cannot be null here because the loop selects only 1 to 3.
        if (!lang.isNull())
            ReadCodeLines(lang, *code.Current());
    }
}

// An element CS holding LATB0 becomes "CS=LATB0". An XML name cannot contain "=", so the first one
// in a line ends the name even if the value has more.
void ReadNameValueLines(const QDomElement& element, QStringList& lines)
{
    if (element.isNull())
        return;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        lines.append(child.tagName() + u'=' + child.text());
}

void ReadTouchConnections(TBoard& board, const QDomElement& element)
{
    ReadNameValueLines(element, board.TouchConnections);
}

void ReadTouchPanelConfig(TBoard& board, const QDomElement& element)
{
    ReadConfig(element, board.TouchPanelConfig);
}

void ReadStmpe610Config(TBoard& board, const QDomElement& element)
{
    ReadConfig(element, board.Stmpe610Config);
}

void ReadTsc2006Config(TBoard& board, const QDomElement& element)
{
    ReadConfig(element, board.Tsc2006Config);
}

// There are three outcomes: a board, an error text, or neither when no board file is wanted. The
// board is built in a local pointer and moved into the result at the very end, so an early return
// never exposes a half-read one.
TBoardLoadResult LoadBoardDefinition(const QString& folder, const QString& name)
{
    TBoardLoadResult result;
    // An empty name or "Custom" in any case stands for a project without a board file, which is
    // not an error.
    if (name.isEmpty() || name.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0)
        return result;
    QString dir = folder;
    if (!dir.endsWith(u'/') && !dir.endsWith(u'\\'))
        dir += u'/';
    const QString path = dir + name + QStringLiteral(".xml");
    // The name is checked before the disk is asked, and an invalid name gets the same message as a
    // missing file.
    if (!IsValidBoardName(name) || !QFileInfo::exists(path)) {
        result.Error = QStringLiteral("Board definition file \"%1\" does not exist.").arg(path);
        return result;
    }
    QDomDocument document;
    if (!ParseXmlFile(path, document, &result.Error))
        return result;
    const QDomElement root = document.documentElement();

    auto board = std::make_unique<TBoard>();
    board->Name = name;
    ReadIfPresent(root, "CONTROLLER", board->Controller);
    ReadIfPresent(root, "TPCONTROLLER", board->TPController);
    // These four must exist, though they may be empty. They are tested in this order and the first
    // missing one ends the load, so a file lacking both SIZE and DEFAULT_CLOCK is reported for
    // SIZE only.
    const std::pair<const char*, QString TBoard::*> required[] = {
        {"SIZE", &TBoard::Size},
        {"ARHITECTURE", &TBoard::Arhitecture},
        {"DEFAULT_DEVICE", &TBoard::DefaultDevice},
        {"DEFAULT_CLOCK", &TBoard::DefaultClock},
    };
    for (const auto& [element, member] : required) {
        bool present = false;
        (*board).*member = ChildText(root, element, &present);
        if (!present) {
            result.Error = QStringLiteral("Board definition \"%1\" has no %2 element.").arg(path, QLatin1String(element));
            return result;
        }
    }

    ReadNameValueLines(root.firstChildElement(QStringLiteral("TFT_MODULE_CONNECTIONS")), board->TftConnections);
    ReadNameValueLines(root.firstChildElement(QStringLiteral("TFT_PARAMETERS")), board->TftParameters);
    ReadNameValueLines(root.firstChildElement(QStringLiteral("TFT_TIVA_PARAMETERS")), board->TivaParameters);
    ReadTouchConnections(*board, root.firstChildElement(QStringLiteral("TOUCH_PANEL_MODULE_CONNECTIONS")));
    ReadTouchPanelConfig(*board, root.firstChildElement(QStringLiteral("TOUCH_PANEL")));
    ReadStmpe610Config(*board, root.firstChildElement(QStringLiteral("TOUCH_PANEL_MODULE_STMPE610")));
    ReadTsc2006Config(*board, root.firstChildElement(QStringLiteral("TOUCH_PANEL_MODULE_TSC2006")));

    ReadIfPresent(root, "READ_X_CH_NO", board->XReadChannel);
    ReadIfPresent(root, "READ_Y_CH_NO", board->YReadChannel);
    ReadCodeList(root.firstChildElement(QStringLiteral("ADC_INIT")), board->AdcInit);
    ReadIfPresent(root, "ADC_THRESHOLD", board->AdcThreshold);
    ReadIfPresent(root, "X_MIN", board->XMin);
    ReadIfPresent(root, "X_MAX", board->XMax);
    ReadIfPresent(root, "Y_MIN", board->YMin);
    ReadIfPresent(root, "Y_MAX", board->YMax);
    ReadIfPresent(root, "CALIBRATION", board->Calibration);
    bool present = false;
    const QString custom = ChildText(root, "CUSTOM_TFT_ROUTINES", &present);
    // A missing element leaves the flag false, but text that is not a Boolean rejects the whole
    // board instead of being taken as false.
    if (present && !ParseBool(custom, board->CustomTftRoutines)) {
        result.Error = QStringLiteral("Board definition \"%1\": CUSTOM_TFT_ROUTINES \"%2\" is not a Boolean.")
                           .arg(path, custom);
        return result;
    }

    ReadCodeList(root.firstChildElement(QStringLiteral("MCU_INIT")), board->McuInit);
    ReadCodeList(root.firstChildElement(QStringLiteral("SET_INDEX")), board->SetIndex);
    ReadCodeList(root.firstChildElement(QStringLiteral("WRITE_COMMAND")), board->WriteCommand);
    ReadCodeList(root.firstChildElement(QStringLiteral("WRITE_DATA")), board->WriteData);
    ReadCodeList(root.firstChildElement(QStringLiteral("ADDITIONAL_CODE")), board->AdditionalCode);

    // Without EXT_MEM this is a null element, whose first child is null too, so the loop does not
    // run and SelectedExtMem stays -1.
    const QDomElement memories = root.firstChildElement(QStringLiteral("EXT_MEM"));
    int index = 0;
    for (QDomElement child = memories.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto mem = std::make_unique<TExtMem>();
        mem->Name = child.tagName();
        // The comparison is exact, so "true" selects nothing. If several memories are marked, the
        // last one wins.
        if (child.attribute(QStringLiteral("SELECTED")) == QLatin1String("TRUE"))
            board->SelectedExtMem = index;
        ReadCodeList(child.firstChildElement(QStringLiteral("DECL")), mem->Decl);
        ReadCodeList(child.firstChildElement(QStringLiteral("INIT")), mem->Init);
        ReadCodeList(child.firstChildElement(QStringLiteral("READ")), mem->Read);
        board->ExtMems.push_back(std::move(mem));
        // Counts in step with ExtMems, which makes SelectedExtMem a valid position in it: with the
        // second of three memories marked it is 1.
        ++index;
    }
    result.Board = std::move(board);
    return result;
}

// Appends to entries without clearing them, so several folders or masks can be gathered in one
// list. Each call's results are sorted among themselves, not merged with earlier ones.
void FindBoardFiles(std::vector<TBoardEntry>& entries, const QString& folder, const QString& mask)
{
    QString dir = folder;
    if (!dir.endsWith(u'/') && !dir.endsWith(u'\\'))
        dir += u'/';
    QDir listing(dir);
    // Hidden and system files are left out of a listing unless they are asked for.
    listing.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    listing.setNameFilters({mask});
    listing.setSorting(QDir::Name | QDir::IgnoreCase);
    // Name filters of QDir are matched without regard to case unless told otherwise.
    for (const QFileInfo& info : listing.entryInfoList()) {
        // This file may match the mask but is not a board definition.
        if (info.fileName().compare(QLatin1String("Controllers.xml"), Qt::CaseInsensitive) == 0)
            continue;
        // Removes only the last suffix: "A.B.xml" gives "A.B", which then has to pass the name
        // check. The loader adds ".xml" to the name again.
        const QString name = info.completeBaseName();
        if (!IsValidBoardName(name))
            continue;
        // The folder is stored with its closing separator, which the loader accepts without adding
        // another.
        entries.push_back({name, TStringObj{dir}});
    }
}
