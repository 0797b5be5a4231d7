/*
 * Converts an XML project into the text lines of a project file and writes them to the destination
 * folder. LoadForeignProjectXml drives the conversion: it parses the XML, BuildFileLines assembles
 * the output, and the file is written after every step has succeeded. The steps share state
 * through members. Pokupi_Events fills ImportedHandlerNames, which AddObject consults while
 * Create_Diagrams rebuilds the screens in FWork, and Screen_Section then reads those screens
 * together with ActiveScreenName. That order must be kept, since a later step does not notice that
 * an earlier one has not run. A step that fails the import returns false and leaves its reason in
 * LastError, while problems with the events file or unknown elements are reported and the import
 * goes on.
 */
#include "project/ProjectImport.h"

#include "components/KvInterfaces.h"
#include "platform/AtomicFile.h"
#include "platform/DmDialogs.h"
#include "platform/Dialogs.h"
#include "platform/FileUtils.h"
#include "platform/Identifiers.h"
#include "platform/Rounding.h"
#include "platform/TextCodec.h"
#include "platform/diagram/Diagram.h"
#include "platform/picture/Picture.h"
#include "project/ProjectFile.h"
#include "project/ProjectNames.h"
#include "project_settings/ProjectSettings.h"
#include "project_settings/XmlFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

// Positions and sizes beyond this are not taken from the file (a screen is never that large).
constexpr int kMaxCoordinate = 65535;
// The events-code file is read only up to this size.
constexpr qint64 kMaxEventsFileBytes = 16ll * 1024 * 1024;

constexpr TColor kWindowText = 0xFF000008; // the system colour "clWindowText"

const QString kEventHandlers = QStringLiteral("// Event Handlers");
// This marker and the Basic one are compared with whole lines by ==, so a trailing blank or a
// different number of dashes means the marker is not found and the scan runs to the end of the
// file.
const QString kPascalExternals = QStringLiteral("//--------------------- Externals ---------------------//");
const QString kBasicExternals = QStringLiteral("'--------------------- Externals ---------------------'");

// How an object element is placed, titled and given its font.
enum class TGeometry { LeftTop, Block, Round, HLine, VLine, Image };
// FromElement takes CAPTION and MAX_LENGTH from the object, Empty clears the text and sets the
// maximum length to 0, and None leaves both as the constructor set them.
enum class TCaption { None, FromElement, Empty };
enum class TFontKind { Label, Line, Plain, Button, Image };

// One row ties an XML element name to the component class and the choices AddObject makes for it.
// Several elements can share a class and differ in one column: CIRCLE and FILLED_CIRCLE are both
// TDgrCircle, with Transparent 1 and 0, while HLINE and VLINE are both TDgrLine with different
// geometry.
struct TObjectRow {
    const char* Element;
    const char* ClassName;
    TGeometry Geometry;
    TCaption Caption;
    int Transparent; // -1: the constructor's
    TFontKind Font;
};

const TObjectRow ObjectRows[] = {
    {"LABEL", "TDgrLabel", TGeometry::LeftTop, TCaption::FromElement, -1, TFontKind::Label},
    {"HLINE", "TDgrLine", TGeometry::HLine, TCaption::None, -1, TFontKind::Line},
    {"VLINE", "TDgrLine", TGeometry::VLine, TCaption::None, -1, TFontKind::Line},
    {"CIRCLE", "TDgrCircle", TGeometry::Round, TCaption::None, 1, TFontKind::Plain},
    {"FILLED_CIRCLE", "TDgrCircle", TGeometry::Round, TCaption::None, 0, TFontKind::Plain},
    {"BUTTON", "TDgrButton", TGeometry::Block, TCaption::Empty, -1, TFontKind::Button},
    {"CAPTION_BUTTON", "TDgrButton", TGeometry::Block, TCaption::FromElement, -1, TFontKind::Button},
    {"ROUNDED_BUTTON", "TDgrButtonRound", TGeometry::Block, TCaption::Empty, -1, TFontKind::Button},
    {"ROUNDED_CAPTION_BUTTON", "TDgrButtonRound", TGeometry::Block, TCaption::FromElement, -1, TFontKind::Button},
    {"CIRCLE_BUTTON", "TDgrCircleButton", TGeometry::Round, TCaption::Empty, -1, TFontKind::Button},
    {"RECTANGLE", "TDgrBox", TGeometry::Block, TCaption::None, 1, TFontKind::Plain},
    {"BOX", "TDgrBox", TGeometry::Block, TCaption::None, 0, TFontKind::Plain},
    {"ROUNDED_BOX", "TDgrBoxRound", TGeometry::Block, TCaption::None, 0, TFontKind::Plain},
    {"ROUNDED_RECTANGLE", "TDgrBoxRound", TGeometry::Block, TCaption::None, 1, TFontKind::Plain},
    {"IMAGE", "TDgrImage", TGeometry::Image, TCaption::None, -1, TFontKind::Image},
};

// Returns a pointer into the static table, so it stays valid and must not be freed. Null means the
// element name has no row, which AddObject counts as an unknown object and not as a failure.
const TObjectRow* FindRow(const QString& element)
{
    for (const TObjectRow& row : ObjectRows)
        if (element == QLatin1String(row.Element)) // letter case kept
            return &row;
    return nullptr;
}

// A missing child yields a null element whose text is empty, so callers cannot tell a missing
// child from an empty one. If several children have the name, the first one counts.
QString ChildText(const QDomElement& parent, const char* name)
{
    return parent.firstChildElement(QLatin1String(name)).text();
}

// A value written on a line of its own: its line breaks become blanks, so it cannot add lines to the file.
QString OneLine(QString text)
{
    // Each character is replaced by itself, so the length is kept and a "\r\n" pair becomes two
    // blanks.
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// The whole number of a child; false when it is missing, no whole number or out of range.
bool ChildNumber(const QDomElement& parent, const char* name, int& value)
{
    const QDomElement child = parent.firstChildElement(QLatin1String(name));
    if (child.isNull())
        return false;
    bool ok = false;
    const int n = child.text().trimmed().toInt(&ok, 10);
    // On any refusal value keeps what the caller put there. " 120 " gives 120, while "12.5", an
    // empty text and "70000" return false. Negative numbers down to -65535 pass, so a caller that
    // needs a non-negative value has to test for it, as AddObject does for MAX_LENGTH.
    if (!ok || n < -kMaxCoordinate || n > kMaxCoordinate)
        return false;
    value = n;
    return true;
}

// Takes direct children in document order and skips text and comments between them. A null parent
// gives an empty list, so a document without SCREENS or ADC_CODE simply yields nothing to loop
// over.
QList<QDomElement> ChildElements(const QDomElement& parent)
{
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        list << e;
    return list;
}

// "KEY" padded with blanks to 14 characters, then "= ".
QString KeyLine(const char* key, const QString& value)
{
    // "BOARD" gets 9 blanks before the "= ". A key longer than 14 characters would be kept whole,
    // not cut, and would push its "= " to the right.
    return QString::fromLatin1(key).leftJustified(14, u' ') + QStringLiteral("= ") + OneLine(value);
}

// The name of a routine line: the keyword's first occurrence removed, the text before the first "(", trimmed.
QString RoutineName(QString line, const QString& keyword)
{
    // With the keyword "void ", the line "void Button1Click() {" becomes "Button1Click() {" and
    // then "Button1Click". A line without "(" gives an empty name. Such an entry in the list does
    // no harm, because the names SetEvents looks up end in an event word and so are not empty.
    const qsizetype at = line.indexOf(keyword);
    if (at >= 0)
        line.remove(at, keyword.size());
    const qsizetype paren = line.indexOf(u'(');
    return paren < 0 ? QString() : line.left(paren).trimmed();
}

// A coarse filter: the words are matched anywhere in the line with their letter case, so "void
// UpdateScreen()" passes because of "Up". Extra names cost nothing, as SetEvents later asks for
// exact handler names.
bool HasEventWord(const QString& line)
{
    for (const char* word : {"Up", "Down", "Press", "Click"})
        if (line.contains(QLatin1String(word)))
            return true;
    return false;
}

// A compiler text that could lead the events-file path out of the project's code folder.
bool HasPathCharacters(const QString& text)
{
    return text.contains(u'/') || text.contains(u'\\') || text.contains(QLatin1String("..")) || text.contains(u':');
}

// Handlers are linked by naming convention alone: for an object "Button1" the names Button1Click,
// Button1Press, Button1Down and Button1Up are looked up, and those found are set. The name stored
// is built from the object's name, so its letter case follows the object and not the events file.
// Controls without the events interface are left alone.
void SetEvents(TDiagramControl& control, const QString& name, const TImportProject& import)
{
    auto* events = Kv<IKvEvents>(&control);
    if (!events)
        return;
    const QString click = name + QStringLiteral("Click");
    const QString press = name + QStringLiteral("Press");
    const QString down = name + QStringLiteral("Down");
    const QString up = name + QStringLiteral("Up");
    // The lookup uses the full name and the cut to 255 characters comes after it; cutting first
    // could make a long name miss its handler.
    if (import.CheckObjEvents(click))
        events->SetOnClick(click.left(255));
    if (import.CheckObjEvents(press))
        events->SetOnPress(press.left(255));
    if (import.CheckObjEvents(down))
        events->SetOnDown(down.left(255));
    if (import.CheckObjEvents(up))
        events->SetOnUp(up.left(255));
}

void SetFont(TDiagramControl& control, TFontKind kind)
{
    // A font height of -11 is 8 points on the 96-dpi screen the files were made on.
    constexpr int kSize = 8;
    // Null for a control that is not a TDiagramBlock. The branches below then skip the block's own
    // font, and those that set the text cell still do so.
    auto* block = dynamic_cast<TDiagramBlock*>(&control);
    switch (kind) {
    case TFontKind::Label:
        // Labels change size and colour but not the font name, so the constructor's name stays.
        // Block and text cell get the same two values.
        if (block) {
            block->Font.Size = kSize;
            block->Font.Color = clWhite;
        }
        control.EnsureTextCell().Font.Size = kSize;
        control.EnsureTextCell().Font.Color = clWhite;
        break;
    case TFontKind::Line:
        control.EnsureTextCell().Font = TFontSpec{QStringLiteral("Tahoma"), kSize, kWindowText, 0};
        break;
    case TFontKind::Plain:
        if (block) {
            block->Font = TFontSpec{QStringLiteral("Tahoma"), kSize, kWindowText, 0};
            block->DiagramFont = false;
        }
        break;
    case TFontKind::Button:
        if (block) {
            // Fields are set one by one here, so the parts of the font not named keep the
            // constructor's values, unlike the Plain and Line kinds, which replace the whole font.
            block->Font.Name = QStringLiteral("Tahoma");
            block->Font.Size = kSize;
            block->Font.Color = clBlack;
            block->DiagramFont = false;
        }
        control.EnsureTextCell().Font.Size = kSize;
        break;
    case TFontKind::Image:
        if (block)
            block->DiagramFont = false;
        break;
    }
}

} // namespace

// Just a reference is kept, so the settings object must outlive this one. Its values are read on
// each run of Create_Diagrams, not here.
TImportProject::TImportProject(const TProjectSettings& settings) : FSource(settings) {}

TImportProject::~TImportProject() = default;

// "Panel.lmgl" with the folder "D:/out" gives "D:/out/Panel.lmdk".
QString TImportProject::OutputFileName(const QString& inputPath, const QString& destinationFolder)
{
    const QString name = ForceExtension(FileNameOfPath(inputPath), QStringLiteral(".lmdk"));
    return QDir(destinationFolder).filePath(name);
}

// Each path edit refreshes its own flag and then recomputes the button state from both, so the two
// paths can be filled in or spoiled in either order.
void TImportProject::InputPrjEditChange(const QString& text)
{
    const QFileInfo info(text);
    InputValid = !text.trimmed().isEmpty() && info.isFile() && ExtractFileExt(text) == InputExtension();
    UpdateExpPrjBtn();
}

void TImportProject::OutputFolderEditBtnChange(const QString& text)
{
    OutputValid = !text.trimmed().isEmpty() && QFileInfo(text).isDir();
    UpdateExpPrjBtn();
}

int TImportProject::ImportProjectBtnClick(const QString& inputPath, const QString& destinationFolder)
{
    // The flags behind ImportEnabled are not consulted here. Blank paths are caught at this point,
    // and other unusable paths have to fail inside LoadForeignProjectXml.
    if (inputPath.trimmed().isEmpty() || destinationFolder.trimmed().isEmpty()) {
        dmDialogs().ShowError(QStringLiteral("Invalid path."), QStringLiteral("Source/destination path can not be left blank."),
                              QStringLiteral("Source and destination path can not be left blank."));
        return mrNone;
    }
    if (LoadForeignProjectXml(inputPath, destinationFolder) == 0) {
        dmDialogs().ShowInformation(QStringLiteral("Project successfully imported!"),
                                    QStringLiteral("You have successfully imported the project. All files from the "
                                                   "project are now copied to \"")
                                        + destinationFolder + u'"',
                                    QString());
        return mrOk;
    }
    // LoadForeignProjectXml has already shown the reason before it returned non-zero, so this
    // second dialog just names the project.
    dmDialogs().ShowError(QStringLiteral("Importing project error."), QStringLiteral("Error occured while importing the project."),
                          QStringLiteral("Error occured while importing the project \"") + FileNameOfPath(inputPath)
                              + QStringLiteral("\"."));
    return mrCancel;
}

void TImportProject::Message(const QString& text) const
{
    ShowMessageBox(QCoreApplication::applicationName(), text, TTaskIcon::Warning);
}

int TImportProject::LoadForeignProjectXml(const QString& inputPath, const QString& destinationFolder)
{
    // The same object can run several imports. Pokupi_Events appends to ImportedHandlerNames, so
    // without this reset handlers of an earlier project could be linked to components of this one.
    ActiveScreenName.clear();
    SourceExtension.clear();
    ImportedHandlerNames.clear();
    LastError.clear();
    FWork.Clear();

    const QString output = OutputFileName(inputPath, destinationFolder);
    // Must be set before the file is built: Pokupi_Events derives the events-file path from
    // InputPath, and AddObject resolves picture names against its folder.
    InputPath = inputPath;
    DestinationFolder = destinationFolder;
    // The output never replaces the project it is made from.
    const QFileInfo in(inputPath);
    const QFileInfo out(output);
    // Comparing canonical paths also catches the same file reached through a link or a different
    // spelling. Both existence tests are needed, because the canonical path of a missing file is
    // empty and two missing files would compare equal. The case arises when the input already
    // bears the output's name, such as "Panel.lmdk" chosen from the destination folder.
    if (out.exists() && in.exists() && out.canonicalFilePath() == in.canonicalFilePath()) {
        LastError = QStringLiteral("The imported project would replace \"%1\".").arg(in.fileName());
        Message(QStringLiteral("The destination folder holds the project being imported under the name of the "
                               "imported project. Choose another destination folder."));
        return 1;
    }

    // The chain below stops at the first failure, so the write is reached with a complete set of
    // lines. Each of the three steps can leave its reason in LastError, which decides which dialog
    // is shown further down.
    QDomDocument document;
    QStringList lines;
    // The file is built whole in memory and written at once: a failure leaves nothing behind.
    const bool ok = ParseXmlFile(inputPath, document, &LastError, MaxXmlDepth)
        && BuildFileLines(document.documentElement(), lines) && WriteTextFileLines(output, lines, &LastError);
    // Runs after success and failure alike, so ImportScreens is empty once this method returns.
    // Code that wants to look at the rebuilt screens has to call Create_Diagrams itself.
    FWork.Clear(); // the rebuilt screens serve only to build the file
    if (!ok) {
        // The reader's own reason under it, so that the user can mend the file.
        if (LastError.isEmpty()) {
            Message(QStringLiteral("XML loading error."));
        } else {
            TTaskDialogSpec spec;
            spec.Title = QCoreApplication::applicationName();
            spec.Instruction = QStringLiteral("XML loading error.");
            spec.Content = LastError;
            spec.MainIcon = TTaskIcon::Warning;
            spec.Buttons = tbOk;
            Dialogs().ShowTaskDialog(spec);
        }
        return 1;
    }
    return 0;
}

bool TImportProject::BuildFileLines(const QDomElement& root, QStringList& lines)
{
    // Has no result to test: without a usable events file the import still succeeds, and the
    // components just get no handlers. It must come before Create_Diagrams, which looks the
    // handler names up while creating each component.
    Pokupi_Events(root);
    if (!Create_Diagrams(root))
        return false;
    QString problem;
    // Plain pointers for the duration of the call; FWork keeps ownership of the screens.
    std::vector<TMyScreen*> screens;
    for (const auto& s : FWork.Screens)
        screens.push_back(s.get());
    if (!DiagramTextLines(screens, lines, &problem)) {
        LastError = problem;
        return false;
    }
    // Screen_Section starts with an empty line of its own, so two blank lines separate it from the
    // screens, while one separates it from the project section.
    lines << QString();
    lines << Screen_Section();
    lines << Project_INFO(root);
    return true;
}

void TImportProject::Pokupi_Events(const QDomElement& root)
{
    const QString& inputPath = InputPath;
    // The text is used twice: its beginning selects the source extension, and the whole text
    // becomes a folder name in the path below, which is why path characters in it are refused.
    const QString compiler = ChildText(root, "COMPILER");
    if (compiler.startsWith(QLatin1String("korvaC")))
        SourceExtension = QStringLiteral(".c");
    else if (compiler.startsWith(QLatin1String("korvaPascal")))
        SourceExtension = QStringLiteral(".kpas");
    else if (compiler.startsWith(QLatin1String("korvaBasic")))
        SourceExtension = QStringLiteral(".kbas");
    if (SourceExtension.isEmpty() || HasPathCharacters(compiler)) {
        SourceExtension.clear();
        // A project that names no compiler is passed over silently; an unrecognised or refused one
        // is reported. Either way SourceExtension is left empty.
        if (!compiler.isEmpty())
            Message(QStringLiteral("Compiler type error."));
        return;
    }

    // For "Panel.lmgl" and the compiler "korvaC" the path is
    // "Panel_Code/korvaC/Panel_events_code.c" beside the project.
    const QString name = ExtractFileNameWithoutExt(inputPath);
    const QString path = ResolvePathIgnoringCase(FolderOfPath(QFileInfo(inputPath).absoluteFilePath()) + name
                                                 + QStringLiteral("_Code/") + compiler + u'/' + name
                                                 + QStringLiteral("_events_code") + SourceExtension);
    if (!QFileInfo(path).isFile()) {
        Message(QStringLiteral("Events file not found."));
        return;
    }
    QByteArray bytes;
    QString why;
    if (!ReadFileBytes(path, bytes, &why, kMaxEventsFileBytes)) {
        Message(QStringLiteral("The events file \"%1\" cannot be read: %2").arg(FileNameOfPath(path), why));
        return;
    }
    const QStringList lines = SplitTextLines(DecodeWin1252(bytes));

    if (SourceExtension == QLatin1String(".c")) {
        // C sources are read from the marker to the end of the file, so routines above it are
        // ignored. The Pascal and Basic branch further down works the other way round and reads
        // from the top until its externals marker.
        const int from = IndexOfLine(lines, kEventHandlers);
        if (from < 0) {
            Message(QStringLiteral("'// Event Handlers' not found."));
            return;
        }
        for (qsizetype i = from; i < lines.size(); ++i)
            if (lines[i].contains(QLatin1String("void")) && HasEventWord(lines[i]))
                ImportedHandlerNames << RoutineName(lines[i], QStringLiteral("void "));
        return;
    }
    const bool pascal = SourceExtension == QLatin1String(".kpas");
    const QString& externals = pascal ? kPascalExternals : kBasicExternals;
    // Basic needs the longer keyword: removing just "procedure " from "sub procedure
    // Button1Click()" would leave "sub Button1Click", which matches no component.
    const QString contains = pascal ? QStringLiteral("procedure") : QStringLiteral("sub procedure");
    const QString keyword = contains + u' ';
    // Reaching the externals line is the normal end. If the file ends first, the user gets a
    // message, but the names collected up to then are kept and used.
    for (const QString& line : lines) {
        if (line == externals)
            return;
        if (line.contains(contains) && HasEventWord(line))
            ImportedHandlerNames << RoutineName(line, keyword);
    }
    // The file ended before its externals line.
    Message(QStringLiteral("Compiler node not found in project file."));
}

bool TImportProject::CheckObjEvents(const QString& name) const
{
    // Whole names are compared, so "BUTTON1CLICK" in the events file matches "Button1Click" but
    // "Button1ClickEx" does not. With nothing collected the answer is false.
    return ImportedHandlerNames.contains(name, Qt::CaseInsensitive);
}

// The returned screen belongs to FWork and dies with the next FWork.Clear(), so the pointer must
// not be kept beyond that.
TMyScreen* TImportProject::AddScreen(const QString& name, bool startScreen)
{
    TMyScreen* screen = FWork.AddScreen(FWork.CreateScreen());
    // Components are made as on a screen being edited (the constructors' defaults differ without one).
    FWork.CurrentScreen = screen;
    TDiagram& d = *screen->Diagram();
    d.DetachFromViews();
    // Create_Diagrams refuses names that are too long before calling this; the cut covers callers
    // that come here directly.
    screen->Name = OneLine(name).left(TMyScreen::MaxTextLength);
    screen->StartScreen = startScreen;
    // The screen's first layer, "Layer0" (our diagram is made with it).
    if (d.Layers.isEmpty())
        d.AddLayer(QStringLiteral("Layer") + QString::number(d.Layers.size()));
    d.LeftRuler.Color = clWhite;
    d.TopRuler.Color = clWhite;
    d.SnapGrid.Visible = true;
    return screen;
}

bool TImportProject::Create_Diagrams(const QDomElement& root)
{
    FWork.Clear();
    FUnknownObjects = 0;
    FFirstUnknownNames.clear();
    // Runs on every way out, including the early returns for a refused name, so unknown objects
    // met before a failure are still reported, ahead of the error itself.
    const auto report = qScopeGuard([this] { ReportUnknownObjects(); });
    // The components' defaults follow the open project's controller family; new screens its display size.
    TProjectSettings& own = FWork.Settings();
    own.SetControllerName(FSource.FControllerName);
    own.SetPageWidth(FSource.FPageWidth);
    own.SetPageHeight(FSource.FPageHeight);
    ActiveScreenName = ChildText(root, "ACTIVE_SCREEN");
    const QDomElement screens = root.firstChildElement(QStringLiteral("SCREENS"));
    for (const QDomElement& element : ChildElements(screens)) {
        // A screen's name is an identifier of the generated code, as a component's name is.
        const QString name = ChildText(element, "NAME");
        // Returning false here or below leaves the screens built so far in FWork;
        // LoadForeignProjectXml discards them.
        if (!IsIdentifier(name) || name.size() > TMyScreen::MaxTextLength) {
            LastError = QStringLiteral("The screen name \"%1\" is not a valid screen name.").arg(OneLine(name).left(64));
            return false;
        }
        for (const auto& other : FWork.Screens)
            if (other->Name.compare(name, Qt::CaseInsensitive) == 0) {
                LastError = QStringLiteral("The screen name \"%1\" is used twice.").arg(name.left(64));
                return false;
            }
        TMyScreen* screen = AddScreen(name,
                                      ChildText(element, "START_SCREEN").compare(QLatin1String("True"),
                                                                                 Qt::CaseInsensitive) == 0);
        const QList<QDomElement> children = ChildElements(element);
        // The first two child elements are skipped by position, not by name. With NAME,
        // START_SCREEN and BUTTON the loop starts at BUTTON. The order in the file therefore
        // matters: an object in one of the first two places is not imported, and a further
        // property element after them would be treated as an object. A screen with fewer than
        // three child elements stays empty.
        for (qsizetype i = 2; i < children.size(); ++i) {
            bool ok = true;
            // The returned pointer says nothing about failure, since an unknown element also gives
            // null. The flag ok tells a refused object, which ends the import, from a skipped one.
            AddObject(*screen, children[i], ok);
            if (!ok)
                return false;
        }
    }
    return true;
}

void TImportProject::ReportUnknownObjects()
{
    if (FUnknownObjects == 0)
        return;
    QString text = QStringLiteral("Unknown object.");
    // One unknown object gives the bare message. Three list their three names and end in a full
    // stop; seven list the first five and end in " and 2 more."
    if (FUnknownObjects > 1) {
        text += QStringLiteral("\r\n\r\n%1 objects of unknown names were not imported: %2")
                    .arg(FUnknownObjects)
                    .arg(FFirstUnknownNames.join(QStringLiteral(", ")));
        text += FUnknownObjects > FFirstUnknownNames.size()
                    ? QStringLiteral(" and %1 more.").arg(FUnknownObjects - FFirstUnknownNames.size())
                    : QStringLiteral(".");
    }
    Message(text);
}

TDiagramControl* TImportProject::AddObject(TMyScreen& screen, const QDomElement& object, bool& ok)
{
    ok = true;
    const TObjectRow* row = FindRow(object.tagName());
    // The counter rises for every unknown element while names are kept for the first five, each
    // cut to 40 characters, so the message stays short however many there are.
    if (!row) {
        // Told once for all of them when the screens are built (a file may hold thousands).
        if (++FUnknownObjects <= 5)
            FFirstUnknownNames << OneLine(object.tagName()).left(40);
        return nullptr;
    }
    TDiagram& d = *screen.Diagram();
    const QString name = ChildText(object, "NAME");
    // A component's name is an identifier of the generated code, unique on its screen.
    if (!IsIdentifier(name)) {
        LastError = QStringLiteral("The object name \"%1\" is not a valid component name.").arg(name.left(64));
        ok = false;
        return nullptr;
    }
    // Looks at the components already on this screen, so it must run before the new one is added
    // or it would find itself. "Button1" and "BUTTON1" clash, but the same name on two screens is
    // accepted.
    for (int i = 0; i < d.ControlCount(); ++i) {
        if (d.Control(i)->Name.compare(name, Qt::CaseInsensitive) == 0) {
            LastError = QStringLiteral("The object name \"%1\" is used twice on screen \"%2\".")
                            .arg(name, screen.Name.left(64));
            ok = false;
            return nullptr;
        }
    }
    std::unique_ptr<TDiagramControl> owned = d.CreateControl(QLatin1String(row->ClassName));
    if (!owned) {
        LastError = QStringLiteral("No component of the class %1.").arg(QLatin1String(row->ClassName));
        ok = false;
        return nullptr;
    }
    // The steps below use this pointer because owned is empty once it has been moved into the
    // diagram. Until then an early return frees the component.
    TDiagramControl* control = owned.get();

    // 1. Placed and named.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The flags keep a missing or refused number apart from a real 0: without the flag the
    // constructor's value stays in place.
    const bool hasLeft = ChildNumber(object, "LEFT", left);
    const bool hasTop = ChildNumber(object, "TOP", top);
    const bool hasWidth = ChildNumber(object, "WIDTH", width);
    const bool hasHeight = ChildNumber(object, "HEIGHT", height);
    if (row->Geometry == TGeometry::HLine || row->Geometry == TGeometry::VLine) {
        auto* line = dynamic_cast<TDiagramLine*>(control);
        if (line && line->Points.size() >= 2) {
            QPointF first = line->Points[0];
            if (hasLeft)
                first.setX(left);
            if (hasTop)
                first.setY(top);
            // LEFT 10, TOP 20, WIDTH 100 on an HLINE gives (10,20) to (110,20). Without WIDTH the
            // sum comes down to second.x(), so the end point keeps the constructor's x, not the
            // constructor's length, and takes just the y of the first point. VLINE does the same
            // with the axes swapped and uses HEIGHT.
            QPointF second = line->Points[1];
            if (row->Geometry == TGeometry::HLine)
                second = QPointF(first.x() + (hasWidth ? width : second.x() - first.x()), first.y());
            else
                second = QPointF(first.x(), first.y() + (hasHeight ? height : second.y() - first.y()));
            // Imported numbers are whole already; rounding matters for coordinates left over from
            // the constructor.
            line->Points[0] = QPointF(RoundHalfEven(first.x()), RoundHalfEven(first.y()));
            line->Points[1] = QPointF(RoundHalfEven(second.x()), RoundHalfEven(second.y()));
        }
    } else if (auto* circle = Kv<IKvCircleBounds>(control)) {
        // Round kinds: WIDTH gives the diameter.
        if (hasLeft)
            circle->SetLeft(left);
        if (hasTop)
            circle->SetTop(top);
        // A WIDTH of 45 gives the radius 22.5; dividing by 2.0 keeps the half. HEIGHT is not used
        // in this branch.
        if (hasWidth)
            circle->SetRadius(width / 2.0);
    } else if (auto* bounds = Kv<IKvBounds>(control)) {
        if (hasLeft)
            bounds->SetLeft(left);
        if (hasTop)
            bounds->SetTop(top);
        // Labels take their position from the file but not their size.
        if (row->Geometry != TGeometry::LeftTop && hasWidth)
            bounds->SetWidth(width);
        if ((row->Geometry == TGeometry::Block || row->Geometry == TGeometry::Image) && hasHeight)
            bounds->SetHeight(height);
    }
    d.AddControl(std::move(owned));
    d.Select(control, false);
    // Assigned after AddControl and Select, so the file's name stands whatever those calls may
    // have set.
    control->Name = name;

    // 2. The row's values.
    if (auto* text = Kv<IKvTextProperty>(control)) {
        if (row->Caption == TCaption::FromElement) {
            text->SetText(ChildText(object, "CAPTION"));
            int maxLength = 0;
            // A missing, malformed or negative MAX_LENGTH leaves the constructor's limit in place.
            if (ChildNumber(object, "MAX_LENGTH", maxLength) && maxLength >= 0)
                text->SetMaxLength(maxLength);
        } else if (row->Caption == TCaption::Empty) {
            text->SetText(QString());
            text->SetMaxLength(0);
        }
    }
    if (row->Transparent >= 0)
        if (auto* colors = Kv<IKvColors>(control))
            colors->SetTransparent(row->Transparent == 1);
    if (row->Geometry == TGeometry::Image) {
        if (auto* picture = Kv<IKvPicture>(control)) {
            // The name is resolved against the folder of the imported project for loading, while
            // the text as written in the XML is what gets stored as the picture path.
            const QString pictureName = ChildText(object, "PICTURE_NAME");
            const QString file = pictureName.trimmed().isEmpty()
                ? QString()
                : MapProjectPath(pictureName, QFileInfo(InputPath).absolutePath());
            bool loaded = false;
            if (!file.isEmpty() && QFileInfo(file).isFile())
                loaded = picture->LoadPictureFromFile(file);
            if (loaded) {
                picture->SetPicturePath(pictureName);
                // The picture's own size, against which its scale is measured.
                const TPicture own = TPicture::FromBytes(picture->GetPicture().Format, picture->GetPicture().Bytes);
                picture->SetOriginalWidth(own.Width());
                picture->SetOriginalHeight(own.Height());
                // A 200 by 100 picture with WIDTH 100 and HEIGHT 50 ends up with the original size
                // 200 by 100 and the picture size 100 by 50.
                if (hasWidth)
                    picture->SetPictureWidth(width);
                if (hasHeight)
                    picture->SetPictureHeight(height);
            } else {
                // A picture that is missing or does not load fails neither the object nor the
                // import. The size from the file, set above, is replaced by this fixed one.
                if (auto* bounds = Kv<IKvBounds>(control)) {
                    bounds->SetWidth(89);
                    bounds->SetHeight(89);
                }
                picture->SetPictureWidth(89);
                picture->SetPictureHeight(89);
            }
        }
        if (auto* block = dynamic_cast<TDiagramBlock*>(control))
            block->Shadow.HOffset = 1; // where components keep Max Length
    }
    // Only the text "False", in any letter case, hides the component; a missing or different
    // VISIBLE leaves it shown.
    if (auto* visible = Kv<IKvVisible>(control))
        visible->SetVisible(ChildText(object, "VISIBLE").compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
                                ? 0
                                : 1);
    SetFont(*control, row->Font);

    // 3. Handler names; 4. the layer.
    SetEvents(*control, name, *this);
    // Number and name must agree with the layer AddScreen makes sure of; imported objects all go
    // onto that one layer.
    control->LayerNumber = 0;
    control->LayerName = QStringLiteral("Layer0");
    return control;
}

QStringList TImportProject::Screen_Section() const
{
    QStringList lines{QString(), QStringLiteral("SCREEN_SECTION")};
    // Name and start flag come from the screen, and the other values are the same for each one.
    // The name needs no OneLine here because AddScreen has applied it. The screens must still be
    // in FWork, so this has to run before it is cleared.
    for (const auto& screen : FWork.Screens) {
        lines << QString();
        lines << QStringLiteral("\tScreenName=") + screen->Name;
        lines << QStringLiteral("\t\tCurrentLayer=0");
        lines << QStringLiteral("\t\tStartScreen=") + (screen->StartScreen ? QStringLiteral("-1") : QStringLiteral("0"));
        lines << QStringLiteral("\t\tStaticScreen=False") << QStringLiteral("\t\tScreenColor=clBlack")
              << QStringLiteral("\t\tScreenOrientation=0") << QStringLiteral("\t\tScreenShowGrid=False")
              << QStringLiteral("\t\tScreenGridColor=clWhite");
    }
    lines << QStringLiteral("\tScreenCount=") + QString::number(FWork.Screens.size());
    lines << QStringLiteral("\tActiveScreen=") + OneLine(ActiveScreenName);
    lines << QString() << QStringLiteral("SCREEN_SECTION_END");
    return lines;
}

QStringList TImportProject::Project_INFO(const QDomElement& root) const
{
    QStringList lines{QString(), QStringLiteral("PROJECT_INFO_START"), QString()};
    lines << KeyLine("VERSION", QStringLiteral("6"));
    // Each key is both the XML element read and the key written. A missing element still produces
    // its line, with an empty value.
    for (const char* key : {"BOARD", "COMPILER", "CONTROLLER", "DIMENSIONS", "DEVICE", "CLOCK"})
        lines << KeyLine(key, ChildText(root, key));
    const QString touch = ChildText(root, "TP_CHECKED");
    lines << KeyLine("TP_CHECKED", touch.isEmpty() ? QStringLiteral("1") : touch);
    lines << KeyLine("READX_ADCHNO", ChildText(root, "READX_ADCHNO"));
    lines << KeyLine("READY_ADCHNO", ChildText(root, "READY_ADCHNO"));
    lines << QString() << QStringLiteral("ADC_CODE_START");

    const QString compiler = ChildText(root, "COMPILER");
    QString indent;
    QString closing;
    // The text is searched anywhere, not just at its start, and SourceExtension is not consulted.
    // A compiler that Pokupi_Events refused can therefore still get its Init_ADC frame.
    if (compiler.contains(QLatin1String("korvaC"))) {
        lines << QStringLiteral("void Init_ADC() {");
        indent = QStringLiteral("  ");
        closing = QStringLiteral("}");
    } else if (compiler.contains(QLatin1String("korvaPascal"))) {
        lines << QStringLiteral("procedure Init_ADC();") << QStringLiteral("  begin");
        indent = QStringLiteral("    ");
        closing = QStringLiteral("  end;");
    } else if (compiler.contains(QLatin1String("korvaBasic"))) {
        lines << QStringLiteral("sub procedure Init_ADC()");
        indent = QStringLiteral("  ");
        closing = QStringLiteral("end sub");
    }
    // Each child of ADC_CODE becomes one line of the routine body. For Pascal it is indented by
    // four blanks between "  begin" and "  end;". With an unrecognised compiler the lines are
    // written without indent, header or closing line.
    for (const QDomElement& child : ChildElements(root.firstChildElement(QStringLiteral("ADC_CODE"))))
        lines << indent + OneLine(child.text());
    if (!closing.isEmpty())
        lines << closing;
    lines << QStringLiteral("ADC_CODE_END") << QString();

    for (const char* key : {"THRESHOLD", "XMIN", "XMAX", "YMIN", "YMAX"})
        lines << KeyLine(key, ChildText(root, key));
    // Two texts are translated, "Manually" to "Manual" and "Use Calibration Constants" to
    // "Preset", in any letter case. Anything else, an empty text included, is passed on as it is.
    const QString calibration = ChildText(root, "CALIBRATION");
    if (calibration.compare(QLatin1String("Manually"), Qt::CaseInsensitive) == 0)
        lines << KeyLine("CALIBRATION", QStringLiteral("Manual"));
    else if (calibration.compare(QLatin1String("Use Calibration Constants"), Qt::CaseInsensitive) == 0)
        lines << KeyLine("CALIBRATION", QStringLiteral("Preset"));
    else
        lines << KeyLine("CALIBRATION", calibration);
    lines << QString() << QStringLiteral("PROJECT_INFO_END");
    return lines;
}
