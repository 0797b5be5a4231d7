// The rules between compiler, board, controller and touch controller: the change handlers of the top and
// "General" page choices, a board's values into the controls, the "Custom" board and the pages by touch
// controller.
#include "project_settings/ProjectSettings.h"

#include "platform/AtomicFile.h"
#include "platform/DmDialogs.h"
#include "platform/Dialogs.h"
#include "project_settings/BoardFiles.h"
#include "project_settings/CatalogueReport.h"
#include "project_settings/BoardValues.h"
#include "project_settings/CodeBlocks.h"
#include "project_settings/ProjectSettingsFields.h"
#include "project_settings/XmlFile.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Arch;
using namespace DisplayCtl;
using namespace TouchCtl;

namespace {

const QString kCustom = QStringLiteral("Custom");
const QString kTivaOnlyArm = QStringLiteral("TIVA graphic controller is supported only in\r\nKorvanta's ARM compiler. "
                                            "Graphic controller type will be revert back to HX8347-D.\r\n");
const QString kTsc2006OnlyArm =
    QStringLiteral("At the moment TSC2006 touch screen controller is supported only in\r\nKorvanta's ARM compilers. "
                   "Touch controller type will be revert back to Default.\r\n");
const QString kStmpe610OnlyArmPic32 =
    QStringLiteral("At the moment STMPE610 touch screen controller is supported only in\r\nKorvanta's ARM and PIC32 "
                   "compilers. Touch controller type will be revert back to Default.\r\n");

// The architecture of a board's "Arhitecture" text (ARM_ST counts as ARM: its device list).
uint8_t BoardArchitecture(const QString& text)
{
    // The whole text is compared, so "ARM_ST" cannot be caught by "ARM" and the order of the pairs
    // does not matter. An unlisted text gives _arUnknown.
    static const std::pair<const char*, uint8_t> names[] = {{"PIC", _arPIC},     {"DSPIC", _arDsPIC},  {"AVR", _arAVR},
                                                            {"8051", _ar8051},   {"PIC32", _arPIC32},  {"ARM", _arARM},
                                                            {"ARM_ST", _arARM},  {"FT90x", _arFT90x}};
    for (const auto& [name, arch] : names)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return arch;
    return _arUnknown;
}

bool IsArm(uint8_t arch)
{
    return arch == _arARM || arch == _arARM_ST;
}

// A change of compiler, controller or touch controller asks about the user's code blocks once, when it ends: a
// change it runs itself (a controller falling back to its default) leaves the question to it.
int SettingsChangeDepth = 0;

class TCodeBlocksWatch {
public:
    // The nesting depth decides who asks. A compiler change finds depth 0 and is the outermost;
    // the controller change it triggers finds 1, takes no snapshot and asks nothing. The snapshot
    // has to be taken here, before the handler's first change.
    TCodeBlocksWatch(TProjectSettings& settings, const char* cause)
        : FSettings(settings), FCause(QLatin1String(cause)), FOutermost(SettingsChangeDepth++ == 0)
    {
        if (FOutermost)
            FBefore = CurrentCodeBlocks(settings);
    }
    ~TCodeBlocksWatch()
    {
        // Covers the handlers' early returns. The depth drops only after Finish, so a change that
        // Finish itself sets off still counts as nested and does not ask again.
        Finish();
        --SettingsChangeDepth;
    }
    TCodeBlocksWatch(const TCodeBlocksWatch&) = delete;
    TCodeBlocksWatch& operator=(const TCodeBlocksWatch&) = delete;
    // The blocks the change replaced are put back, or the user is asked (once).
    void Finish()
    {
        if (!FOutermost)
            return;
        // Cleared before the call, which makes a second Finish, such as the destructor's after an
        // explicit one, do nothing.
        FOutermost = false;
        KeepUsersCodeBlocks(FSettings, FBefore, FCause);
    }

private:
    TProjectSettings& FSettings;
    QString FCause;
    bool FOutermost;
    TCodeBlocks FBefore;
};

// A compiler change leaves one device family for another: the connection lines and the device of the family left
// are kept for a switch back, and the device the user had on the new family comes back when the
// new list did not keep the one shown.
void LeaveDeviceFamily(TProjectSettings& s, uint8_t architecture, const QString& device, const TBoardValues& values)
{
    // When this runs, FArchitecture already names the new family, while the parameters describe
    // the one being left. The values were taken before the change, so they are the user's lines
    // and not what later steps put in the fields.
    TFamilyBoards& families = s.FFamilyBoards;
    TFamilyBoard& left = families[DeviceFamilyOf(architecture)];
    left.Values = values.ConnectionLines();
    left.Device = device;
    // Controller, touch controller and size are stored as a key: EnterDeviceFamily brings the
    // lines back only if these three are the same again.
    left.Controller = s.FControllerName;
    left.TouchController = s.FTouchControllerName;
    left.Size = s.SizeCB.Text();
    const auto back = families.find(DeviceFamilyOf(s.FArchitecture));
    // There is nothing to restore when the new family was not visited before or no device was
    // stored for it. If the shown device is still the old one, the new list contains it too, and
    // it stays.
    if (back == families.end() || s.DeviceCB.Text() == device || back->second.Device.isEmpty())
        return;
    // A stored device that is no longer in the list is passed over, leaving the list's own choice.
    const int index = s.DeviceCB.Items().indexOf(back->second.Device);
    if (index >= 0)
        s.DeviceCB.SetItemIndex(index);
}

// Then, on the new family: the lines the user left it with come back (for the same controllers and size), and
// when values the user typed were replaced the user is asked whether they stay.
void EnterDeviceFamily(TProjectSettings& s, uint8_t oldArchitecture, const TBoardValues& values)
{
    TFamilyBoards& families = s.FFamilyBoards;
    const auto back = families.find(DeviceFamilyOf(s.FArchitecture));
    // Lines stored for another controller, touch controller or size would put pins on the wrong
    // signals, so one difference among the three is enough to leave the new lines in place.
    if (back != families.end() && !back->second.Values.Empty() && back->second.Controller == s.FControllerName &&
        back->second.TouchController == s.FTouchControllerName && back->second.Size == s.SizeCB.Text())
        back->second.Values.PutBack();
    const TBoardValues now = TBoardValues::Take(s);
    // A cheap first test against an empty set of given values: if nothing typed has gone missing,
    // the detour through the old architecture's catalogue lines below is spared.
    if (QuietSettingsQuestions() || values.TypedMissingFrom(now, TBoardValues()).isEmpty())
        return;
    // The lines the catalogue gives the old architecture are the program's, not the user's.
    const uint8_t architecture = s.FArchitecture;
    // The old architecture is set for a moment so that ChangeConnections fills the fields with its
    // catalogue lines, which are then read back as a snapshot. The architecture must be restored
    // and the present values put back before anything else reads the form.
    s.FArchitecture = oldArchitecture;
    s.ChangeConnections();
    const TBoardValues given = TBoardValues::Take(s);
    s.FArchitecture = architecture;
    now.PutBack();
    // What remains are typed values that differ from the catalogue's own lines and are gone from
    // the form. Only these lead to the question, and a yes puts the whole earlier snapshot back.
    const QStringList replaced = values.TypedMissingFrom(now, given);
    if (!replaced.isEmpty() &&
        AskKeepPins(replaced, FamilyWord(DeviceFamilyOf(oldArchitecture)), FamilyWord(DeviceFamilyOf(architecture))))
        values.PutBack();
}

} // namespace

QString TProjectSettings::CataloguePath()
{
    // The file name is appended directly, so the folder text has to bring its own trailing
    // separator.
    return BoardFolder() + QStringLiteral("Controllers.xml");
}

bool TProjectSettings::CustomBoardSelected() const
{
    return BoardCB.Text().compare(kCustom, Qt::CaseInsensitive) == 0;
}

QString TProjectSettings::DefaultTouchInfo()
{
    return DefaultTouchInfoText();
}

QString TProjectSettings::Stmpe610TouchInfo()
{
    return Stmpe610TouchInfoText();
}

QString TProjectSettings::Tsc2006TouchInfo()
{
    return Tsc2006TouchInfoText();
}

void TProjectSettings::MessageBox(const QString& text, bool error)
{
    ShowMessageBox(QCoreApplication::applicationName(), text, error ? TTaskIcon::Error : TTaskIcon::Information);
}

namespace {
int CatalogueReportScopes = 0;
bool CatalogueReported = false;
} // namespace

TCatalogueReportedOnce::TCatalogueReportedOnce()
{
    // Only the outermost scope clears the flag, so nested scopes share one report: a missing
    // catalogue met by three rules inside a scope gives one message. The next outermost scope
    // starts afresh.
    if (CatalogueReportScopes++ == 0)
        CatalogueReported = false;
}

TCatalogueReportedOnce::~TCatalogueReportedOnce()
{
    --CatalogueReportScopes;
}

void TProjectSettings::ShowMissingCatalogue()
{
    // Outside a scope each call shows the message.
    if (CatalogueReportScopes > 0) {
        if (CatalogueReported)
            return;
        CatalogueReported = true;
    }
    dmDialogs().ShowError(QStringLiteral("Cannot find controllers file"),
                          QStringLiteral("Cannot find file with controllers descriptions."),
                          QStringLiteral("File \"") + QFileInfo(CataloguePath()).absoluteFilePath() +
                              QStringLiteral("\" does not exist. Back up your projects and reinstall the "
                                             "application."));
}

void TProjectSettings::ShowControllerLoadError()
{
    MessageBox(QStringLiteral("Error occured while loading controller."), true);
}

bool TProjectSettings::ReadCatalogue(QDomDocument& catalogue)
{
    const QString path = CataloguePath();
    if (!QFileInfo(path).isFile()) {
        ShowMissingCatalogue();
        return false;
    }
    // One choice runs several rules that each read the catalogue (reading a project's settings runs dozens): the
    // file is parsed once for the bytes it holds, and the document is shared while they stay the same.
    static QString parsedPath;
    static QByteArray parsedBytes;
    static QDomDocument parsed;
    QByteArray bytes;
    // The file is read on each call and only the parsing is saved, so a catalogue changed on disk
    // is noticed at once. QDomDocument copies share their nodes, which means callers must treat
    // the document as read-only: a change made through one copy would show up in later calls.
    if (ReadFileBytes(path, bytes) && !parsed.isNull() && path == parsedPath && bytes == parsedBytes) {
        catalogue = parsed;
        return true;
    }
    if (bytes.isEmpty() || !ParseXmlBytes(bytes, path, catalogue)) {
        // After a failure the kept document is dropped, so the next call parses again instead of
        // returning the result of an earlier state of the file.
        parsed = QDomDocument();
        ShowControllerLoadError();
        return false;
    }
    parsedPath = path;
    parsedBytes = bytes;
    parsed = catalogue;
    return true;
}

QDomElement TProjectSettings::CatalogueController(const QDomDocument& catalogue, const QString& name)
{
    // Each child of the root element is one controller, named by its tag. The first match wins,
    // and an unknown name gives a null element that callers have to test for.
    for (QDomElement c = catalogue.documentElement().firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.tagName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

void TProjectSettings::BindHandlers()
{
    CompilerCB.OnChange = [this](TSettingsField&) { CompilerCBChange(); };
    ControllerCB.OnChange = [this](TSettingsField&) { ControllerCBChange(); };
    SizeCB.OnChange = [this](TSettingsField&) { SizeCBChange(); };
    TouchPanelControllerlCB.OnChange = [this](TSettingsField&) { TouchPanelControllerlCBChange(); };
    BoardCB.OnChange = [this](TSettingsField&) { BoardCBChange(); };
    // The general handler for fields that hold a board value: BoardDef_Change gets the sender,
    // since it treats the device list differently from the rest.
    auto boardValue = [this](TSettingsField& f) { BoardDef_Change(f); };
    DeviceCB.OnChange = boardValue;
    deviceClock.OnChange = boardValue;
    // Fields that already have a handler are passed over, so this loop has to stay below the
    // assignments above; otherwise the combo boxes with their own rules could end up with the
    // general one.
    for (const auto& field : Form.Fields())
        if (!field->OnChange && IsBoardValueField(*field))
            field->OnChange = boardValue;
    // The loop above may have given these fields the general handler, which this one replaces. It
    // therefore checks the size first and then calls BoardDef_Change itself, so the change still
    // counts as one of the board.
    auto fifo = [this](TSettingsField& f) {
        FIFO_Threshold_Size_STMPE610Change();
        BoardDef_Change(f);
    };
    Form["FIFO_Threshold_Size_STMPE610"].OnChange = fifo;
    Form["STMPE610_THRESHOLD"].OnChange = fifo;

    // Adapts a member function without parameters to the click signature, which passes the clicked
    // field.
    auto click = [this](const char* name, void (TProjectSettings::*handler)()) {
        Form[QLatin1String(name)].OnClick = [this, handler](TSettingsField&) { (this->*handler)(); };
    };
    click("EnableTPCheckBox", &TProjectSettings::EnableTPCheckBoxClick);
    click("EnableTPCheckBox_FT800", &TProjectSettings::EnableTPCheckBox_FT800Click);
    click("EnableTPCheckBox_STMPE610", &TProjectSettings::EnableTPCheckBox_STMPE610Click);
    click("EnableTPCheckBox_TIVA", &TProjectSettings::EnableTPCheckBox_TIVAClick);
    click("Enable_Interrupts_STMPE610", &TProjectSettings::Enable_Interrupts_STMPE610Click);
    click("Preset_RB", &TProjectSettings::Preset_RBClick);
    click("Manual_RB", &TProjectSettings::Manual_RBClick);
    click("SetActiveCB", &TProjectSettings::SetActiveCBClick);
    click("CodeRB", &TProjectSettings::CodeRBClick);
    click("BinaryRB", &TProjectSettings::BinaryRBClick);
    const char* const pairs[][3] = {{"FT800", "Preset_GB_FT800", "_FT800"},
                                    {"STMPE610", "Preset_GB_STMPE610", "_STMPE610"},
                                    {"TSC2006", "Preset_GB_TSC2006", "_TSC2006"}};
    for (const auto& pair : pairs) {
        const QString group = QLatin1String(pair[1]);
        const QString preset = QStringLiteral("Preset_RB") + QLatin1String(pair[2]);
        const QString manual = QStringLiteral("Manual_RB") + QLatin1String(pair[2]);
        // The three names are captured by value because they are locals of the loop body and are
        // gone when the click arrives. The default touch page is not in the table; its radio
        // buttons have their own handlers, bound above.
        Form[preset].OnClick = [this, group, preset, manual](TSettingsField&) {
            SetPresetCalibration(true, group, preset, manual);
        };
        Form[manual].OnClick = [this, group, preset, manual](TSettingsField&) {
            SetPresetCalibration(false, group, preset, manual);
        };
    }
}

void TProjectSettings::FollowCompiler()
{
    // The changed flag is put back afterwards, so bringing architecture, language and file
    // extension in line with the compiler does not by itself count as an edit of the board.
    const bool changed = FBoardDefChanged;
    UpdateArchitectureFromCompiler();
    UpdateLanguageFromCompiler();
    UpdateSourceFileExt();
    FBoardDefChanged = changed;
}

// ---------------------------------------------------------------------------------------------------------------
// Compiler

void TProjectSettings::CompilerCBChange()
{
    // An empty text means no compiler is selected, which LoadCustomBoard can cause when the
    // earlier compiler is not offered. Architecture and language then stay as they were.
    const QString compiler = CompilerCB.Text();
    if (compiler.isEmpty())
        return;
    // Architecture and device are noted before the update below overwrites the architecture; the
    // family comparison and the stored device depend on the old values.
    const uint8_t oldArchitecture = FArchitecture;
    const QString oldDevice = DeviceCB.Text();
    // The code blocks and the board values as they stand: a block that differs from its template in the old
    // language, a value typed over its placeholder, is the user's.
    TCodeBlocksWatch code(*this, "compiler");
    const TBoardValues values = TBoardValues::Take(*this);
    UpdateArchitectureFromCompiler();
    // Has to come before the language update, while the old language is still the current one.
    RememberPreviousLanguage();
    UpdateLanguageFromCompiler();
    // The device and the connection lines belong to the device family, not to the language: a compiler of the
    // same family (ARM and its ST variant are one) keeps them; only one of another family takes the catalogue's
    // lines of its architecture, after the values the user left that family with have been put aside.
    const bool otherFamily = DeviceFamilyOf(FArchitecture) != DeviceFamilyOf(oldArchitecture);
    // Storing and restoring the user's lines is skipped when no architecture was set before, since
    // there is no family to file them under, and while a board is being applied, because the
    // values then come from the board.
    const bool familyValues = otherFamily && oldArchitecture != _arUnknown && !BoardBeingApplied();
    if (familyValues)
        LeaveDeviceFamily(*this, oldArchitecture, oldDevice, values);
    // Runs after LeaveDeviceFamily, with the new architecture in force. Changing from C to Pascal
    // for the same family skips it, and the pins stay.
    if (otherFamily)
        ChangeConnections();
    UpdateSourceFileExt();
    const std::pair<const char*, uint8_t> languages[] = {{"korvaC", 1}, {"korvaPascal", 2}, {"korvaBasic", 3}};
    for (const auto& [word, language] : languages)
        if (compiler.contains(QLatin1String(word)) && FHost)
            FHost->SetEditorsLanguage(language);
    // Entry 1 is the STMPE610, which needs PIC32 or ARM. On other architectures the choice falls
    // back to entry 0 here, before the checks for TIVA and TSC2006.
    const bool stmpeArchitecture = FArchitecture == _arPIC32 || IsArm(FArchitecture);
    if (!stmpeArchitecture && TouchPanelControllerlCB.ItemIndex() == 1)
        TouchPanelControllerlCB.SetItemIndex(0);
    // The STMPE610 page stays in front only where the STMPE610 can be used.
    if (FActivePage == QLatin1String("STMPE610_TP_Page") && !stmpeArchitecture)
        FActivePage.clear();
    if (!IsArm(FArchitecture)) {
        // With a board loaded its own controllers are checked; without one, the names last chosen.
        // Both checks can apply to the same compiler change, and each then shows its message and
        // selects the first entry.
        const QString controller = FBoard ? FBoard->Controller : FControllerName;
        const QString touch = FBoard ? FBoard->TPController : FTouchControllerName;
        if (controller.compare(QLatin1String("TIVA"), Qt::CaseInsensitive) == 0) {
            MessageBox(kTivaOnlyArm, false);
            ControllerCB.SetItemIndex(0);
        }
        if (touch.compare(QLatin1String("TSC2006"), Qt::CaseInsensitive) == 0) {
            MessageBox(kTsc2006OnlyArm, false);
            TouchPanelControllerlCB.SetItemIndex(0);
        }
    }
    // Comes after the fallbacks above, because it compares controller, touch controller and size
    // with the stored ones and would otherwise judge by a choice about to be replaced.
    if (familyValues)
        EnterDeviceFamily(*this, oldArchitecture, values);
    // Finished explicitly so that the code blocks are settled before the host is asked to move the
    // code history aside; left to the destructor, this would come after it.
    code.Finish();
    FBoardDefChanged = false;
    if (FHost)
        FHost->BackupCodeHistory();
}

// ---------------------------------------------------------------------------------------------------------------
// Controller, size, touch controller

void TProjectSettings::ControllerCBChange()
{
    TCodeBlocksWatch code(*this, "display controller");
    QDomDocument catalogue;
    if (!ReadCatalogue(catalogue))
        return;
    const QDomElement element = CatalogueController(catalogue, ControllerCB.Text());
    if (element.isNull())
        return;
    QStringList sizes;
    // The child elements of a controller are its sizes, with the underscore that XML needs
    // removed: "_320x240" is listed as "320x240".
    for (QDomElement s = element.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        const QString size = QString(s.tagName()).remove(u'_');
        if (!size.isEmpty())
            sizes << size;
    }
    // Read before SetItems replaces the list, so the size the user had can be looked for among the
    // new ones.
    const QString previousSize = SizeCB.Text();
    SizeCB.SetItems(sizes);
    // The name is taken from the catalogue's tag, not from the combo box, so it has the
    // catalogue's spelling even if the text differed in case. ControllerKind is asked only after
    // this.
    SetControllerName(element.tagName());
    const TCompatibleController kind = ControllerKind();
    // An unknown architecture is let through; the compiler change makes the same check once one is
    // chosen. The fallback selects the first controller, and that change runs this handler again
    // for it, so this run stops here.
    if (kind == _ctTIVA && FArchitecture != _arUnknown && !IsArm(FArchitecture)) {
        MessageBox(kTivaOnlyArm, false);
        ControllerCB.SetItemIndex(0);
        return;
    }
    // For ARM the device list is filled anew and starts at its first entry, or at -1 if it is
    // empty.
    if (FArchitecture == _arARM) {
        FillDevicesCB(_arARM);
        DeviceCB.SetItemIndex(DeviceCB.Items().isEmpty() ? -1 : 0);
    }
    TSettingsField& setActive = Form["SetActiveCB"];
    TSettingsField& info = Form["TouchControllerInfolbl"];
    // Going through -1 makes the selection of entry 0 below a change of index even when entry 0
    // was already shown.
    TouchPanelControllerlCB.SetItemIndex(-1);
    // Relies on the FT8xx kinds standing together in the enumeration, from _ctFT800 to _ctFT811; a
    // kind inserted between them would count as one of the family.
    const bool ft800 = kind >= _ctFT800 && kind <= _ctFT811;
    if (ft800 || kind == _ctTIVA) {
        TouchPanelControllerlCB.SetItemIndex(0);
        // The box is cleared and its handler run while it is still enabled, because
        // SetActiveCBClick does nothing for a disabled box. The page is then hidden directly,
        // which also covers a box that was disabled before.
        setActive.SetChecked(false);
        SetActiveCBClick();
        setActive.SetEnabled(false);
        Form["Set_Active_Page"].SetVisible(false);
        if (kind == _ctTIVA) {
            TouchPanelControllerlCB.SetEnabled(true);
            info.SetCaption(DefaultTouchInfo());
        } else {
            TouchPanelControllerlCB.SetEnabled(false);
            if (FControllerName.contains(QLatin1String("FT8")))
                info.SetCaption(QStringLiteral("\r\nDefault ") + FControllerName +
                                QStringLiteral(" capacitive touch panel controller."));
        }
    } else {
        TouchPanelControllerlCB.SetEnabled(true);
        TouchPanelControllerlCB.SetItemIndex(0);
        info.SetCaption(DefaultTouchInfo());
        setActive.SetEnabled(true);
        SetActiveCBClick();
    }
    // The size is chosen in this order: the previous one, then the project's own, then the first
    // in the list. With sizes 320x240 and 480x272, a previous 800x480 and a project of 480x272,
    // index 1 is selected. An empty list leaves -1.
    int size = sizes.indexOf(previousSize);
    const QString dimensions = FHost ? FHost->ProjectDimensions() : QString();
    if (size < 0 && !dimensions.isEmpty())
        size = sizes.indexOf(dimensions);
    if (size < 0 && !sizes.isEmpty())
        size = 0;
    SizeCB.SetItemIndex(size);
    // Needs the new controller name and the selected size, so it stands at the end.
    ChangeConnections();
}

void TProjectSettings::SizeCBChange()
{
    // The lines are redrawn for the new size before the size is passed on and the project is
    // marked as modified.
    ChangeConnections();
    SetDisplaySize(SizeCB.Text());
    if (FHost)
        FHost->SetModified();
}

void TProjectSettings::TouchPanelControllerlCBChange()
{
    TCodeBlocksWatch code(*this, "touch controller");
    SetTouchControllerName(TouchPanelControllerlCB.Text());
    const int entry = TouchPanelControllerlCB.ItemIndex();
    // An unknown architecture counts as allowed, so a touch controller can be picked before a
    // compiler is; CompilerCBChange checks the choice again later.
    const bool zeroOrArm = FArchitecture == _arUnknown || IsArm(FArchitecture);
    if (entry == 1 && !zeroOrArm && FArchitecture != _arPIC32) {
        MessageBox(kStmpe610OnlyArmPic32, false);
        TouchPanelControllerlCB.SetItemIndex(0);
        return; // the change to "Default" has done the rest
    }
    // Entry 2 is the TSC2006. PIC32 may use entry 1 but not this one. As above, selecting entry 0
    // runs this handler again for the default controller.
    if (entry == 2 && !zeroOrArm) {
        MessageBox(kTsc2006OnlyArm, false);
        TouchPanelControllerlCB.SetItemIndex(0);
        return;
    }
    SetTouchControllerName(TouchPanelControllerlCB.Text());
    ShowTouchControllerPages(TouchControllerKind());
}

void TProjectSettings::ShowTouchControllerPages(TCompatibleTPController kind)
{
    // The form has one set of pages for the combinations of display and touch controller, and both
    // branches set the same seven pages. A new page has to be switched in both, or it stays
    // visible after a change.
    auto show = [this](const char* page, bool shown) { Form[QLatin1String(page)].SetVisible(shown); };
    const TCompatibleController controller = ControllerKind();
    const bool ft800 = controller >= _ctFT800 && controller <= _ctFT811;
    const bool tiva = controller == _ctTIVA;
    TSettingsField& info = Form["TouchControllerInfolbl"];
    if (kind == _tpctDefault && ft800) {
        show("FT800_Connection_Page", true);
        show("FT800_TP_page", true);
        for (const char* page : {"STMPE610_TP_Page", "TIVA_Connection_Page", "TFT_Connection_Page", "Default_TP_Page",
                                 "TIVA_TP_Page"})
            show(page, false);
        // FT800 and FT810 show the resistive A/D group, the other FT8xx kinds the capacitive one.
        const bool resistive = controller == _ctFT800 || controller == _ctFT810;
        Form["ADCGroupBox_FT800"].SetVisible(resistive);
        Form["CTSEGroupBox_FT800"].SetVisible(!resistive);
    } else {
        show("FT800_Connection_Page", false);
        show("FT800_TP_page", false);
        show("TIVA_Connection_Page", tiva);
        show("TFT_Connection_Page", !tiva);
        show("STMPE610_TP_Page", kind == _tpctSTMPE610);
        show("TIVA_TP_Page", kind == _tpctTSC2006);
        // The default touch page is the fallback for kinds without a page of their own.
        show("Default_TP_Page", kind != _tpctSTMPE610 && kind != _tpctTSC2006);
        info.SetCaption(kind == _tpctSTMPE610   ? Stmpe610TouchInfo()
                        : kind == _tpctTSC2006 ? Tsc2006TouchInfo()
                                               : DefaultTouchInfo());
    }
    // On the "Custom" board this writes the placeholders again, so a change of touch controller
    // also resets the connection values shown there.
    if (CustomBoardSelected())
        SetCustomBoardComponents();
}

// ---------------------------------------------------------------------------------------------------------------
// Board

void TProjectSettings::BoardCBChange()
{
    const TBoardCodeFollows boardCode; // the board brings its code blocks
    const QString name = BoardCB.Text();
    if (name.isEmpty())
        return;
    // The definition is loaded before anything is changed, so a failed load can return without
    // having disturbed the controls or the current board.
    TLoadResult loaded = LoadBoardDefinition(name);
    if (loaded.Failed()) {
        // The board stays as it was; the error is the loader's.
        dmDialogs().ShowError(QStringLiteral("Cannot load board definition"), loaded.Error, QString());
        return;
    }
    // Set before the controls are filled, because handlers that run meanwhile, such as the
    // compiler's, look at FBoard. A successful load without a board stands for "Custom" and takes
    // the other branch.
    SetBoard(std::move(loaded.Board));
    if (FBoard)
        SetBoardComponents(*FBoard);
    else
        LoadCustomBoard();
    // Cleared after the controls are filled: their change handlers may have set the flag, although
    // the values are the board's and not the user's.
    FBoardDefChanged = false;
    SelectDefaultCompiler();
    if (FHost)
        FHost->BackupCodeHistory();
}

void TProjectSettings::BoardDef_Change(TSettingsField& sender)
{
    // Hidden and disabled fields are filled by the program, so they do not mark the board
    // definition as changed.
    if (!IsValueFieldKind(sender.Kind()) || !sender.Visible() || !sender.Enabled())
        return;
    FBoardDefChanged = true;
    if (&sender != &DeviceCB)
        return;
    // Among the ARM devices the choice of device can also change the architecture, between ARM and
    // ARM_ST. The connection lines depend on it, so they are drawn again, but only when it really
    // differs.
    const uint8_t arch = ArmArchitectureOfDevice(DeviceCB.Text(), FArchitecture);
    if (arch == FArchitecture)
        return;
    FArchitecture = arch;
    if (FBoard)
        ReArrangeConnFields(*FBoard);
    ChangeConnections();
}

QString BoardCompilerFamily(const TBoard& board)
{
    // ARM_ST boards use the compilers named for ARM; other boards give their architecture text
    // unchanged, so it appears in the compiler names as the board file spells it.
    return board.Arhitecture.compare(QLatin1String("ARM_ST"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ARM")
                                                                                        : board.Arhitecture;
}

void TProjectSettings::SetBoardComponents(const TBoard& board)
{
    const TBoardCodeFollows boardCode; // the board brings its code blocks
    // 1. The board's compilers; the shown one stays when the board offers it.
    const QString previous = CompilerCB.Text();
    const uint8_t arch = BoardArchitecture(board.Arhitecture);
    // The names are built the same way as in LoadCustomBoard, and the shown compiler is found
    // again by its full text. A board for ARM offers "korvaC PRO for ARM" and its two sister
    // languages; coming from a PIC compiler, the first entry is selected.
    QStringList compilers;
    const QString family = BoardCompilerFamily(board);
    for (const char* compiler : {"korvaC", "korvaPascal", "korvaBasic"})
        compilers << QLatin1String(compiler) + QStringLiteral(" PRO for ") + family;
    CompilerCB.SetItems(compilers);
    const int kept = compilers.indexOf(previous);
    CompilerCB.SetItemIndex(kept >= 0 ? kept : 0);

    // 2. Controller, size and touch controller as the board says, fixed.
    ControllerCB.SetText(board.Controller);
    SetControllerName(ControllerCB.Text());
    ControllerCB.SetEnabled(false);
    SizeCB.SetText(board.Size);
    SizeCB.SetEnabled(false);
    // A touch controller not in the list leaves the present selection. The name is then read back
    // from the combo box, so the stored name and the display agree in either case.
    const int touch = TouchPanelControllerlCB.IndexOfItem(board.TPController, Qt::CaseInsensitive);
    if (touch >= 0)
        TouchPanelControllerlCB.SetItemIndex(touch);
    SetTouchControllerName(TouchPanelControllerlCB.Text());
    TouchPanelControllerlCB.SetEnabled(false);

    // 3. Device and clock.
    FillDevicesCB(arch);
    // A default device missing from the architecture's list falls back to the first device, and an
    // empty list to no selection.
    const int device = DeviceCB.IndexOfItem(board.DefaultDevice, Qt::CaseInsensitive);
    DeviceCB.SetItemIndex(device >= 0 ? device : (DeviceCB.Items().isEmpty() ? -1 : 0));
    deviceClock.SetText(board.DefaultClock);

    // 4./5. The pages of the controller and touch controller.
    const bool presetCalibration = board.Calibration.startsWith(QLatin1String("PRESET"));
    const TCompatibleController kind = ControllerKind();
    // The FT8xx kinds have touch settings of their own and skip the switch over touch controllers
    // below.
    if (kind >= _ctFT800 && kind <= _ctFT811) {
        SetPresetCalibration(presetCalibration, QStringLiteral("Preset_GB_FT800"), QStringLiteral("Preset_RB_FT800"),
                             QStringLiteral("Manual_RB_FT800"));
        UpdateFT800Fields(&board);
    } else {
        if (kind == _ctTIVA) {
            UpdateTivaTFTFields(&board);
        } else {
            ReArrangeConnFields(board);
            // The handler is called as well, so the page follows the check box even if its state
            // did not change.
            Form["SetActiveCB"].SetChecked(board.CustomTftRoutines);
            SetActiveCBClick();
        }
        switch (TouchControllerKind()) {
        case _tpctSTMPE610:
            SetPresetCalibration(presetCalibration, QStringLiteral("Preset_GB_STMPE610"),
                                 QStringLiteral("Preset_RB_STMPE610"), QStringLiteral("Manual_RB_STMPE610"));
            UpdateSTMPEFields(&board);
            break;
        case _tpctTSC2006:
            SetPresetCalibration(presetCalibration, QStringLiteral("Preset_GB_TSC2006"),
                                 QStringLiteral("Preset_RB_TSC2006"), QStringLiteral("Manual_RB_TSC2006"));
            UpdateTSC2006Fields(&board);
            break;
        default: {
            const std::pair<const char*, QString TBoard::*> values[] = {
                {"READ_X_CH_NO", &TBoard::XReadChannel}, {"READ_Y_CH_NO", &TBoard::YReadChannel},
                {"ADC_THRESHOLD", &TBoard::AdcThreshold}, {"XMIN_Edit", &TBoard::XMin},
                {"XMAX_Edit", &TBoard::XMax},             {"YMIN_Edit", &TBoard::YMin},
                {"YMAX_Edit", &TBoard::YMax}};
            for (const auto& [field, value] : values)
                Form[QLatin1String(field)].SetText(board.*value);
            TSettingsField& radio = Form[presetCalibration ? QStringLiteral("Preset_RB") : QStringLiteral("Manual_RB")];
            // With touch off the button is disabled, and Preset_RBClick would enable the
            // calibration bounds regardless. The handler is therefore taken off while the button
            // is checked and put back afterwards.
            if (radio.Enabled()) {
                radio.SetChecked(true); // runs its click handler
            } else {
                const auto handler = radio.OnClick;
                radio.OnClick = nullptr;
                radio.SetChecked(true);
                radio.OnClick = handler;
            }
            break;
        }
        }
    }
    // 6.
    FActivePage.clear();
}

void TProjectSettings::LoadCustomBoard()
{
    const TBoardCodeFollows boardCode; // the board brings its code blocks
    if (!CustomBoardSelected()) {
        // Selecting "Custom" runs BoardCBChange, which comes back here with it selected; this
        // first call then has nothing left to do. If the list has no such entry, the method goes
        // on without it.
        const int custom = BoardCB.IndexOfItem(kCustom, Qt::CaseInsensitive);
        if (custom >= 0) {
            BoardCB.SetItemIndex(custom); // the board change loads the "Custom" board
            return;
        }
    }
    FFamilyBoards.clear(); // the values of another project or board are not brought back
    Form["Connections_LBL"].SetVisible(false);
    ControllerCB.SetEnabled(true);
    if (!QFileInfo(CataloguePath()).isFile()) {
        ShowMissingCatalogue();
        return;
    }
    // Filled from the catalogue only while the list is empty, so later calls keep the entries.
    if (ControllerCB.Items().isEmpty()) {
        QDomDocument catalogue;
        if (!ReadCatalogue(catalogue))
            return;
        for (QDomElement c = catalogue.documentElement().firstChildElement(); !c.isNull();
             c = c.nextSiblingElement())
            ControllerCB.AddItem(c.tagName());
    }
    Form["SetActiveCB"].SetChecked(false);
    // The project's controller stays if it is listed; otherwise HX8347-D is chosen, or nothing
    // when that is missing too.
    const int index = ControllerCB.IndexOfItem(FControllerName, Qt::CaseInsensitive);
    ControllerCB.SetItemIndex(index >= 0 ? index : ControllerCB.IndexOfItem(QStringLiteral("HX8347-D")));

    TouchPanelControllerlCB.SetEnabled(true);
    TouchPanelControllerlCB.SetItemIndex(0);
    // Called directly because entry 0 may already have been selected. For the "Custom" board it
    // also writes the placeholders, through ShowTouchControllerPages.
    TouchPanelControllerlCBChange();
    SizeCB.SetEnabled(true);

    QDomDocument catalogue;
    if (!ControllerCB.Text().isEmpty() && ReadCatalogue(catalogue)) {
        const QDomElement element = CatalogueController(catalogue, ControllerCB.Text());
        if (!element.isNull()) {
            QStringList sizes;
            for (QDomElement s = element.firstChildElement(); !s.isNull(); s = s.nextSiblingElement())
                sizes << QString(s.tagName()).remove(u'_');
            SizeCB.SetItems(sizes);
            // Here the project's size decides and the previously shown one is not considered;
            // without a match the first size is taken.
            const int size = sizes.indexOf(FHost ? FHost->ProjectDimensions() : QString());
            SizeCB.SetItemIndex(size >= 0 ? size : (sizes.isEmpty() ? -1 : 0));
        }
    }

    // The compilers of every family a "Custom" board can carry; the shown one stays when it is offered.
    const QString compiler = CompilerCB.Text();
    QStringList compilers;
    // Three languages times six families give 18 entries, grouped by language: "korvaPascal PRO
    // for ARM" has index 6 + 4 = 10.
    for (const char* language : {"korvaC", "korvaPascal", "korvaBasic"})
        for (const char* family : {"PIC", "DSPIC", "PIC32", "AVR", "ARM", "FT90x"})
            compilers << QLatin1String(language) + QStringLiteral(" PRO for ") + QLatin1String(family);
    CompilerCB.SetItems(compilers);
    // A compiler that is not offered gives -1 and so no selection. When the board change brought
    // us here, BoardCBChange calls SelectDefaultCompiler next.
    CompilerCB.SetItemIndex(compilers.indexOf(compiler));
    FBoardDefChanged = false;
}

void TProjectSettings::SetCustomBoardComponents()
{
    const QString todo = QStringLiteral("Todo");
    auto texts = [this, &todo](std::initializer_list<const char*> names) {
        for (const char* name : names)
            Form[QLatin1String(name)].SetText(todo);
    };
    auto select = [this](const char* name, int index) { Form[QLatin1String(name)].SetItemIndex(index); };
    for (int n = 0; n <= 27; ++n) {
        TSettingsField& edit = Form[QStringLiteral("LabeledEdit") + QString::number(n)];
        edit.SetLabelCaption(QStringLiteral("Label_") + QString::number(n));
        edit.SetText(todo);
        edit.SetVisible(true);
    }
    if (IsFT800Project()) {
        texts({"RST_FT800", "CS_FT800", "RST_Direction_FT800", "CS_Direction_FT800", "SPI_No_FT800", "VSynch0_FT800",
               "VSynch1_FT800", "VOffset_FT800", "VCycle_FT800", "HSynch0_FT800", "HSynch1_FT800", "HOffset_FT800",
               "HCycle_FT800", "Scanline_FT800", "Clock_Frequency_FT800", "Clock_Prescaler_FT800",
               "BackLight_Frequency_FT800", "Touch_Charge_FT800", "Touch_Settle_FT800", "Touch_Oversample_FT800",
               "Touch_Threshold_FT800", "Transform_A_FT800", "Transform_B_FT800", "Transform_C_FT800",
               "Transform_D_FT800", "Transform_E_FT800", "Transform_F_FT800"});
        for (const char* name : {"Oscillator_FT800", "Render_FT800", "Rotate_FT800", "Clock_Polarity_FT800",
                                 "Clock_Spread_FT800", "Out_Bits_Red_FT800", "Out_Bits_Green_FT800",
                                 "Out_Bits_Blue_FT800", "RGB_Order_FT800", "Bit_Order_FT800", "Touch_Mode_FT800",
                                 "Touch_ADC_Mode_FT800"})
            select(name, 0);
        // The indexes are starting choices by position in the lists, so a reordered list on the
        // form changes what is selected here.
        select("CTouch_Mode_FT800", 2);
        select("Operation_Mode_FT800", 1);
    } else if (ControllerKind() == _ctTIVA) {
        texts({"CLOCK_FREQUENCY_TIVA", "HORIZONTAL_BACK_PORCH_TIVA", "HORIZONTAL_SYNC_WIDTH_TIVA",
               "HORIZONTAL_FRONT_PORCH_TIVA", "VERTICAL_BACK_PORCH_TIVA", "VERTICAL_SYNC_WIDTH_TIVA",
               "VERTICAL_FRONT_PORCH_TIVA", "MEMORY_SPACE_OFFSET_TIVA"});
        select("PALLETE_TIVA", 2);
        select("DATA_LOADING_TIVA", 2);
        for (const char* name : {"TIMING_SYNC_TIVA", "OE_ACTIVE_TIVA", "PXL_CLOCK_ACTIVE_TIVA", "HSYNC_ACTIVE_TIVA",
                                 "VSYNC_ACTIVE_TIVA", "DMA_BYTE_ORDER_TIVA", "MAPPED_MEMORY_SPACE_TIVA"})
            select(name, 0);
        select("DMA_BURST_SIZE_TIVA", 3);
        select("DMA_FIFO_SIZE_TIVA", 6);
        select("DMA_PRIORITY_TIVA", 7);
    }
    // Just the page of the current touch controller is reset; fields of the other touch pages keep
    // their texts.
    switch (TouchControllerKind()) {
    case _tpctSTMPE610:
        texts({"XMIN_STMPE610", "XMAX_STMPE610", "YMIN_STMPE610", "YMAX_STMPE610", "STMPE610_THRESHOLD"});
        break;
    case _tpctTSC2006:
        texts({"TSC2006_CS_Edt", "TSC2006_CS_Direction_Edt", "TSC2006_RST_Edt", "TSC2006_RST_Direction_Edt",
               "TSC2006_THRESHOLD_Edt", "XMIN_TSC2006", "XMAX_TSC2006", "YMIN_TSC2006", "YMAX_TSC2006"});
        select("ADC_Resolution_CB_TSC2006", 1);
        select("ADC_Conversion_Clock_CB_TSC2006", 1);
        select("Stabilization_Time_CB_TSC2006", 2);
        select("Precharge_Time_CB_TSC2006", 0);
        select("Sense_Time_CB_TSC2006", 0);
        select("Longer_Sampling_Mode_CB_TSC2006", 0);
        break;
    default:
        texts({"DRIVEX_LEFT", "DRIVEX_RIGHT", "DRIVEY_UP", "DRIVEY_DOWN", "DRIVEX_LEFT_DIRECTION",
               "DRIVEX_RIGHT_DIRECTION", "DRIVEY_UP_DIRECTION", "DRIVEY_DOWN_DIRECTION", "READ_X_CH_NO",
               "READ_Y_CH_NO", "ADC_THRESHOLD", "XMIN_Edit", "XMAX_Edit", "YMIN_Edit", "YMAX_Edit"});
        // The code memos are emptied only for the default touch controller; ShowBoardCode below
        // runs in each case.
        for (const QString& memo : CodeMemoNames())
            Form[memo].SetLines({});
        break;
    }
    // A storage list that already has entries keeps them and its selection.
    if (MediaCB.Items().isEmpty()) {
        MediaCB.SetItems({QStringLiteral("MMC")});
        MediaCB.SetItemIndex(0);
    }
    ShowBoardCode();
    // Has to stay behind the loop over the edits, which would otherwise overwrite the catalogue's
    // names and pins with the placeholders.
    ChangeConnections();
}
