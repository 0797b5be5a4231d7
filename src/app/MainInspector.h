#pragma once
// The main window's side of the inspector: it owns the inspector form's state and the object inspector, answers
// what they ask of the main window (current screen, project family, settings' fonts, installed fonts, handler
// names), keeps the five status bar panels and shows the generated resource file.
#include "designer/InspectorForm.h"
#include "designer/InspectorHook.h"
#include "designer/InspectorHost.h"
#include "designer/ObjectInspector.h"
#include "designer/ScreenInspector.h"
#include "designer/EventPages.h"

#include <functional>

class IShellService;
class TMainState;

// What the design surface asks of the inspector, answered by the object inspector and its form.
class TSurfaceInspectorHook : public IInspectorHook {
public:
    TSurfaceInspectorHook(TInspectorForm& form, TObjectInspector& object) : FForm(form), FObject(object) {}
    void RebuildInspector() override { FObject.RebuildInspector(); }
    void ClearInspectors() override;
    bool HasItems() const override;
    void SetRowText(const QString& caption, const QString& text) override;

private:
    TInspectorForm& FForm;
    TObjectInspector& FObject;
};

class TMainInspector : public IInspectorHost {
public:
    explicit TMainInspector(TMainState& state);
    ~TMainInspector();

    TInspectorForm Form;
    TObjectInspector Object{Form, *this};
    TSurfaceInspectorHook SurfaceHook{Form, Object};
    // The screen page (FillScreenInspector fills it for a screen; the Project Settings window calls it too).
    TScreenInspector ScreenPage{Form, *this, Object};
    // The events pages; their routines live in the user-code editor's lines (UserCodeLines; in memory where no
    // editor is wired, as in tests).
    TEventPages EventPages{Form, *this};
    TMemoryUserCodeLines PlaceholderUserCode;
    std::function<IUserCodeLines*()> UserCodeLines;
    // How many events of the project (components and screens) name the routine.
    int HandlerUseCount(const QString& name) const;

    // --- IInspectorHost
    TMyScreen* CurrentScreen() override;
    bool IsFT800Project() override;
    bool& InspectorUpdating() override;
    void SetModified() override;
    QStringList EventHandlerNames() override;
    bool ResourceCollectionOpen() override;
    TInspectorFontSettings FontSettings() override;
    QStringList InstalledFonts() override;
    bool SurfaceBusy() override { return SurfaceBusyQuery && SurfaceBusyQuery(); }
    int PageWidth() override;
    int PageHeight() override;
    int ProjectLanguage() override;
    bool IsNameUsed(const QString& name) override;
    bool IsTagUsed(int tag, const TDiagramControl* except) override;
    void ComponentRenamed(const QString& oldName, const QString& newName) override;
    // Set by the main window: the components box follows a renamed control.
    std::function<void(const QString& oldName, const QString& newName)> OnComponentRenamed;
    // Set by the design surface: whether it is dragging or resizing a component.
    std::function<bool()> SurfaceBusyQuery;
    // The installed font families (fontconfig's list unless set, e.g. by tests).
    std::function<QStringList()> FontFamilies;

    // --- status bar: five panels; panel 3 counts the current screen's controls that belong to no group
    QString StatusPanels[5];
    void UpdateStatusBar(const QString& text0, const QString& text1, const QString& text2);
    std::function<void()> OnStatusChanged;

    // --- the colour button of the colour items of both pages: asks ChooseColor, starting from the item's
    // colour, and confirms the chosen colour's text in the item as if typed (the page's edit and change events
    // apply it); "Thumb Color" goes to the selected sliders. On the object page a locked current layer refuses.
    void InspectorColorButtonClick(TInspectorItem& item);
    // The colour dialog (set by the main window; tests set a fake). False when cancelled.
    std::function<bool(TColor& colour)> ChooseColor;

    // --- Extern Memory: the project settings show their resources page with "Externally" chosen
    void actExternMemoryExecute();
    bool actExternMemoryUpdate() const;
    // Shows the project settings window modally on its resources page (set by the main window).
    std::function<void()> ShowProjectSettingsOnResources;

    // --- on idle: the user-code panel checks whether the events-code file changed outside the program
    void actStatusBarUpdate();
    std::function<void()> CheckUserCodeFileChanged;

    // --- the generated resource file: the output folder, the project name cut at its first "." with
    // "_resources" appended, cut to eight characters, ".RES"
    static QString ResourceFilePath(const QString& outputFolder, const QString& projectFileName);
    // Shows the resource file in the file manager; false when the shell could not.
    bool LocateResourceBtnClick(IShellService& shell, const QString& outputFolder);

    // --- Load Image from File: asks for a picture file (bitmaps only in EVE projects) and loads it.
    void actLoadImageExecute();
    bool actLoadImageUpdate();
    // Loads a picture file into the selected components with bounds and picture. The file is read and checked
    // first: a refused or undecodable file shows a message and changes no component. True when loaded.
    bool LoadImageFromFile(const QString& fileName);
    QString PictureDialogFolder;

    // --- the resource collection as a picker
    // Load Image From Resource: enabled as Load Image from File.
    bool actLoadImgFromResCollUpdate() { return actLoadImageUpdate(); }
    // Load Font From Resource: the first selected control has text properties and no system font.
    bool actLoadFontFromResCollUpdate();
    // Resource Collection: a project is open.
    bool actBatchToolUpdate() const;
    // The add-images filter of the collection for the project's family.
    QString CollectionImageFilter() const;
    // The chosen image item's picture into the selected picture components (one undo step "imageChange");
    // false when nothing changed.
    bool ApplyCollectionImage(TDiagramControl* item);
    // The chosen font item's font and range into the selected text components without a system font (one
    // undo step "componentFontChange"); false when nothing changed.
    bool ApplyCollectionFont(TDiagramControl* item);

private:
    void Inform(const QString& text, bool error = false);
    TMainState& FState;
};

// The default fonts of new components as the program settings hold them.
TDefaultFonts ProgramDefaultFonts();
