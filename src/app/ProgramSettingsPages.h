#pragma once
// The settings window's state and rules without its widgets: the page tree, the values of the four pages'
// controls, the previews, and how the pages are loaded from and saved into the program settings. The window
// (app/ui/SettingsForm) is a two-way view over one instance.
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "project_settings/BasicNodeData.h"

class TLMDKSettings;
class TSettings;

// What a font preview label shows.
struct TFontPreview {
    QString Name;
    int Size = 8;
    int Color = 0;
    int Style = 0; // bold 1, italic 2, underline 4, strike-out 8
    bool operator==(const TFontPreview&) const = default;
};

class TProgramSettingsPages {
public:
    // The form's path in the settings file and the stored value of the selected node.
    static const QString FormPath;     // "frmSettings\"
    static const QString ActiveNodeKey; // "ActiveNode"
    static const QString HelpKeyword;  // "LMDK Settings"

    // The page tree: six nodes; each node's absolute index, caption, parent (-1 for a top node) and page.
    struct TNodeInfo {
        const char* Caption;
        int Parent;
        int Page;
    };
    static constexpr int NodeCount = 6;
    static const std::array<TNodeInfo, NodeCount>& NodeInfos();
    enum : int { pgEnvironmentGeneral = 0, pgProjectsGeneral = 1, pgTFTProjectsControls = 2, pgFT8xxProjectControls = 3 };
    enum : int { ndWindowsFont = 4, ndSystemFont = 5 };

    // The lists of the boxes.
    static const QStringList& Languages();        // "korvaC", "korvaPascal", "korvaBasic"
    static const QStringList& FontSizeItems();    // the Windows font sizes 8 .. 120
    static const QStringList& SystemFontNames();  // "Helvetica", "Nouveau IBM", "Roboto"
    static const QString CharSetLow;              // "0 - 127"
    static const QString CharSetHigh;             // "128 - 255"
    // The ranges of the two number edits.
    static constexpr int StartCharMin = 0, StartCharMax = 254, EndCharMin = 1, EndCharMax = 255;
    // A Windows font size that is not a usable whole number becomes this.
    static constexpr int DefaultFontSize = 8;
    static constexpr int MaxFontSize = 999;

    TProgramSettingsPages();

    // ---- the page tree
    std::vector<std::unique_ptr<TBasicNodeData>> Nodes; // one per node, its name the caption
    int SelectedNode = -1;                              // absolute index; -1 none
    int ActivePage = pgEnvironmentGeneral;
    void BuildPageTree();
    // settingsTreeViewGetText: the node's name.
    QString NodeText(int node) const;
    // A click (or Enter) on the selected node shows its page; no selection changes nothing.
    void settingsTreeViewClick();
    // Selects the node (expanding its parent in the view) and shows its page as a click does.
    void SelectNode(int node);
    static int PageOfNode(int node);

    // ---- page 0: Enviroment / General
    bool EnableAutoUpdate = true;
    bool ShowWelcomePage = true;
    bool ShowTipsOnStartup = true;

    // ---- page 1: Projects / General
    QString Language = QStringLiteral("korvaC");
    bool EnableCodeMerge = true;
    bool ShowAutoMergeMsg = true;
    bool ShowMergeManuallyMsg = true;
    bool MergeRes = false;
    bool GenerateCfg = true;
    bool GenerateCodeOnSave = true;
    bool DontShowMsgOnCodeGen = false;
    bool ShowCodeEditMsg = true;
    bool ShowHintOnUnselObj = true;
    bool ShowWarnExtChange = true;
    // The three merge boxes are enabled only while "Enable code merge" is ticked.
    bool MergeBoxesEnabled = true;
    void UpdateMergeBoxes() { MergeBoxesEnabled = EnableCodeMerge; }

    // ---- page 2: Windows font
    QString FontName = QStringLiteral("Tahoma");
    QString FontSizeText = QStringLiteral("8");
    int FontColor = 0;
    int StartChar = 32;
    int EndChar = 127;
    int FontStyle = 0; // the four style buttons as a set
    TFontPreview Preview;
    void FontSelectorChange(const QString& text);
    // The size box's text changed: an integer (leading blanks allowed) becomes the preview size; any other
    // non-blank text is replaced by "8"; a blank text leaves both.
    void FontSizeSelectorChange(const QString& text);
    // The size box lost the focus: a text that is not an integer (also an empty one) becomes "8".
    void FontSizeSelectorExit();
    void FontColorPickerChange(int color);
    // A style button (1 Bold, 2 Italic, 4 Underline, 8 StrikeOut) went down or up.
    void ApplyStyleButton(int member, bool down);
    // The size as a number when the text is a usable font size (leading blanks allowed), else false.
    static bool FontSizeValue(const QString& text, int& size);

    // ---- page 3: System font
    QString SystemFontName = QStringLiteral("Roboto");
    QStringList SystemFontSizes; // the size box's list
    int SystemFontSizeIndex = -1;
    int SystemFontColor = 0;
    QStringList SystemCharSets;
    int SystemCharSetIndex = -1;
    TFontPreview SystemPreview;
    QString SystemFontSizeText() const;
    QString SystemCharSetText() const;
    void SystemFontSelectorChange(const TLMDKSettings& settings, const QString& name);
    void FillSystemFontSizes(const TLMDKSettings& settings, const QString& name);
    void FillSystemCharSets(const TLMDKSettings& settings, const QString& name);
    void SystemFontSizeChange(int index);
    void SystemFontColorChange(int color);

    // ---- loading and saving
    // Each activation: the stored active node, then the pages Windows font, Projects, Environment, System font.
    void FormActivate(TLMDKSettings& settings);
    void RestoreActiveNode(TSettings& settings);
    void StoreActiveNode(TSettings& settings) const;
    void LoadEnvironmentPage(const TLMDKSettings& settings);
    void LoadProjectsPage(const TLMDKSettings& settings);
    void LoadWindowsFontPage(const TLMDKSettings& settings);
    void LoadSystemFontPage(const TLMDKSettings& settings);
    void SaveEnvironmentPage(TLMDKSettings& settings) const;
    void SaveProjectsPage(TLMDKSettings& settings) const;
    void SaveWindowsFontPage(TLMDKSettings& settings) const;
    void SaveSystemFontPage(TLMDKSettings& settings) const;

    // OK: false with the warning shown, the Windows font page and node selected, when End Char is below Start
    // Char (nothing written).
    bool ValidateCharSet();
    enum class TOkResult { Invalid, CommitFailed, Ok };
    // Validates, writes the four pages, commits (the observers are told; a failed commit shows the error
    // dialog), then stores the active node. The window closes only on Ok; after Invalid the End Char edit
    // takes the focus.
    TOkResult OkBtnClick(TLMDKSettings& settings);
};
