/*
 * Keeps the screen box, the tabs, the component box and the layer rows in step with the project's
 * screens, and adds, deletes, steps through and exports screens. A command that selects a screen
 * sets ScreensCBIndex and calls ScreensCBSelect, which finds the screen by the name at that index,
 * makes it current through SetCurrentScreen and refills the dependent lists. OnViewsChanged then
 * announces that the lists have changed. The box and the tabs hold the same names at the same
 * positions, and screens are matched by name, so the names have to be unique.
 */
#include "app/ScreenCommands.h"

#include <QScopeGuard>
#include <QBuffer>
#include <QFileInfo>

#include "platform/DmDialogs.h"
#include "platform/FileUtils.h"
#include "app/MainState.h"
#include "project/MyScreen.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "project_settings/ProjectSettings.h"

TScreenCommands::TScreenCommands(TMainState& state) : FState(state) {}

void TScreenCommands::Changed()
{
    if (OnViewsChanged)
        OnViewsChanged();
}

// With null a new screen is created and handed to the project, which owns it; the returned pointer
// is only a reference to it. A screen passed in is not added to the project here, only to the
// lists.
TMyScreen* TScreenCommands::AddScreen(TMyScreen* screen)
{
    DisplayVisible = true;
    if (!screen) {
        std::unique_ptr<TMyScreen> created = FState.Project.CreateScreen();
        // A portrait orientation forced by the board is applied to newly created screens only, and
        // before the project receives them.
        if (FState.Project.BoardForcesOrientation && FState.Project.BoardForcesOrientation())
            created->SetPortrait(1);
        screen = FState.Project.AddScreen(std::move(created));
    }
    LayerRows.clear();
    LayerRowSelected = -1;
    ScreensCBItems << screen->Name;
    TabsVisible = true;
    Tabs << screen->Name;
    // While a project loads, only the lists grow and no screen is selected. Otherwise the new last
    // entry is chosen: with two names already present, the third gets index 2.
    if (!FState.LoadingProject) {
        ScreensCBIndex = int(ScreensCBItems.size()) - 1;
        ActiveTab = ScreensCBIndex;
        ScreensCBSelect();
    }
    FState.Modified = true;
    Changed();
    return screen;
}

// Lists an existing screen. Unlike AddScreen it makes the screen current even while a project is
// loading, and it does not mark the project as modified.
void TScreenCommands::InitScreen(TMyScreen* screen)
{
    if (!screen)
        return;
    ScreensCBItems << screen->Name;
    SetCurrentScreen(screen);
    RefreshLayerGrid(screen);
    Tabs << screen->Name;
    TabsVisible = true;
    if (!FState.LoadingProject) {
        ScreensCBIndex = int(ScreensCBItems.size()) - 1;
        ActiveTab = ScreensCBIndex;
        ScreensCBSelect();
    }
    Changed();
}

void TScreenCommands::RebuildViews()
{
    ScreensCBItems.clear();
    Tabs.clear();
    for (const auto& s : FState.Screens) {
        ScreensCBItems << s->Name;
        Tabs << s->Name;
    }
    TabsVisible = !Tabs.isEmpty();
    // The box follows the project's current screen. If that is missing or not found, the first
    // screen is taken; with no screens the index stays -1 and the selection below ends with no
    // current screen.
    ScreensCBIndex = FState.CurrentScreen ? FState.Project.IndexOf(FState.CurrentScreen) : -1;
    if (ScreensCBIndex < 0 && !FState.Screens.empty())
        ScreensCBIndex = 0;
    ActiveTab = ScreensCBIndex;
    ScreensCBSelect();
    Changed();
}

TMyScreen* TScreenCommands::GetCurrentScreen() const
{
    if (ScreensCBIndex < 0 || ScreensCBIndex >= ScreensCBItems.size())
        return nullptr;
    // The box stores names only, so the lookup goes through the project; a name it does not know
    // should be expected to give no screen.
    return FState.Project.FindScreen(ScreensCBItems[ScreensCBIndex]);
}

TMyScreen* TScreenCommands::GetStartScreen() const
{
    for (const auto& s : FState.Screens)
        if (s->StartScreen)
            return s.get();
    return nullptr;
}

// The central step of every selection. Callers set ScreensCBIndex first, and the tab, current
// screen, component list and layer rows are all derived from it.
void TScreenCommands::ScreensCBSelect()
{
    if (FState.ScreenSelecting)
        return;
    // Callbacks below can lead back into this method; the flag turns such a nested call into a
    // no-op. The scope guard clears it on every way out, as a flag left set would block all later
    // selections.
    FState.ScreenSelecting = true;
    const auto end = qScopeGuard([this] { FState.ScreenSelecting = false; });

    ComponentsCBItems.clear();
    ComponentsCBText.clear();
    ActiveTab = ScreensCBIndex;
    TMyScreen* chosen = GetCurrentScreen();
    // Without a start screen the chosen screen becomes it, before the views (the screen page) show the screen.
    if (chosen && !GetStartScreen())
        chosen->StartScreen = true;
    SetCurrentScreen(chosen);
    if (TMyScreen* current = FState.CurrentScreen) {
        FState.CurrentZoom = current->Diagram()->Zoom;
        FillComponentsList();
        const TDiagram& d = *current->Diagram();
        // One selected object shows its name, three show "3 objects selected", and none leaves the
        // text empty.
        if (d.SelectedCount() == 1)
            ComponentsCBText = d.Selected(0)->Name;
        else if (d.SelectedCount() > 1)
            ComponentsCBText = QString::number(d.SelectedCount()) + QStringLiteral(" objects selected");
    }
    RefreshLayerGrid(FState.CurrentScreen);
    Changed();
}

void TScreenCommands::AdvOfficeTabSet1Change(int tabIndex)
{
    // The tab index serves directly as the box index, which holds only while both lists are
    // changed together.
    ScreensCBIndex = tabIndex;
    ScreensCBSelect();
}

void TScreenCommands::SetCurrentScreen(TMyScreen* screen)
{
    FState.Project.SetCurrentScreen(screen);
    RefreshDisplayCaption();
    for (const auto& s : FState.Screens) {
        // Exactly the given screen's diagram is enabled; null disables them all.
        s->Diagram()->Enabled = s.get() == screen;
    }
    if (screen) {
        TProjectSettings& settings = FState.Project.Settings();
        if (!settings.SizeCB.Text().isEmpty())
            settings.SetDisplaySize(settings.SizeCB.Text());
    }
    if (OnCurrentScreenChanged)
        OnCurrentScreenChanged();
}

// The caption is read from the screen itself, so the screen must already carry the new name when
// this is called. An unknown old name leaves the lists and the index alone.
void TScreenCommands::RenameScreen(const QString& oldName, const QString& newName)
{
    const qsizetype at = ScreensCBItems.indexOf(oldName);
    if (at >= 0) {
        ScreensCBItems[at] = newName;
        ScreensCBIndex = int(at);
        if (at < Tabs.size())
            Tabs[at] = newName;
    }
    RefreshDisplayCaption();
    Changed();
}

void TScreenCommands::RefreshDisplayCaption()
{
    DisplayCaption = FState.CurrentScreen ? QStringLiteral("Display: ") + FState.CurrentScreen->Name
                                          : QStringLiteral("Display");
}

void TScreenCommands::FillComponentsList()
{
    ComponentsCBItems.clear();
    if (!FState.CurrentScreen)
        return;
    const TDiagram& d = *FState.CurrentScreen->Diagram();
    for (int i = 0; i < d.ControlCount(); ++i)
        ComponentsCBItems << d.Control(i)->Name;
}

// Besides filling the rows this can change the diagram: one without layers is given its first
// layer here, so that a shown screen has at least one.
void TScreenCommands::RefreshLayerGrid(TMyScreen* screen)
{
    LayerRows.clear();
    LayerRowSelected = -1;
    if (!screen)
        return;
    TDiagram& d = *screen->Diagram();
    if (d.Layers.isEmpty()) {
        // The list is empty at this point, so the name is "Layer0" and CurrentLayer becomes 0.
        const QString name = QStringLiteral("Layer") + QString::number(d.Layers.size());
        d.AddLayer(name);
        LayerRows.push_back({QStringLiteral("1"), name, QStringLiteral("3")});
        screen->CurrentLayer = int(d.Layers.size()) - 1;
    } else {
        // The first column is "1" for a visible layer and "0" for a hidden one, the third "3" for
        // an editable layer and "2" for a locked one.
        for (const TDiagramLayer& layer : d.Layers)
            LayerRows.push_back({layer.Visible ? QStringLiteral("1") : QStringLiteral("0"), layer.Name,
                                 layer.Editable ? QStringLiteral("3") : QStringLiteral("2")});
    }
    LayerRowSelected = int(LayerRows.size()) - 1;
}

void TScreenCommands::DeleteScreen()
{
    if (!FState.CurrentScreen)
        return;
    // Brings the current screen in line with the box first, so that the screen removed is the one
    // the box shows.
    SetCurrentScreen(GetCurrentScreen());
    if (!FState.CurrentScreen)
        return;
    // A copy, because the screen is destroyed by the erase while its name is still needed for the
    // lists.
    const QString name = FState.CurrentScreen->Name;
    auto& screens = FState.Screens;
    auto it = std::find_if(screens.begin(), screens.end(), [&name](const auto& s) { return s->Name == name; });
    if (it == screens.end()) {
        FState.Modified = true;
        return;
    }
    // Cleared before the erase, so that the project does not keep a pointer to a destroyed screen.
    FState.Project.CurrentScreen = nullptr;
    screens.erase(it);
    if (screens.empty()) {
        ComponentsCBItems.clear();
        ComponentsCBText.clear();
        EraseScreensCB();
        DisplayCaption.clear();
        SetCurrentScreen(nullptr);
        DisplayVisible = false;
        LayerRows.clear();
        Changed();
        return;
    }
    const int p = int(ScreensCBItems.indexOf(name));
    // Picks the neighbour before the name is removed. Of A, B, C, deleting B gives index 0, which
    // is A. Deleting A gives 1, which drops to 0 after the removal and means B.
    if (ScreensCBItems.size() > 1)
        ScreensCBIndex = p > 0 ? p - 1 : 1;
    if (p >= 0) {
        ScreensCBItems.removeAt(p);
        if (p < Tabs.size())
            Tabs.removeAt(p);
        if (ScreensCBIndex > p)
            --ScreensCBIndex; // the box's index follows its item
    }
    // While the project is closing there is no point in selecting another screen, as that one is
    // about to go as well.
    if (!FState.ClosingProject)
        ScreensCBSelect();
    DisplayVisible = !screens.empty();
    FState.Modified = true;
    Changed();
}

void TScreenCommands::EraseScreensCB()
{
    ScreensCBItems.clear();
    ScreensCBIndex = -1;
    // During closing the tabs are left alone and only the box is emptied.
    if (!FState.ClosingProject) {
        Tabs.clear();
        ActiveTab = -1;
    }
}

void TScreenCommands::SetDiagramModified()
{
    FState.Modified = true;
}

void TScreenCommands::actDeleteScreenExecute()
{
    // The last remaining screen cannot be deleted by this command; the user gets a message instead
    // of the question.
    if (FState.Screens.size() > 1) {
        TMyScreen* current = GetCurrentScreen();
        const QString name = current ? current->Name : QString();
        const int answer = dmDialogs().ShowConfirmation(
            QStringLiteral("Delete ") + name + QStringLiteral(" ?"),
            QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral(" ?"),
            QStringLiteral("Deleting screen will also cause deleting of all objects on that screen"));
        if (answer == mrYes)
            DeleteScreen();
    } else {
        TTaskDialogSpec spec;
        spec.Title = QStringLiteral("Korvanta Lumidesk");
        spec.Content = QStringLiteral("You can not delete this screen. Projects must contain at least one screen.");
        spec.MainIcon = TTaskIcon::Information;
        spec.Buttons = tbOk;
        Dialogs().ShowTaskDialog(spec);
    }
}

void TScreenCommands::Step(int direction)
{
    const int count = int(FState.Screens.size());
    if (count < 2 || !FState.CurrentScreen)
        return;
    const int index = FState.Project.IndexOf(FState.CurrentScreen);
    if (index < 0)
        return;
    // Adding count keeps the value from going negative for a step of -1: with three screens, from
    // index 0, (0 - 1 + 3) % 3 gives 2, the last one.
    const int next = (index + direction + count) % count;
    // The project position is turned into a box position by name, as ScreensCBSelect works on the
    // box; the project position is used only if the name is not listed.
    const int boxIndex = int(ScreensCBItems.indexOf(FState.Screens[size_t(next)]->Name));
    ScreensCBIndex = boxIndex >= 0 ? boxIndex : next;
    ScreensCBSelect();
}

bool TScreenCommands::actNewScreenUpdate() const
{
    return !FState.ProjectFileName.isEmpty();
}

bool TScreenCommands::actDeleteScreenUpdate() const
{
    return !FState.ProjectFileName.isEmpty() && !FState.Screens.empty();
}

bool TScreenCommands::actNextScreenUpdate() const
{
    return FState.CurrentScreen != nullptr;
}

// Tries the stored page size, then the size text, then 320 by 240. A portrait screen swaps the
// sides when the width is larger, so "480x272" becomes 272 by 480.
void TScreenCommands::DisplaySizeOf(const TMyScreen& screen, int& width, int& height) const
{
    const TProjectSettings& settings = FState.Project.Settings();
    width = settings.FPageWidth;
    height = settings.FPageHeight;
    if (width <= 0 || height <= 0) {
        // No size chosen: the size text of the project ("480x272").
        const QStringList parts = settings.SizeCB.Text().split(u'x');
        if (parts.size() == 2) {
            // toInt gives 0 for text that is not a number, so a half-filled "480x" ends up with
            // the default for both sides.
            width = parts[0].trimmed().toInt();
            height = parts[1].trimmed().toInt();
        }
    }
    if (width <= 0 || height <= 0) {
        width = 320;
        height = 240;
    }
    if (screen.Portrait() != 0 && width > height)
        std::swap(width, height);
}

QImage TScreenCommands::RenderScreen(const TMyScreen& screen, int displayWidth, int displayHeight)
{
    TDiagram& d = *screen.Diagram();
    // The layout is brought up to date first, because a screen that is not on display may still
    // have old positions.
    d.UpdateLayout();
    return d.RenderToImage(displayWidth, displayHeight, 1.0);
}

bool TScreenCommands::SaveScreenToBmp(const TMyScreen& screen, const QString& fileName, QString* error) const
{
    int w = 0, h = 0;
    DisplaySizeOf(screen, w, h);
    // Converted to 24-bit colour, so no alpha channel goes into the bitmap.
    const QImage image = RenderScreen(screen, w, h).convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded in memory before the file is touched, so a failed encoding leaves an
    // existing file as it was.
    if (!image.save(&buffer, "BMP")) {
        if (error)
            *error = QStringLiteral("The screen could not be drawn.");
        return false;
    }
    return WriteFileAtomic(fileName, bytes, error);
}

bool TScreenCommands::actSaveScreenToBMPExecute()
{
    if (!FState.CurrentScreen)
        return false;
    // Built only while empty, then kept for later saves. A project file "Clock.prj" leads to
    // "Projects/Clock_Code/Images/" under the program folder.
    if (SaveBMPInitialDir.isEmpty())
        SaveBMPInitialDir = TProgramFolder::File(QStringLiteral("Projects/"))
            + QFileInfo(FState.ProjectFileName).completeBaseName() + QStringLiteral("_Code/Images/");
    QString fileName = Dialogs().GetSaveFileName(QStringLiteral("Save Screen To BMP"), SaveBMPInitialDir,
                                                 QStringLiteral("Bitmap(*.bmp)|*.bmp"));
    if (fileName.isEmpty())
        return false;
    fileName = ForceExtension(fileName, QStringLiteral(".bmp"));
    QString error;
    if (!SaveScreenToBmp(*FState.CurrentScreen, fileName, &error)) {
        dmDialogs().ShowError(QStringLiteral("Cannot save screen"), error, fileName);
        return false;
    }
    // Remembered only after a successful save; absolutePath has no closing slash for an ordinary
    // folder, so one is added.
    FState.PictureDialogFolder = QFileInfo(fileName).absolutePath() + u'/';
    return true;
}
