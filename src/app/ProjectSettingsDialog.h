#pragma once
// The life of the "Project Settings" window without its widgets: what it remembers when shown so that Cancel
// can put it back, what OK checks and applies (the one-way switch to the FT800 family, the offer to save a
// changed board definition, the refresh of screens, palette and code views), and Save As of the board
// definition. The Qt window is a view over the project settings form and calls these.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TMainState;
class TMyScreen;
class TProjectSettings;
class TUserCodeDocument;

// The screen page of the inspector as the settings window reaches it.
class IScreenInspector {
public:
    virtual ~IScreenInspector() = default;
    virtual void FillScreenInspector(TMyScreen* screen) = 0;
    // The screen's "Events" page shown or hidden.
    virtual void ShowScreenEventsPage(bool shown) = 0;
};

// What OK and Save As need of the main window and the design surface (each may be empty).
struct TProjectSettingsViews {
    std::function<void(TMyScreen& screen)> AdaptScreenToController;
    std::function<void()> RebuildPalette;
    std::function<void()> RepaintScreens;
    std::function<void()> LoadGeneratedCodeView;
    std::function<void()> ProjectSettingsChanged;
    // The main window's action "Resource Panel" is checked.
    std::function<bool()> ResourcePanelActionChecked;
    // The "Save Board As" dialog: the name chosen, false when cancelled.
    std::function<bool(QString& name)> AskBoardName;
    IScreenInspector* ScreenInspector = nullptr;
    // The User Code editor's document (not owned; may be null).
    TUserCodeDocument* UserCode = nullptr;
};

class TProjectSettingsDialog {
public:
    enum class TOkResult { Closed, KeptOpen };

    TProjectSettingsDialog(TMainState& state);
    TProjectSettingsViews Views;

    TProjectSettings& Settings() const;

    // Showing: the opened-state snapshot; the board definition is unchanged.
    void FormShow();
    // Cancel or close: enlarged memos put back (the window does that), the opened state restored.
    void FormClose(bool cancelled);
    void RestoreOpenedSettings();
    // OK's steps; KeptOpen when a switch of the controller family was refused.
    TOkResult Ok_BtnClick();
    // Save As of the board definition; true when a file was written.
    bool SaveAsBtnClick();

    // The remembered values (field name and value text), in the order they are put back.
    struct TSaved {
        QString Field;
        enum TKind { Text, Checked, Index, Position, Lines, ItemChecks } Kind;
        QString Value;
        QStringList List;
        bool Flag = false;
        int Number = 0;
    };
    const std::vector<TSaved>& FOpenedSettings() const { return FSaved; }

    // The window's size rule: the page control 432 high when expanded, else 0; the window the top panel +
    // the page control + 64.
    static int PagerHeight(bool expanded) { return expanded ? 432 : 0; }
    static int WindowHeight(int topPanel, bool expanded) { return topPanel + PagerHeight(expanded) + 64; }

private:
    // Writes the User Code editor's unsaved text to the file it holds; false when the editor's text must stay
    // where it is (no file yet, or the write failed: shown).
    bool KeepEditorText();
    void Remember(const QString& field);
    void RememberGroupValues(const QString& group, bool combos, bool edits);
    void RememberPageValues(const QString& page);
    void Restore(const TSaved& saved);
    TMainState& FState;
    std::vector<TSaved> FSaved;
};
