/*
 * Turns the settings section of a project into an XML board definition and writes it to the board
 * folder. The project's lines are sorted into named blocks and single settings, and from these the
 * document is built element by element in a fixed order. WriteBoardDefinition drives the whole
 * path: it checks the name and the target file, has BuildBoardDefinition fill the document, then
 * hands it to WriteBoardDocument for encoding and saving. The compiler's name picks the language
 * element that holds the code, and without a known language nothing is written. ProjectBoardKnown
 * stands apart and looks a project's board name up in a given list.
 */
#include "project_settings/BoardFromProject.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QStringMatcher>

#include "platform/AtomicFile.h"
#include "platform/Identifiers.h"
#include "platform/TextCodec.h"
#include "project_settings/ProjectSettings.h"

namespace {

// The cut is at the first "=", so "A = B=C" gives "B=C". A line without "=" gives an empty string,
// just as "A=" does.
QString ValueOf(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1).trimmed();
}

// Collects the lines found between a "<Name>_START" and a "<Name>_END" line. When Wanted is false
// the start line is not recognised, and the block's lines are read like ordinary settings lines.
struct TBlock {
    QString Name;
    QStringList Lines;
    bool Wanted = true;
};

// An empty text still adds the element, so a setting the project lacks shows up as an empty child
// and not as a missing one.
void AddText(QDomDocument& doc, QDomElement& parent, const QString& name, const QString& text)
{
    QDomElement e = doc.createElement(name);
    e.appendChild(doc.createTextNode(text));
    parent.appendChild(e);
}

// One child per "name=value" line; lines whose name is no element name are left out.
void AddNameValueChildren(QDomDocument& doc, QDomElement& parent, const QStringList& lines)
{
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // A line without "=" counts as a name with an empty value: "CS" gives an empty CS element,
        // "CS = 5" gives CS with the text "5".
        const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
        // The name becomes an XML element name, and one with a space in it, for example, would
        // make the file unreadable as XML.
        if (IsIdentifier(name))
            AddText(doc, parent, name, eq < 0 ? QString() : line.mid(eq + 1).trimmed());
    }
}

// An element with one child per "name=value" line.
void AddNameValueElement(QDomDocument& doc, QDomElement& parent, const QString& name, const QStringList& lines)
{
    QDomElement e = doc.createElement(name);
    AddNameValueChildren(doc, e, lines);
    parent.appendChild(e);
}

// Adds the language element under the parent, then one LINE child per code line; an empty list
// still leaves the empty language element. False means the compiler word is no known language, and
// the parent is then unchanged.
bool AddCode(QDomDocument& doc, QDomElement& parent, const QString& compilerWord, const QStringList& lines)
{
    QDomElement language = LanguageNodeName(parent, compilerWord);
    if (language.isNull())
        return false;
    for (const QString& line : lines)
        AddText(doc, language, QStringLiteral("LINE"), line);
    return true;
}

} // namespace

// Any line containing "BOARD" counts, wherever the word stands. With an empty board list the
// result is false, but boardName still gets the last name read. Without such a line boardName
// keeps what the caller put in it.
bool ProjectBoardKnown(const QStringList& projectLines, const QStringList& boardList, QString& boardName)
{
    // Every line of a large project is looked at: a matcher made once finds the word without a per-line set-up.
    static const QStringMatcher board(u"BOARD", Qt::CaseSensitive);
    for (const QString& raw : projectLines) {
        if (board.indexIn(raw) < 0)
            continue;
        const QString line = raw.trimmed();
        const qsizetype eq = line.indexOf(u'=');
        // A "BOARD" line without "=" gives an empty name, and that replaces a name read earlier.
        // Names are cut to 255 characters before the leading spaces are removed.
        QString name = eq < 0 ? QString() : line.mid(eq + 1).left(255);
        while (!name.isEmpty() && name[0].isSpace())
            name.remove(0, 1);
        boardName = name;
        if (!boardList.isEmpty() && boardList.contains(name, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The new element is already attached when it is returned; QDomElement is a handle to a shared
// node, so children the caller adds to it land in the document. The parent must have been created
// by a document, since that document creates the new element.
QDomElement LanguageNodeName(QDomElement& parent, const QString& compilerWord)
{
    QString name;
    if (compilerWord.compare(QLatin1String("korvaC"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("KORVAC");
    else if (compilerWord.compare(QLatin1String("korvaPascal"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("KORVAPASCAL");
    else if (compilerWord.compare(QLatin1String("korvaBasic"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("KORVABASIC");
    // Returning before anything is created keeps the parent free of a nameless child.
    if (name.isEmpty())
        return QDomElement();
    QDomElement e = parent.ownerDocument().createElement(name);
    parent.appendChild(e);
    return e;
}

// " CS = 5 " becomes "CS=5". Only the first "=" separates, and a line without one stays as it is,
// spaces included.
void NormalizeNameValueLines(QStringList& lines)
{
    for (QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0)
            line = line.left(eq).trimmed() + u'=' + line.mid(eq + 1).trimmed();
    }
}

// Works in three passes: find the controllers, sort the lines into blocks and settings, then write
// the elements. The board name becomes the root element, so the caller must have checked that it
// is an identifier. On false the document is already partly filled and must not be written.
bool BuildBoardDefinition(const QStringList& projectLines, const QString& boardName, QDomDocument& doc)
{
    QStringList lines = projectLines;
    // Whatever stands before the marker line is dropped, so that look-alike lines there are not
    // taken for settings. Without a marker all lines are used.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(QLatin1String("PROJECT_INFO_START"))) {
            lines = lines.mid(i + 1);
            break;
        }
    QString controller, touch;
    for (const QString& line : lines) {
        // The first non-empty value wins for each; an empty "CONTROLLER=" lets a later line supply
        // the name. The prefix test keeps "TPCONTROLLER" lines out of the first branch.
        if (line.startsWith(QLatin1String("CONTROLLER")) && controller.isEmpty())
            controller = ValueOf(line);
        else if (line.startsWith(QLatin1String("TPCONTROLLER")) && touch.isEmpty())
            touch = ValueOf(line);
    }
    // The touch controller's name decides the touch controller element and the connection blocks in every
    // family; the FT800 family has its own touch block.
    // The whole FT800 family (FT800, FT801, FT810, FT811) has the EVE layout.
    const TCompatibleController kind = ControllerKindOf(controller);
    // The range test relies on the order of the enumerators: a kind placed between _ctFT800 and
    // _ctFT811 would be treated as part of the family.
    const bool eve = controller.startsWith(QLatin1String("FT80")) || (kind >= DisplayCtl::_ctFT800 && kind <= DisplayCtl::_ctFT811);
    const bool stmpeNamed = touch.compare(QLatin1String("STMPE610"), Qt::CaseInsensitive) == 0;
    const bool tscNamed = touch.compare(QLatin1String("TSC2006"), Qt::CaseInsensitive) == 0;
    // The named flags ignore the family, while stmpe, tsc and other exclude each other and eve.
    // With an FT800 display and "TSC2006", tsc is false and the touch block is TOUCH_PANEL, yet
    // tscNamed still steers the TPCONTROLLER text and the connection elements below.
    const bool stmpe = !eve && stmpeNamed;
    const bool tsc = !eve && tscNamed;
    const bool other = !eve && !stmpe && !tsc;
    const QString touchBlock = eve ? QStringLiteral("TOUCH_PANEL")
        : stmpe                    ? QStringLiteral("TP_STMPE610")
        : tsc                      ? QStringLiteral("TP_TSC2006")
                                   : QStringLiteral("TP_CONNECTION");

    std::vector<TBlock> blocks;
    // ADC code belongs to a panel read through the ADC, so its block is collected just for the
    // "other" case. The list must be complete before the line loop, which keeps pointers into the
    // vector.
    for (const QString& name : {QStringLiteral("TFT_CONNECTION"), QStringLiteral("TFT_PARAMETERS"),
                                QStringLiteral("TFT_TIVA_PARAMETERS"), touchBlock, QStringLiteral("ADC_CODE"),
                                QStringLiteral("INIT_MCU_CODE"), QStringLiteral("EXT_MEM_DECL_CODE"),
                                QStringLiteral("INIT_EXT_MEM_CODE"), QStringLiteral("GET_DATA_CODE")})
        blocks.push_back(TBlock{name, QStringList(), name != QLatin1String("ADC_CODE") || other});
    auto block = [&blocks](const QString& name) -> QStringList& {
        for (TBlock& b : blocks)
            if (b.Name == name)
                return b.Lines;
        // An unknown name falls back to the first block, TFT_CONNECTION, so a name asked for here
        // has to match the list above exactly.
        return blocks.front().Lines;
    };

    QString compilerName, threshold, xMin, yMin, xMax, yMax, extMemType, calibration;
    QStringList plain;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty())
            continue;
        TBlock* started = nullptr;
        for (TBlock& b : blocks)
            if (b.Wanted && line.contains(b.Name + QStringLiteral("_START"))) {
                started = &b;
                break;
            }
        if (started) {
            const QString end = started->Name + QStringLiteral("_END");
            qsizetype j = i + 1;
            // The end line must equal the marker exactly, with no spaces around it; if none does,
            // the block takes all remaining lines. Block lines keep their indentation, but empty
            // ones are dropped.
            for (; j < lines.size() && lines[j] != end; ++j)
                if (!lines[j].isEmpty())
                    started->Lines << lines[j];
            // The loop's own increment then steps over the end line.
            i = j;
            continue;
        }
        // The compiler line is handled before blanks are removed, because its words are needed
        // separately later on.
        if (line.contains(QLatin1String("COMPILER"))) {
            const qsizetype eq = line.indexOf(u'=');
            compilerName = eq < 0 ? QString() : line.mid(eq + 1);
            while (!compilerName.isEmpty() && compilerName[0].isSpace())
                compilerName.remove(0, 1);
            continue;
        }
        // Removing blanks lets the lookups compare against "KEY=" directly, and it affects values
        // too: "DIMENSIONS = 320 x 240" becomes "DIMENSIONS=320x240".
        QString packed = line;
        packed.remove(u' ').remove(u'\t');
        plain << packed;
        const QString value = ValueOf(packed);
        // These match anywhere in the line and the last match wins, whereas plainValue takes the
        // first line that begins with the key. A line containing several of the words goes to the
        // first branch that fits.
        if (packed.contains(QLatin1String("THRESHOLD")))
            threshold = value;
        else if (packed.contains(QLatin1String("XMIN")))
            xMin = value;
        else if (packed.contains(QLatin1String("YMIN")))
            yMin = value;
        else if (packed.contains(QLatin1String("XMAX")))
            xMax = value;
        else if (packed.contains(QLatin1String("YMAX")))
            yMax = value;
        else if (packed.contains(QLatin1String("EXT_MEM_TYPE")))
            extMemType = value;
        else if (packed.contains(QLatin1String("CALIBRATION")))
            calibration = value;
    }
    auto plainValue = [&plain](const QString& key) {
        for (const QString& l : plain)
            if (l.startsWith(key + u'='))
                return ValueOf(l);
        return QString();
    };
    // Code blocks are left out on purpose of this step: it would change the spacing around "=" in
    // their statements.
    for (const QString& name : {QStringLiteral("TFT_CONNECTION"), QStringLiteral("TFT_PARAMETERS"),
                                QStringLiteral("TFT_TIVA_PARAMETERS"), touchBlock})
        NormalizeNameValueLines(block(name));

    const QString trimmedCompiler = compilerName.trimmed();
    // "korvaC for ARM" gives ARM as the last word, written as the architecture, and korvaC as the
    // first, which selects the language. For a single word lastIndexOf gives -1, so mid(0) returns
    // that word for both.
    const QString lastWord = trimmedCompiler.mid(trimmedCompiler.lastIndexOf(u' ') + 1);
    const QString firstWord = trimmedCompiler.section(u' ', 0, 0);

    doc = QDomDocument();
    // The file is written in Windows-1252, as the system boards are; the declaration tells the readers.
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"windows-1252\"")));
    QDomElement root = doc.createElement(boardName);
    doc.appendChild(root);
    AddText(doc, root, QStringLiteral("BOARD_TYPE"), QStringLiteral("USER"));
    AddText(doc, root, QStringLiteral("CONTROLLER"), plainValue(QStringLiteral("CONTROLLER")));
    AddText(doc, root, QStringLiteral("TPCONTROLLER"),
            stmpeNamed ? QStringLiteral("STMPE610") : tscNamed ? QStringLiteral("TSC2006") : QStringLiteral("DEFAULT"));
    AddText(doc, root, QStringLiteral("SIZE"), plainValue(QStringLiteral("DIMENSIONS")));
    AddText(doc, root, QStringLiteral("ARHITECTURE"), lastWord);
    AddText(doc, root, QStringLiteral("DEFAULT_DEVICE"), plainValue(QStringLiteral("DEVICE")));
    AddText(doc, root, QStringLiteral("DEFAULT_CLOCK"), plainValue(QStringLiteral("CLOCK")));
    // A named TSC2006 board gets its TFT_TIVA_PARAMETERS lines in place of the module connections,
    // even when the display belongs to the FT800 family.
    if (!tscNamed)
        AddNameValueElement(doc, root, QStringLiteral("TFT_MODULE_CONNECTIONS"), block(QStringLiteral("TFT_CONNECTION")));
    if (eve)
        AddNameValueElement(doc, root, QStringLiteral("TFT_PARAMETERS_START"), block(QStringLiteral("TFT_PARAMETERS")));
    if (tscNamed)
        AddNameValueElement(doc, root, QStringLiteral("TFT_TIVA_PARAMETERS"), block(QStringLiteral("TFT_TIVA_PARAMETERS")));
    const QString touchElement = eve ? QStringLiteral("TOUCH_PANEL")
        : stmpe                      ? QStringLiteral("TOUCH_PANEL_MODULE_STMPE610")
        : tsc                        ? QStringLiteral("TOUCH_PANEL_MODULE_TSC2006")
                                     : QStringLiteral("TOUCH_PANEL_MODULE_CONNECTIONS");
    AddNameValueElement(doc, root, touchElement, block(touchBlock));
    if (other) {
        AddText(doc, root, QStringLiteral("READ_X_CH_NO"), plainValue(QStringLiteral("READX_ADCHNO")));
        AddText(doc, root, QStringLiteral("READ_Y_CH_NO"), plainValue(QStringLiteral("READY_ADCHNO")));
        QDomElement adc = doc.createElement(QStringLiteral("ADC_INIT"));
        root.appendChild(adc);
        if (!AddCode(doc, adc, firstWord, block(QStringLiteral("ADC_CODE"))))
            return false;
        AddText(doc, root, QStringLiteral("ADC_THRESHOLD"), threshold);
        AddText(doc, root, QStringLiteral("X_MIN"), xMin);
        AddText(doc, root, QStringLiteral("Y_MIN"), yMin);
        AddText(doc, root, QStringLiteral("X_MAX"), xMax);
        AddText(doc, root, QStringLiteral("Y_MAX"), yMax);
    }
    QDomElement mcu = doc.createElement(QStringLiteral("MCU_INIT"));
    root.appendChild(mcu);
    // This element is written for each board, so an unknown language is caught here also when the
    // ADC part was skipped.
    if (!AddCode(doc, mcu, firstWord, block(QStringLiteral("INIT_MCU_CODE"))))
        return false;
    QDomElement extMem = doc.createElement(QStringLiteral("EXT_MEM"));
    root.appendChild(extMem);
    // The memory type becomes an element name, so a missing one or one that is no identifier falls
    // back to MMC.
    const QString memName = extMemType.isEmpty() ? QStringLiteral("MMC") : extMemType;
    QDomElement mem = doc.createElement(IsIdentifier(memName) ? memName : QStringLiteral("MMC"));
    mem.setAttribute(QStringLiteral("SELECTED"), QStringLiteral("TRUE"));
    extMem.appendChild(mem);
    const std::pair<const char*, const char*> parts[] = {
        {"DECL", "EXT_MEM_DECL_CODE"}, {"INIT", "INIT_EXT_MEM_CODE"}, {"READ", "GET_DATA_CODE"}};
    for (const auto& [element, blockName] : parts) {
        QDomElement e = doc.createElement(QLatin1String(element));
        mem.appendChild(e);
        // The result can be ignored, since the same compiler word was already accepted for
        // MCU_INIT.
        AddCode(doc, e, firstWord, block(QLatin1String(blockName)));
    }
    AddText(doc, root, QStringLiteral("CALIBRATION"), calibration);
    return true;
}

bool WriteBoardDocument(const QDomDocument& document, const QString& path, QString* error)
{
    QString text = document.toString(2);
    // toString separates lines with a bare LF, so the line ends are converted before encoding.
    text.replace(u'\n', QStringLiteral("\r\n"));
    QByteArray bytes;
    // The encoding has to agree with the one named in the XML declaration that
    // BuildBoardDefinition puts first; changing one means changing the other.
    EncodeWin1252(text, bytes);
    return WriteFileAtomic(path, bytes, error);
}

// The error text is set on failure only; on success the caller's string is left alone.
TBoardWriteResult WriteBoardDefinition(const QStringList& projectLines, const QString& boardName,
                                       const QString& boardFolder, QString* error)
{
    auto fail = [error](TBoardWriteResult result, const QString& text) {
        if (error)
            *error = text;
        return result;
    };
    // This check comes first because the name goes into both the file path and the root element.
    if (!IsIdentifier(boardName))
        return fail(TBoardWriteResult::InvalidName,
                    QStringLiteral("The board name \"%1\" is not a valid board file name.").arg(boardName));
    const QString path = QDir(boardFolder).filePath(boardName + QStringLiteral(".xml"));
    if (QFileInfo::exists(path))
        return fail(TBoardWriteResult::Exists,
                    QStringLiteral("A board definition file \"%1\" already exists; it was kept.").arg(path));
    QDomDocument doc;
    // Building before mkpath means that a project with an unknown language leaves no new folder
    // behind.
    if (!BuildBoardDefinition(projectLines, boardName, doc))
        return fail(TBoardWriteResult::NoLanguage, QStringLiteral("The project's compiler names no known language."));
    if (!QDir().mkpath(boardFolder))
        return fail(TBoardWriteResult::WriteFailed, QStringLiteral("Cannot create the folder \"%1\".").arg(boardFolder));
    QString writeError;
    if (!WriteBoardDocument(doc, path, &writeError))
        return fail(TBoardWriteResult::WriteFailed, writeError);
    return TBoardWriteResult::Written;
}
