/*
 * Keeps the project's board, external memory, language, architecture and device list in step with
 * the compiler, board and display size chosen on the form. The constructor builds the fields and
 * binds the handlers; Initialize then fills the lists from the registry and the board folder. The
 * compiler's name yields language and architecture, SetLanguage hands the language to the board
 * and its memory, and ShowBoardCode puts their code into the memos, where MemoOnChange fills an
 * empty one with a skeleton. FExtMem points into the memories that FBoard owns, so the two have to
 * be replaced together.
 */
#include "project_settings/ProjectSettings.h"

#include "platform/DmDialogs.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "project_settings/BoardFiles.h"
#include "project_settings/BoardValues.h"
#include "project_settings/DesignPage.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettingsFields.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Lets the constructor create the fields inside its first initializer, because the initializers
// that follow already look fields up by name. Members are initialized in the order of their
// declaration, so BoardCB has to be declared after Form and before the other fields.
TProjectSettingsForm& Built(TProjectSettingsForm& form)
{
    BuildProjectSettingsFields(form);
    return form;
}

} // namespace

const QStringList& CompatibleControllerNames()
{
    // The order is part of the meaning: ControllerKindOf turns a position into an enumerator. A
    // new name needs its enumerator at the same place, and inserting one in the middle shifts all
    // that follow.
    static const QStringList names{"HX8347-D",     "ILI9340",       "ILI9340_8bit", "ILI9341_16bit", "ILI9341_8bit",
                                   "ILI9342",      "ILI9481",       "ILI9481_8bit", "HX8352A",       "SSD1963",
                                   "R61526",       "ST7715R",       "HX8347G",      "HX8347G_16bit", "SSD1963_8bit",
                                   "FT800",        "FT801",         "FT810",        "FT811",         "TIVA"};
    return names;
}

TCompatibleController ControllerKindOf(const QString& name)
{
    const QStringList& names = CompatibleControllerNames();
    // Names of another length never match (case folding keeps the length).
    for (int i = 0; i < names.size(); ++i)
        if (names[i].size() == name.size() && names[i].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<TCompatibleController>(i + 1);
    return DisplayCtl::_ctNone;
}

TCompatibleTPController TouchControllerKindOf(const QString& name)
{
    if (name.compare(QLatin1String("STMPE610"), Qt::CaseInsensitive) == 0)
        return TouchCtl::_tpctSTMPE610;
    if (name.compare(QLatin1String("TSC2006"), Qt::CaseInsensitive) == 0)
        return TouchCtl::_tpctTSC2006;
    // Every other name, "Default" included, ends here.
    return TouchCtl::_tpctDefault;
}

uint8_t ArchitectureOfFamily(const QString& word, bool armWithStm)
{
    static const std::pair<const char*, uint8_t> families[] = {
        {"PIC", Arch::_arPIC}, {"DSPIC", Arch::_arDsPIC}, {"AVR", Arch::_arAVR}, {"8051", Arch::_ar8051}, {"PIC32", Arch::_arPIC32}, {"FT90x", Arch::_arFT90x}};
    // ARM is handled apart from the table because it alone has two architectures; for the other
    // families armWithStm has no effect.
    if (word.compare(QLatin1String("ARM"), Qt::CaseInsensitive) == 0)
        return armWithStm ? Arch::_arARM_ST : Arch::_arARM;
    for (const auto& [family, arch] : families)
        if (word.compare(QLatin1String(family), Qt::CaseInsensitive) == 0)
            return arch;
    return Arch::_arUnknown;
}

TProjectSettings::TProjectSettings()
    : BoardCB(Built(Form)["BoardCB"]),
      CompilerCB(Form["CompilerCB"]),
      DeviceCB(Form["DeviceCB"]),
      deviceClock(Form["deviceClock"]),
      ControllerCB(Form["ControllerCB"]),
      SizeCB(Form["SizeCB"]),
      TouchPanelControllerlCB(Form["TouchPanelControllerlCB"]),
      MediaCB(Form["MediaCB"])
{
    // The nine code memos share one handler, which tells them apart by the field it is given.
    for (const QString& name : CodeMemoNames())
        Form[name].OnChange = [this](TSettingsField& memo) { MemoOnChange(memo); };
    BoardCB.SetItems({QStringLiteral("Custom")});
    BoardCB.SetItemIndex(0);
    // FBoardFolders runs parallel to the items of BoardCB, so the single "Custom" item needs its
    // one folder.
    FBoardFolders = {TStringObj{BoardFolder()}};
    FTouchControllerName = QStringLiteral("Default");
    BindHandlers();
    FollowCompiler();
}

TProjectSettings::~TProjectSettings() = default;

void TProjectSettings::Initialize(const TRegistry& registry)
{
    // The controller list has to come after LoadControllers, because FillControllerList merges the
    // catalogue's names from FControllers into it.
    FillDevLists(registry);
    FillBoardList();
    LoadControllers();
    // A missing catalogue has just been reported: the first controller is not looked up in it again.
    const bool catalogue = QFileInfo(CataloguePath()).isFile();
    const auto controllerChange = ControllerCB.OnChange;
    if (!catalogue)
        ControllerCB.OnChange = nullptr;
    // Selecting the first controller could run the change handler, which is why it may be unset at
    // this point. The next line puts it back for later choices.
    FillControllerList(&ControllerCB);
    ControllerCB.OnChange = controllerChange;
    FillTouchControllerList(&TouchPanelControllerlCB);
}

// ---------------------------------------------------------------------------------------------------------------
// Display size, language, architecture

void TProjectSettings::SetDisplaySize(const QString& size, bool withUndo)
{
    // Takes a size such as "320x240". A landscape page gets width 320 and height 240, a portrait
    // page 240 and 320. Text without an "x", with a part that is not a number or with a negative
    // part changes nothing, because every check comes before the first assignment.
    if (size.isEmpty())
        return;
    const qsizetype x = size.indexOf(u'x');
    if (x < 0)
        return;
    bool okA = false;
    bool okB = false;
    const int a = size.left(x).toInt(&okA, 10);
    const int b = size.mid(x + 1).toInt(&okB, 10);
    if (!okA || !okB || a < 0 || b < 0)
        return; // not a size: nothing changes
    // Without a current screen the size is still stored, taken as landscape; only the work on the
    // paper is left out.
    IDesignPage* page = FPageHost ? FPageHost->CurrentDesignPage() : nullptr;
    if (page && page->Portrait()) {
        FPageWidth = b;
        FPageHeight = a;
    } else {
        FPageWidth = a;
        FPageHeight = b;
    }
    if (!page)
        return;
    // The 96 stands in for a resolution of zero or less, which would spoil the division. At 96
    // pixels per inch, 320 pixels are 320 / 96 * 25.4, about 84.7 mm.
    const double ppi = page->PixelsPerInch() > 0 ? page->PixelsPerInch() : 96.0;
    auto toMm = [ppi](double pixels) { return pixels / ppi * 25.4; };
    if (FPageWidth >= FPageHeight) {
        // The snapshot has to be taken before SetPaper, or undo would bring back the new size.
        if (withUndo)
            page->PushUndo(QString());
        const double bevel = page->BevelWidth();
        page->SetPaper(toMm(bevel + FPageWidth), toMm(bevel + FPageHeight), true);
    } else {
        page->SetPaper(toMm(FPageWidth), toMm(FPageHeight), false);
    }
    // Both calls follow SetPaper because they depend on the new size: the tabs take their width
    // and position from the diagram.
    page->Refresh();
    page->PlaceScreenTabs();
}

void TProjectSettings::SetLanguage(uint8_t language)
{
    // Set before anything else, as ShowBoardCode below reaches DefaultCode, which reads FLanguage.
    // The memos are refilled from the board, or with skeletons, so text that stands only in them
    // is replaced.
    FLanguage = language;
    if (FExtMem)
        FExtMem->SetLanguage(language);
    if (FBoard)
        FBoard->SetLanguage(language);
    ShowBoardCode();
}

// The name is searched with regard to case. A compiler that matches none of the three leaves the
// language and the memos untouched.
void TProjectSettings::UpdateLanguageFromCompiler()
{
    const QString text = CompilerCB.Text();
    if (text.contains(QLatin1String("korvaC")))
        SetLanguage(1);
    else if (text.contains(QLatin1String("korvaPascal")))
        SetLanguage(2);
    else if (text.contains(QLatin1String("korvaBasic")))
        SetLanguage(3);
}

void TProjectSettings::UpdateArchitectureFromCompiler()
{
    const QString text = CompilerCB.Text();
    const qsizetype blank = text.lastIndexOf(u' ');
    // The family is the last word of the name: "korvaC PRO for PIC32" gives "PIC32". A name
    // without a blank is taken whole.
    const QString word = blank < 0 ? text : text.mid(blank + 1);
    const bool stm = FBoard && FBoard->DefaultDevice.contains(QLatin1String("STM"));
    const uint8_t arch = ArchitectureOfFamily(word, stm);
    // A compiler of the same device family (ARM and its ST variant) offers the same devices: the device and the
    // architecture it gives stay.
    if (arch == Arch::_arUnknown || DeviceFamilyOf(arch) == DeviceFamilyOf(FArchitecture))
        return;
    // Read before FillDevicesCB replaces the items, since the old choice is looked up in the new
    // list afterwards.
    const QString device = DeviceCB.Text();
    FArchitecture = arch;
    FillDevicesCB(DeviceFamilyOf(arch));
    // A device the new list holds too stays chosen.
    const int kept = device.isEmpty() ? -1 : int(DeviceCB.Items().indexOf(device));
    // An unknown or empty device falls back to the first one; -1 leaves an empty list without a
    // choice.
    DeviceCB.SetItemIndex(kept >= 0 ? kept : (DeviceCB.Items().isEmpty() ? -1 : 0));
}

// Fills in only what is still 0, so a language or architecture already set is not overruled by the
// compiler's name. Unlike UpdateArchitectureFromCompiler it leaves the items of DeviceCB alone.
void TProjectSettings::DeriveLanguageAndArchitecture()
{
    if (FLanguage == 0)
        UpdateLanguageFromCompiler();
    if (FArchitecture == 0) {
        const QString text = CompilerCB.Text();
        const qsizetype blank = text.lastIndexOf(u' ');
        const bool stm = FBoard && FBoard->DefaultDevice.contains(QLatin1String("STM"));
        const uint8_t arch = ArchitectureOfFamily(blank < 0 ? text : text.mid(blank + 1), stm);
        if (arch != Arch::_arUnknown)
            FArchitecture = arch;
    }
    // The libraries of an ARM project are those of its device's vendor.
    if (DeviceFamilyOf(FArchitecture) == Arch::_arARM)
        FArchitecture = ArmArchitectureOfDevice(DeviceCB.Text(), FArchitecture);
}

// Has to run before SetLanguage overwrites FLanguage, or the new language would be remembered as
// the previous one. A value above 3 is not taken over.
void TProjectSettings::RememberPreviousLanguage()
{
    if (FLanguage <= 3)
        FContext.PreviousLanguage = FLanguage;
}

void TProjectSettings::UpdateSourceFileExt()
{
    const QString ext = SourceFileExtForCompiler(CompilerCB.Text());
    // An unknown compiler keeps the extension used so far.
    if (!ext.isEmpty())
        FContext.SourceFileExt = ext;
}

// ---------------------------------------------------------------------------------------------------------------
// Board and external memory

void TProjectSettings::SetBoard(std::unique_ptr<TBoard> board)
{
    FExtMem = nullptr; // owned by the board being replaced
    FBoard = std::move(board);
    FFamilyBoards.clear();
    MediaCB.ClearItems();
    SetExtMem(nullptr);
    FBoardDefChanged = false;
    if (!FBoard)
        return;
    FBoard->SetLanguage(FLanguage);
    // The media items are added in the order of ExtMems, so an item's index is also the memory's
    // index. If SelectedExtMem matches no index, no memory is chosen and FExtMem stays null.
    for (size_t i = 0; i < FBoard->ExtMems.size(); ++i) {
        MediaCB.AddItem(FBoard->ExtMems[i]->Name);
        if (static_cast<int>(i) == FBoard->SelectedExtMem) {
            SetExtMem(FBoard->ExtMems[i].get());
            MediaCB.SetItemIndex(static_cast<int>(i));
        }
    }
}

void TProjectSettings::SetExtMem(TExtMem* mem)
{
    // Only stores the pointer, which has to belong to the current board. The memory is brought to
    // the project's language at once, as it may have been left in another one.
    FExtMem = mem;
    if (FExtMem)
        FExtMem->SetLanguage(FLanguage);
}

const QStringList& TProjectSettings::CodeMemoNames()
{
    // ShowBoardCode relies on this order: the first six are the board's blocks, the last three
    // those of the external memory.
    static const QStringList names{"InitMCU_Memo",   "ADC_CODE_Memo",       "SetIndex_Memo",
                                   "WriteCommand_Memo", "WriteData_Memo",   "AdditionalCode_Memo",
                                   "GlobalDeclMEMO", "InitCodeMEMO",        "ReadCodeMEMO"};
    return names;
}

void TProjectSettings::ShowBoardCode()
{
    const QStringList& memos = CodeMemoNames();
    if (FBoard) {
        // The lists stand in the order of CodeMemoNames; a change in one place needs the same
        // change in the other.
        const TCodeList* lists[] = {&FBoard->McuInit,    &FBoard->AdcInit,   &FBoard->SetIndex,
                                    &FBoard->WriteCommand, &FBoard->WriteData, &FBoard->AdditionalCode};
        for (int i = 0; i < 6; ++i)
            Form[memos[i]].SetLines(lists[i]->CurrentLines());
    } else {
        for (int i = 0; i < 6; ++i)
            Form[memos[i]].SetLines({});
    }
    // Called directly so that each memo left empty gets its skeleton, whether or not SetLines ran
    // the handler.
    for (int i = 0; i < 6; ++i)
        MemoOnChange(Form[memos[i]]);
    // Without an external memory the three memos are emptied and then take the skeletons for the
    // current language.
    const TCodeList* memLists[] = {FExtMem ? &FExtMem->Decl : nullptr, FExtMem ? &FExtMem->Init : nullptr,
                                   FExtMem ? &FExtMem->Read : nullptr};
    for (int i = 0; i < 3; ++i)
        Form[memos[6 + i]].SetLines(memLists[i] ? memLists[i]->CurrentLines() : QStringList());
    for (int i = 6; i < 9; ++i)
        MemoOnChange(Form[memos[i]]);
}

// Runs for every change of a memo, also when ShowBoardCode fills it, so showing a board's code
// sets FBoardDefChanged as well. Code that needs the flag clear has to reset it after that.
void TProjectSettings::MemoOnChange(TSettingsField& memo)
{
    FBoardDefChanged = true;
    if (memo.Lines().isEmpty()) {
        const QStringList code = DefaultCode(memo.Name(), FLanguage, FArchitecture);
        // The nested run finds the memo filled and stops there. If DefaultCode has nothing, as
        // with language 0, the memo stays empty and no nested run happens.
        if (!code.isEmpty())
            memo.SetLines(code); // runs this handler once more with a non-empty memo
    }
}

// Builds an empty routine for a memo: the head for the language, then a placeholder comment and
// the closing line. Memo names are compared with regard to case. An unknown memo or a language
// outside 1 to 3 gives an empty list, which MemoOnChange takes as nothing to fill in.
QStringList TProjectSettings::DefaultCode(const QString& memo, uint8_t language, uint8_t architecture)
{
    if (language < 1 || language > 3)
        return {};
    // Declarations have no routine around them, so this memo gets a lone comment line; only Basic
    // needs another comment sign.
    if (memo == QLatin1String("GlobalDeclMEMO"))
        return {language == 3 ? QStringLiteral("' Place your global declarations here")
                              : QStringLiteral("// Place your global declarations here")};
    struct THeads {
        const char* Memo;
        const char* C;
        const char* Pascal;
        const char* Basic;
    };
    static const THeads heads[] = {
        {"InitMCU_Memo", "void Init_MCU() {", "procedure Init_MCU();", "sub procedure Init_MCU()"},
        {"ADC_CODE_Memo", "void Init_ADC() {", "procedure Init_ADC();", "sub procedure Init_ADC()"},
        {"SetIndex_Memo", "void Set_Index(unsigned short index) {", "procedure Set_Index(index : byte);",
         "sub procedure Set_Index(dim index as byte)"},
        {"WriteCommand_Memo", "void Write_Command(unsigned short cmd) {", "procedure Write_Command(cmd : byte);",
         "sub procedure Write_Command(dim cmd as byte)"},
        {"WriteData_Memo", "void Write_Data(unsigned int _data) {", "procedure Write_Data(_data : word);",
         "sub procedure Write_Data(dim _data as word)"},
        {"AdditionalCode_Memo", "void Auxiliary_Code() {", "procedure Auxiliary_Code();",
         "sub procedure Auxiliary_Code()"},
        {"InitCodeMEMO", "void Init_Ext_Mem() {", "procedure Init_Ext_Mem();", "sub procedure Init_Ext_Mem()"},
    };
    QString head;
    for (const THeads& h : heads)
        if (memo == QLatin1String(h.Memo))
            head = QString::fromLatin1(language == 1 ? h.C : language == 2 ? h.Pascal : h.Basic);
    // Not in the table above because this head depends on the architecture too: for PIC32 count
    // and num are 32-bit types, for the others the language's int or word.
    if (head.isEmpty() && memo == QLatin1String("ReadCodeMEMO")) {
        const bool pic32 = architecture == Arch::_arPIC32;
        if (language == 1)
            head = QStringLiteral("char* TFT") +
                   (pic32 ? QStringLiteral("_Get_Data(unsigned long offset, unsigned long count, unsigned long *num) {")
                          : QStringLiteral("_Get_Data(unsigned long offset, unsigned int count, unsigned int *num) {"));
        else if (language == 2)
            head = QStringLiteral("function TFT") +
                   (pic32 ? QStringLiteral("_Get_Data(offset: dword; count: dword; var num: dword): ^byte;")
                          : QStringLiteral("_Get_Data(offset: dword; count: word; var num: word): ^byte;"));
        else
            head = QStringLiteral("sub function TFT") +
                   (pic32 ? QStringLiteral("_Get_Data(dim offset as longword, dim count as longword; dim byref num "
                                           "as longword) as ^byte")
                          : QStringLiteral("_Get_Data(dim offset as longword, dim count as word; dim byref num as "
                                           "word) as ^byte"));
    }
    if (head.isEmpty())
        return {};
    switch (language) {
    case 1:
        return {head, QStringLiteral("  // Place your code here"), QStringLiteral("}")};
    case 2:
        // Pascal needs a line more than the other two, as its body has its own begin.
        return {head, QStringLiteral("  begin"), QStringLiteral("    // Place your code here"), QStringLiteral("  end;")};
    default:
        return {head, QStringLiteral("  ' Place your code here"), QStringLiteral("end sub")};
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Controller lists

void TProjectSettings::FillControllerList(TSettingsField* combo)
{
    if (!combo)
        return;
    // The built-in names come first and keep their positions; the catalogue can only add to the
    // end.
    QStringList names = CompatibleControllerNames();
    for (const auto& controller : FControllers) {
        bool known = false;
        // Compares with the growing list, so a name that differs only in case is dropped, whether
        // it repeats a built-in one or an earlier one from the catalogue.
        for (const QString& name : names)
            if (name.compare(controller->Name, Qt::CaseInsensitive) == 0)
                known = true;
        if (!known)
            names << controller->Name;
    }
    combo->SetItems(names);
    combo->SetItemIndex(0);
}

void TProjectSettings::FillTouchControllerList(TSettingsField* combo)
{
    if (!combo)
        return;
    // The two chip names have to be spelled as TouchControllerKindOf expects them, apart from
    // case; otherwise the choice would count as the default.
    combo->SetItems({QStringLiteral("Default"), QStringLiteral("STMPE610"), QStringLiteral("TSC2006")});
    combo->SetItemIndex(0);
}

// ---------------------------------------------------------------------------------------------------------------
// Boards

TProjectSettings::TLoadResult TProjectSettings::LoadBoardDefinition(const QString& name) const
{
    // The folder comes from the row chosen in BoardCB, not from the name, so for a board in
    // another folder its row has to be selected first. No selection, or a row without an entry,
    // falls back to the board folder.
    const int index = BoardCB.ItemIndex();
    const QString folder = index >= 0 && static_cast<size_t>(index) < FBoardFolders.size()
                               ? FBoardFolders[static_cast<size_t>(index)].Str
                               : BoardFolder();
    // The leading "::" calls the free function; without it the name would mean this method.
    TBoardLoadResult loaded = ::LoadBoardDefinition(folder, name);
    return TLoadResult{std::move(loaded.Board), loaded.Error};
}

void TProjectSettings::FillBoardList()
{
    std::vector<TBoardEntry> entries;
    // "Custom" is entered before the search so that it stays at index 0, where the constructor
    // placed it.
    entries.push_back({QStringLiteral("Custom"), TStringObj{BoardFolder()}});
    FindBoardFiles(entries, BoardFolder(), QStringLiteral("*.xml"));
    QStringList names;
    FBoardFolders.clear();
    for (const TBoardEntry& entry : entries) {
        names << entry.Name;
        FBoardFolders.push_back(entry.Folder);
    }
    // Set last, when the folders are complete, so anything that reacts to the new items finds the
    // matching folder for each row.
    BoardCB.SetItems(names);
}

// ---------------------------------------------------------------------------------------------------------------
// Controller catalogue

void TProjectSettings::LoadControllers()
{
    const QString path = CataloguePath();
    const TCatalogueLoad result = ReadControllerCatalogue(path, FControllers);
    if (result == TCatalogueLoad::Missing) {
        // Returning here also skips the step for STM32 devices at the end.
        ShowMissingCatalogue();
        return;
    }
    // After the message the method goes on, so an ill-formed catalogue does not keep the fields
    // below from being hidden.
    if (result == TCatalogueLoad::Failed) {
        // A message box with an error sign and an OK button, under the application's title.
        Dialog().ShowTaskDialog(tbOk, 1, QCoreApplication::applicationName(), QString(),
                                QStringLiteral("Error occured during loading controllers"), QString(), QString(),
                                QString());
    }
    // Looks at the device selected at this moment and only hides; choosing another device later
    // does not bring the fields back through this method.
    if (DeviceCB.Text().contains(QLatin1String("STM32"))) {
        for (const char* name : {"DRIVEX_LEFT_DIRECTION", "DRIVEX_RIGHT_DIRECTION", "DRIVEY_UP_DIRECTION",
                                 "DRIVEY_DOWN_DIRECTION", "DriveX_Left_Direction_Label", "DriveX_Right_Direction_Label",
                                 "DriveY_Up_Direction_Label", "DriveY_Down_Direction_Label"})
            Form[QString::fromLatin1(name)].SetVisible(false);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Compilers and devices

QString TProjectSettings::GetCompilerPath(const TRegistry& registry, const QString& compilerName)
{
    return ::GetCompilerPath(registry, compilerName);
}

void TProjectSettings::FillDevLists(const TRegistry& registry)
{
    // Replaces all lists at once. DeviceCB keeps its items until FillDevicesCB is called.
    FDeviceLists = ::FillDevLists(registry);
}

// Expects the family, as DeviceFamilyOf gives it, because the ST variant of ARM has no case here
// and would leave the old items. Choosing a device afterwards is left to the caller.
void TProjectSettings::FillDevicesCB(uint8_t architecture)
{
    switch (architecture) {
    case Arch::_arPIC:
    case Arch::_arDsPIC:
    case Arch::_arAVR:
    case Arch::_ar8051:
    case Arch::_arPIC32:
    case Arch::_arFT90x:
        DeviceCB.SetItems(FDeviceLists.List(architecture));
        return;
    case Arch::_arARM:
        if (ControllerKind() == DisplayCtl::_ctTIVA) {
            // Null means that no ARM compiler was found, and the items then stay as they are. A
            // compiler without such devices gives an empty list instead, which does replace them.
            if (FDeviceLists.InternalTftDevices)
                DeviceCB.SetItems(*FDeviceLists.InternalTftDevices);
            return;
        }
        DeviceCB.SetItems(FDeviceLists.List(Arch::_arARM));
        return;
    default:
        return;
    }
}

void TProjectSettings::SelectDefaultCompiler()
{
    const QString language = ProgramSettings().GetDefaultLanguage();
    const QStringList& items = CompilerCB.Items();
    // The first item that contains the language wins, so the order of CompilerCB decides between
    // families. Without a match the current choice stays.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].contains(language)) {
            CompilerCB.SetItemIndex(i);
            return;
        }
}
