#pragma once
// The project settings store: the settings of the open project as a form model (the "Project Settings"
// window is a view over it) and the fields derived from it. The project file, the designer and the
// generators read every setting here with no window.
#include "project_settings/Board.h"
#include "project_settings/BoardValues.h"
#include "project_settings/Compilers.h"
#include "project_settings/Controllers.h"
#include "project_settings/ProjectSettingsHost.h"
#include "project_settings/ProjectSettingsLayout.h"
#include "project_settings/ProjectSettingsForm.h"

#include "project_settings/GenerationContext.h"

#include <QDomElement>
#include <QHash>
#include <cstdint>
#include <optional>

class IDesignPageHost;
class TRegistry;

// The enumerators keep their stored names inside a namespace each (DisplayCtl::_ctFT800, Arch::_arPIC,
// TouchCtl::_tpctDefault); the types stay at global scope.
namespace DisplayCtl {
enum TCompatibleController : uint8_t {
    _ctNone, _ctHX8347_D, _ctILI9340, _ctILI9340_8bit, _ctILI9341_16bit, _ctILI9341_8bit, _ctILI9342, _ctILI9481,
    _ctILI9481_8bit, _ctHX8352A, _ctSSD1963, _ctR61526, _ctST7715R, _ctHX8347G, _ctHX8347G_16bit, _ctSSD1963_8bit,
    _ctFT800, _ctFT801, _ctFT810, _ctFT811, _ctTIVA,
};
} // namespace DisplayCtl
using DisplayCtl::TCompatibleController;

namespace Arch {
enum TArhitecture : uint8_t { _arUnknown, _arPIC, _arDsPIC, _arAVR, _ar8051, _arPIC32, _arARM, _arARM_ST, _arFT90x };
} // namespace Arch
using Arch::TArhitecture;

namespace TouchCtl {
enum TCompatibleTPController : uint8_t { _tpctNone, _tpctDefault, _tpctSTMPE610, _tpctTSC2006 };
} // namespace TouchCtl
using TouchCtl::TCompatibleTPController;

// The names of the display controllers 1..20 ("HX8347-D" .. "TIVA").
const QStringList& CompatibleControllerNames();
// The kind of a controller name (without regard to case); 0 for any other name.
TCompatibleController ControllerKindOf(const QString& name);
// The kind of a touch controller name; 1 ("Default") for any unknown text.
TCompatibleTPController TouchControllerKindOf(const QString& name);
// The architecture of a compiler family word (without regard to case); "ARM" is 7 when armWithStm.
uint8_t ArchitectureOfFamily(const QString& word, bool armWithStm);
// The family word of a board's compilers ("korvaC PRO for <family>"): its architecture, ARM_ST counted as ARM.
QString BoardCompilerFamily(const TBoard& board);

// A project font: its name with its record.
struct TProjectFont {
    QString Name;
    int32_t Height = 0, Offset = 0, Width = 0;
    QString FileName;
    int32_t Columns = 0, Rows = 0;
    std::vector<QByteArray> Matrix;
};

class TProjectSettings {
public:
    TProjectSettings();
    ~TProjectSettings();
    TProjectSettings(const TProjectSettings&) = delete;
    TProjectSettings& operator=(const TProjectSettings&) = delete;

    // The data the store is created with: device lists, board list, controller catalogue, controller lists.
    void Initialize(const TRegistry& registry);

    // --- the form ---
    TProjectSettingsForm Form;
    TSettingsField& Field(const QString& name) const { return Form[name]; }
    TSettingsField& BoardCB;
    TSettingsField& CompilerCB;
    TSettingsField& DeviceCB;
    TSettingsField& deviceClock;
    TSettingsField& ControllerCB;
    TSettingsField& SizeCB;
    TSettingsField& TouchPanelControllerlCB;
    TSettingsField& MediaCB;

    // --- fields ---
    TExtMem* FExtMem = nullptr;
    std::unique_ptr<TBoard> FBoard;
    uint8_t FLanguage = 0;
    QString FControllerName;
    QString FTouchControllerName;
    int32_t FPageWidth = 0;
    int32_t FPageHeight = 0;
    bool FBoardDefChanged = false;
    TDeviceLists FDeviceLists;
    int32_t FAppliedBoardIndex = 0;
    std::vector<TProjectFont> FProjectFonts, FProjectFontsCopy;
    uint8_t FArchitecture = 0;
    uint8_t FOpenedArchitecture = 0;
    // Per device family, the connection lines and device the user left it with, for a compiler of that family
    // chosen again; forgotten when a board is applied.
    TFamilyBoards FFamilyBoards;
    uint8_t FOpenedLanguage = 0;
    TControllerList FControllers;
    QString FAppliedControllerName;
    // The folder of each entry of BoardCB.
    std::vector<TStringObj> FBoardFolders;

    // --- accessors ---
    TCompatibleController ControllerKind() const { return ControllerKindOf(FControllerName); }
    TCompatibleTPController TouchControllerKind() const { return TouchControllerKindOf(FTouchControllerName); }
    bool IsSpiController() const { return FControllerName.contains(QLatin1String("SPI_")); }
    // withUndo false: no undo snapshot of the current screen is kept (a project being loaded has nothing to undo).
    void SetDisplaySize(const QString& size, bool withUndo = true);
    void SetControllerName(const QString& name) { FControllerName = name; }
    void SetTouchControllerName(const QString& name) { FTouchControllerName = name; }
    void SetLanguage(uint8_t language);
    void UpdateLanguageFromCompiler();
    void UpdateArchitectureFromCompiler();
    // Before a generation: a language or architecture still 0 (a project read before the compiler's change
    // handler ran) is derived from the compiler name. The device list and the chosen device stay as they are.
    void DeriveLanguageAndArchitecture();
    void SetBoard(std::unique_ptr<TBoard> board);
    void SetExtMem(TExtMem* mem);
    void SetPageWidth(int32_t width) { FPageWidth = width; }
    void SetPageHeight(int32_t height) { FPageHeight = height; }
    void ShowBoardCode();
    void FillControllerList(TSettingsField* combo);
    void FillTouchControllerList(TSettingsField* combo);
    // The source extension and previous language of a compiler change, in the generation context.
    void RememberPreviousLanguage();
    void UpdateSourceFileExt();

    // --- code memos ---
    // The nine code memos, board code first, then the external memory's.
    static const QStringList& CodeMemoNames();
    // Marks the board definition changed and gives an emptied memo its default code.
    void MemoOnChange(TSettingsField& memo);
    // The default code of a memo for a language (empty for language 0 or another field).
    static QStringList DefaultCode(const QString& memo, uint8_t language, uint8_t architecture);

    // --- boards ---
    // Loads a board from the folder of BoardCB's selected entry (the board folder when none).
    struct TLoadResult {
        std::unique_ptr<TBoard> Board;
        QString Error;
        bool Failed() const { return !Error.isEmpty(); }
    };
    TLoadResult LoadBoardDefinition(const QString& name) const;
    void FillBoardList();

    // --- catalogue ---
    void LoadControllers();

    // --- compilers and devices ---
    static QString GetCompilerPath(const TRegistry& registry, const QString& compilerName);
    void FillDevLists(const TRegistry& registry);
    void FillDevicesCB(uint8_t architecture);
    void SelectDefaultCompiler();


    // --- rules between compiler, board, controller and touch controller (ProjectSettingsRules.cpp) ---
    // The main window's side of the rules; without one they skip its effects.
    void SetProjectSettingsHost(IProjectSettingsHost* host) { FHost = host; }
    IProjectSettingsHost* ProjectSettingsHost() const { return FHost; }
    // "Board Defs/Controllers.xml" beside the executable.
    static QString CataloguePath();
    bool CustomBoardSelected() const;
    bool IsFT800Project() const { return ControllerKind() >= DisplayCtl::_ctFT800 && ControllerKind() <= DisplayCtl::_ctFT811; }
    void CompilerCBChange();
    void ControllerCBChange();
    void SizeCBChange();
    void TouchPanelControllerlCBChange();
    void BoardCBChange();
    void BoardDef_Change(TSettingsField& sender);
    void SetBoardComponents(const TBoard& board);
    void LoadCustomBoard();
    void SetCustomBoardComponents();
    void ShowTouchControllerPages(TCompatibleTPController kind);
    // Language, architecture and source extension as the shown compiler says, without messages (a store
    // whose compiler was chosen before its handlers existed).
    void FollowCompiler();
    // The page the window shows (empty: the first page).
    QString FActivePage;
    // Touch controller information texts.
    static QString DefaultTouchInfo();
    static QString Stmpe610TouchInfo();
    static QString Tsc2006TouchInfo();

    // --- display, touch and pin pages (ProjectSettingsPages.cpp) ---
    void ChangeConnections();
    void DrawGlcdEdits(const QDomElement& connections);
    void DrawTPEdits(const QDomElement& connections);
    static QString PinCaption(const QString& pin);
    void ReArrangeConnFields(const TBoard& board);
    // The edit the next display connection line takes, its counters starting at 0: lines without "Direction"
    // take LabeledEdit0..13 in their order, direction lines LabeledEdit14..27; null past the fourteenth.
    TSettingsField* NextConnectionEdit(const QString& name, int& plain, int& direction);
    void UpdateTivaTFTFields(const TBoard* board);
    void UpdateFT800Fields(const TBoard* board);
    void UpdateSTMPEFields(const TBoard* board);
    void UpdateTSC2006Fields(const TBoard* board);
    void EnableTPCheckBoxClick();
    void EnableTPCheckBox_FT800Click();
    void EnableTPCheckBox_STMPE610Click();
    void EnableTPCheckBox_TIVAClick();
    void Enable_Interrupts_STMPE610Click();
    void Preset_RBClick();
    void Manual_RBClick();
    void SetPresetCalibration(bool preset, const QString& group, const QString& presetRadio,
                              const QString& manualRadio);
    void SetActiveCBClick();
    void FIFO_Threshold_Size_STMPE610Change();
    void Copy_Fonts2FontsCopy();
    void Copy_FontsCopy2Fonts();
    // Width, Height and Offset of the font's section in its metrics file from entry index of the working
    // copy; false when nothing was written.
    bool WriteFontMetricsIni(const QString& fontName, const QString& path, int index) const;

    // --- code pages (CodePages.cpp) ---
    void CodeRBClick();
    void BinaryRBClick();
    void MediaCBSelect();
    // The enlargement kind of a memo (0..3) raised by 100 while it is enlarged; -1 for another field.
    int MemoTag(const QString& memo) const;
    bool MemoHintShown(const QString& memo) const { return !FMemoHintOff.value(memo.toLower()); }
    // Double click: the bounds the memo takes (enlarged from its neighbours, or its remembered bounds back).
    TRectI MemoOnDblClick(const QString& memo, const TRectI& bounds, const TMemoNeighbours& neighbours);
    // Focus left or Escape: the remembered bounds when the memo was enlarged.
    std::optional<TRectI> MemoOnExit(const QString& memo);
    std::optional<TRectI> MemoOnKeyPress(const QString& memo, int key);
    // Mouse move over a memo: true when its selection must be collapsed (once after a size change).
    bool MemoOnResize();
    TRectI FMemoBounds;
    bool FResetMemoSelection = false;

    // The screen page that SetDisplaySize sizes (the screen model provides it).
    void SetDesignPageHost(IDesignPageHost* host) { FPageHost = host; }

    // The generation values of this store's project; the store keeps the source extension and the previous
    // language in it.
    TGenerationContext& Context() { return FContext; }
    const TGenerationContext& Context() const { return FContext; }

private:
    void BindHandlers();
    // A message box under the application's title with an OK button: information or error sign.
    static void MessageBox(const QString& text, bool error);
    static void ShowControllerLoadError();
    static void ShowMissingCatalogue();
    // The catalogue as a document; a missing or ill-formed one is reported (false). The document is shared with
    // the later reads of the same file: it is read, never changed.
    static bool ReadCatalogue(QDomDocument& catalogue);
    // The catalogue's controller element of that name (without regard to case), or null.
    static QDomElement CatalogueController(const QDomDocument& catalogue, const QString& name);
    IDesignPageHost* FPageHost = nullptr;
    TGenerationContext FContext;
    IProjectSettingsHost* FHost = nullptr;
    QHash<QString, int> FMemoTags;
    QHash<QString, bool> FMemoHintOff;
};
