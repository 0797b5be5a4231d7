/*
 * Answers the inspector pages from the main state and carries out what they start: choosing a
 * colour, loading a picture, counting a routine's uses, filling the status panels. The constructor
 * hands the pages callbacks into this object, and the pages' further questions come in through the
 * IInspectorHost overrides. The current screen, the project settings and the Modified flag are
 * read from FState at each call, so no screen pointer is kept here between calls. Loading a
 * picture checks and decodes the file first, then changes the selected components, then rebuilds
 * the inspector. The function hooks may be unset, and each is tested before it is called.
 */
#include "app/MainInspector.h"

#include "app/MainState.h"
#include "platform/AtomicFile.h"
#include "project/ProjectNames.h"
#include "project_settings/ProjectSettings.h"
#include "platform/Settings.h"
#include "components/KvInterfaces.h"
#include "emit/PictureCode.h"
#include "emit/PictureComponents.h"
#include "platform/Dialogs.h"
#include "platform/picture/Picture.h"
#include "project/MyScreen.h"
#include "emit/Resource.h"
#include "platform/Shell.h"
#include "platform/diagram/ColorText.h"
#include "platform/diagram/Diagram.h"
#include "components/DgrComponent.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>

// The callbacks capture this and are stored in the object's own members, so the object has to stay
// at one address for its whole life, and the state passed in must outlive it.
TMainInspector::TMainInspector(TMainState& state) : FState(state)
{
    Object.PictureButtonClick = [this](TInspectorItem&) { actLoadImageExecute(); };
    Object.ColorButtonClick = [this](TInspectorItem& item) { InspectorColorButtonClick(item); };
    // The list of raw pointers is built anew for each question; the state keeps ownership, so a
    // caller must not hold the pointers past a change of the screens.
    ScreenPage.Screens = [this] {
        std::vector<TMyScreen*> screens;
        for (const auto& s : FState.Screens)
            screens.push_back(s.get());
        return screens;
    };
    ScreenPage.ControllerKind = [this] { return int(FState.Project.Settings().ControllerKind()); };
    // The editor is asked for at each call, so UserCodeLines can be set after construction; until
    // then the in-memory lines stand in.
    EventPages.UserCode = [this]() -> IUserCodeLines* {
        return UserCodeLines ? UserCodeLines() : &PlaceholderUserCode;
    };
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // names added by the events pages would not reach the state.
    EventPages.HandlerNames = [this]() -> QStringList& { return FState.EventHandlerNames; };
    EventPages.HandlerUseCount = [this](const QString& name) { return HandlerUseCount(name); };
    EventPages.Bind(Object);
    ScreenPage.ApplyDisplaySize = [this] {
        TProjectSettings& settings = FState.Project.Settings();
        settings.SetDisplaySize(settings.SizeCB.Text(), false);
    };
}

namespace {
// Climbs to the topmost parent and compares its address with the grid's root, so an item nested at
// any depth still counts for its page.
bool BelongsTo(const TInspectorItem& item, const TInspectorGrid& grid)
{
    const TInspectorItem* top = &item;
    while (top->Parent())
        top = top->Parent();
    return top == &grid.Root();
}

// The scale factor an EVE image was made with (1): a new picture takes its own size times it.
double MadeScale(TDiagramControl* c, QAnyStringView factor)
{
    // A control that is no TDgrComponent, lacks the property or holds 0 or less gets 1.0, so a
    // picture is never scaled to nothing. A factor of 2.5 is returned as it is.
    auto* component = dynamic_cast<TDgrComponent*>(c);
    const double value = component && component->HasProp(factor) ? component->FloatProp(factor) : 0;
    return value > 0 ? value : 1.0;
}
} // namespace

// The page the item sits on decides two things: whether the layer lock applies, which it does for
// the object page only, and which grid confirms the new text.
void TMainInspector::InspectorColorButtonClick(TInspectorItem& item)
{
    TMyScreen* screen = FState.CurrentScreen;
    if (!screen || screen->CurrentLayer < 0 || !ChooseColor)
        return;
    TDiagram& d = *screen->Diagram();
    const bool objectPage = BelongsTo(item, Form.ObjInspector);
    if (objectPage) {
        const int layer = screen->CurrentLayer;
        // The index is compared with the layer count before the layer is read; an index past the
        // end is refused just like a locked layer.
        if (layer >= d.Layers.size() || !d.Layers[layer].Editable) {
            ShowMessageBox(QStringLiteral("Warning"),
                           QStringLiteral("You can not change color on locked layer. Unlock it first to edit color."),
                           TTaskIcon::Warning);
            return;
        }
    }
    // A result of -1 is taken as no colour, and the dialog then starts from black.
    const int32_t start = TInspectorForm::ColorFromIdent(item.Value());
    TColor colour = start == -1 ? clBlack : static_cast<TColor>(start);
    if (!ChooseColor(colour))
        return;
    const QString text = ColorToText(colour);
    TInspectorGrid& grid = objectPage ? Form.ObjInspector : Form.ScreenInspector;
    grid.ConfirmEntry(item, text);
    if (objectPage && item.Caption() == QLatin1String("Thumb Color")) {
        for (int i = 0; i < d.SelectedCount(); ++i) {
            TDiagramControl* c = d.Selected(i);
            if (c->LayerNumber < 0 || c->LayerNumber >= d.Layers.size() || !d.Layers[c->LayerNumber].Editable)
                break;
            auto* bag = dynamic_cast<TKvPropertyBag*>(c);
            // The value is written only where it differs, so choosing the colour a slider already
            // has does not mark the project as modified here.
            if (bag && c->ClassName() == QLatin1String("TDgrEveSlider") && bag->ColorProp(QStringLiteral("ThumbColor")) != colour) {
                bag->SetColorProp(QStringLiteral("ThumbColor"), colour);
                FState.Modified = true;
            }
        }
        screen->DesignPage().Refresh();
    }
}

// Counts events, not components: a screen naming the routine in OnUp plus one button naming it in
// OnClick and OnPress gives 3. An empty name would match each unassigned event, so callers should
// pass a real one.
int TMainInspector::HandlerUseCount(const QString& name) const
{
    int count = 0;
    for (const auto& screen : FState.Screens) {
        for (const QString& h : {screen->OnUp, screen->OnDown, screen->OnPress, screen->OnTagChange})
            count += h == name;
        const TDiagram& d = *screen->Diagram();
        for (int i = 0; i < d.ControlCount(); ++i)
            if (auto* e = Kv<IKvEvents>(d.Control(i)))
                for (const QString& h : {e->GetOnUp(), e->GetOnDown(), e->GetOnClick(), e->GetOnPress()})
                    count += h == name;
    }
    return count;
}

void TMainInspector::actExternMemoryExecute()
{
    TProjectSettings& settings = FState.Project.Settings();
    // The choice is set before the window opens, so the window shows it already selected; it is
    // set even when no window hook exists.
    settings.Field(QStringLiteral("BinaryRB")).SetChecked(true);
    if (ShowProjectSettingsOnResources)
        ShowProjectSettingsOnResources();
}

bool TMainInspector::actExternMemoryUpdate() const
{
    return !FState.ProjectFileName.isEmpty();
}

void TMainInspector::actStatusBarUpdate()
{
    if (CheckUserCodeFileChanged)
        CheckUserCodeFileChanged();
}

TMainInspector::~TMainInspector() = default;

TMyScreen* TMainInspector::CurrentScreen()
{
    return FState.CurrentScreen;
}

bool TMainInspector::IsFT800Project()
{
    return FState.IsFT800Project();
}

// Returns a reference to the flag in the main state, so assigning through it changes the flag for
// every reader of the state.
bool& TMainInspector::InspectorUpdating()
{
    return FState.InspectorUpdating;
}

void TMainInspector::SetModified()
{
    FState.Modified = true;
}

QStringList TMainInspector::EventHandlerNames()
{
    return FState.EventHandlerNames;
}

bool TMainInspector::ResourceCollectionOpen()
{
    return FState.ResourceCollectionOpen;
}

TInspectorFontSettings TMainInspector::FontSettings()
{
    return ProgramDefaultFonts();
}

int TMainInspector::PageWidth()
{
    return FState.Project.Settings().FPageWidth;
}

int TMainInspector::PageHeight()
{
    return FState.Project.Settings().FPageHeight;
}

int TMainInspector::ProjectLanguage()
{
    return FState.Project.Settings().FLanguage;
}

bool TMainInspector::IsNameUsed(const QString& name)
{
    return FState.Project.IsNameUsed(name);
}

bool TMainInspector::IsTagUsed(int tag, const TDiagramControl* except)
{
    return FState.Project.IsTagUsed(FState.CurrentScreen, tag, except);
}

void TMainInspector::ComponentRenamed(const QString& oldName, const QString& newName)
{
    if (OnComponentRenamed)
        OnComponentRenamed(oldName, newName);
}

QStringList TMainInspector::InstalledFonts()
{
    // A set FontFamilies replaces the system list entirely; the two are not merged.
    if (FontFamilies)
        return FontFamilies();
    return QFontDatabase::families();
}

// The caller supplies panels 0 to 2, panel 3 is counted here and panel 4 is emptied. Listeners are
// told last, when all five hold their new text.
void TMainInspector::UpdateStatusBar(const QString& text0, const QString& text1, const QString& text2)
{
    StatusPanels[0] = text0;
    StatusPanels[1] = text1;
    StatusPanels[2] = text2;
    StatusPanels[3].clear();
    // Without a current screen panel 3 stays empty instead of showing a count of 0.
    if (TMyScreen* screen = FState.CurrentScreen) {
        const TDiagram& d = *screen->Diagram();
        // Member names are collected in a pass of their own because a group may stand before or
        // after its members in the control list. With one group naming two controls and two loose
        // controls beside it, the second pass counts 2: neither the group nor its members. Members
        // are matched by name, so the count relies on names being unique on the screen.
        QSet<QString> members;
        for (int i = 0; i < d.ControlCount(); ++i)
            if (d.Control(i)->IsGroup()) // only groups are groups: no cast to look, on every status update
                for (const QString& name : static_cast<const TGroupBlock*>(d.Control(i))->Members)
                    members.insert(name);
        int count = 0;
        for (int i = 0; i < d.ControlCount(); ++i)
            if (!d.Control(i)->IsGroup() && !members.contains(d.Control(i)->Name))
                ++count;
        StatusPanels[3] = QStringLiteral("Total objects on screen: ") + QString::number(count);
    }
    StatusPanels[4].clear();
    if (OnStatusChanged)
        OnStatusChanged();
}

QString TMainInspector::ResourceFilePath(const QString& outputFolder, const QString& projectFileName)
{
    QString name = QFileInfo(projectFileName).fileName();
    // Cuts at the first dot, not the last: "Clock.v2.ext" becomes "Clock" and then
    // "Clock_resources" before the file name rule is applied.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    // The folder is joined without a separator, so outputFolder must already end with one.
    return TResource::ResourceFileName(outputFolder + name + QStringLiteral("_resources"));
}

bool TMainInspector::LocateResourceBtnClick(IShellService& shell, const QString& outputFolder)
{
    return shell.RevealFile(ResourceFilePath(outputFolder, FState.ProjectFileName));
}

void TMainInspector::Inform(const QString& text, bool error)
{
    ShowMessageBox(TMainState::ProductName(), text, error ? TTaskIcon::Error : TTaskIcon::Information);
}

// Only the first selected control decides whether the command is enabled; the load itself then
// passes over selected controls that cannot take a picture.
bool TMainInspector::actLoadImageUpdate()
{
    TMyScreen* screen = FState.CurrentScreen;
    return screen && screen->Diagram()->SelectedCount() > 0 && Kv<IKvPicture>(screen->Diagram()->Selected(0));
}

void TMainInspector::actLoadImageExecute()
{
    const QString filter = FState.IsFT800Project()
                               ? QStringLiteral("Image files (*.bmp)|*.bmp;")
                               : QStringLiteral("Image files (*.bmp, *.jpg, *.jpeg)|*.bmp;*.jpg;*.jpeg");
    const QString file = Dialogs().GetOpenFileName(QStringLiteral("Load Image from File"), PictureDialogFolder, filter);
    if (file.isEmpty())
        return;
    // Remembered before the load, so the next dialog opens in this folder even if the picture is
    // refused.
    PictureDialogFolder = QFileInfo(file).absolutePath();
    LoadImageFromFile(file);
}

bool TMainInspector::LoadImageFromFile(const QString& fileName)
{
    TMyScreen* screen = FState.CurrentScreen;
    if (!screen)
        return false;
    int width = 0, height = 0;
    // Something that exists but is no regular file, such as a folder, is refused before any
    // attempt to read it; a missing file passes here and is left to the checks below.
    if (QFileInfo::exists(fileName) && !IsRegularFile(fileName)) {
        Inform(QStringLiteral("The picture \"%1\" could not be read: %2").arg(fileName, NotRegularFileText()), true);
        return false;
    }
    // Also yields the width and height that later become the components' bounds.
    if (!CheckPictureFile(fileName, width, height)) {
        Inform(QStringLiteral("Supported image formats are: *.bmp; *.jpeg; *.jpg and *.gif"));
        return false;
    }
    if (!ValidateName(fileName, TNameKind::Picture))
        return false;
    // The file's extension decides, in either letter case, not its content; the result selects the
    // depth limit and the way the size is applied.
    const bool bitmap = QFileInfo(fileName).suffix().compare(QLatin1String("BMP"), Qt::CaseInsensitive) == 0;
    if (!bitmap && FState.IsFT800Project()) {
        Inform(QStringLiteral("Supported image format for FT800 is *.bmp"));
        return false;
    }
    // Read and decode the file before any component is touched.
    const TPicture picture = TPicture::FromFile(fileName);
    if (picture.IsNull()) {
        Inform(QStringLiteral("The picture \"%1\" could not be read: %2").arg(fileName, picture.Error()), true);
        return false;
    }
    // A depth of exactly 16 passes, 24 is refused.
    if (bitmap && picture.Depth() > 16) {
        Inform(QStringLiteral("Bitmaps with color depths greater then 16bit are not supported.\n\r"
                              "Please choose bitmap with 16bit color depth or less."));
        return false;
    }
    const QString name = QFileInfo(fileName).fileName();
    TDiagram& d = *screen->Diagram();
    TDiagramControl* last = nullptr;
    for (int i = 0; i < d.SelectedCount(); ++i) {
        TDiagramControl* c = d.Selected(i);
        IKvBounds* bounds = nullptr;
        IKvPicture* pic = nullptr;
        IKvTransform* transform = nullptr;
        // Controls without the needed interfaces are skipped. The transform can still be null for
        // one that passes, hence the test before it is used.
        if (!GetPictureInterfaces(c, bounds, pic, transform))
            continue;
        // A failure ends the loop, but components handled before it keep the new picture and the
        // steps after the loop still run for them.
        if (!pic->LoadPictureFromFile(fileName)) {
            Inform(QStringLiteral("The picture \"%1\" could not be loaded.").arg(fileName), true);
            break;
        }
        pic->SetPicturePath(fileName);
        pic->SetPictureName(name);
        if (bitmap) {
            pic->SetOriginalWidth(picture.Width());
            pic->SetOriginalHeight(picture.Height());
            // Here the size is governed by the scale factors, so the bounds are left alone;
            // without a transform, or in another project family, the bounds take the picture's own
            // size.
            if (FState.IsFT800Project() && transform) {
                transform->SetScaleX(MadeScale(c, "ScaleFactorX"));
                transform->SetScaleY(MadeScale(c, "ScaleFactorY"));
            } else {
                bounds->SetWidth(width);
                bounds->SetHeight(height);
            }
        } else {
            // Reached only outside FT800 projects, since those were refused above for anything but
            // a bitmap.
            pic->SetRatio(1);
            bounds->SetWidth(width);
            bounds->SetHeight(height);
        }
        FState.Modified = true;
        last = c;
    }
    if (!last)
        return false;
    // The row shows one name for the whole selection, and it is set only when the last component
    // loaded also has a blend colour.
    if (TInspectorItem* item = Form.ObjInspector.FindItem(QStringLiteral("Picture Name")); item && Kv<IKvBlendColor>(last))
        item->SetValue(name);
    Object.RebuildInspector();
    return true;
}

// Empties the object and events pages only; the screen page keeps its rows.
void TSurfaceInspectorHook::ClearInspectors()
{
    FForm.ObjInspector.Clear();
    FForm.EventsInspector.Clear();
}

// Looks at the object page alone, so rows on the events page do not count.
bool TSurfaceInspectorHook::HasItems() const
{
    return !FForm.ObjInspector.Items().empty();
}

void TSurfaceInspectorHook::SetRowText(const QString& caption, const QString& text)
{
    if (TInspectorItem* item = FForm.ObjInspector.FindItem(caption)) {
        // The text is recorded as the row's last accepted value as well as shown, which keeps the
        // two in step. A caption with no row is ignored.
        FForm.SetLastAccepted(*item, text);
        item->SetValue(text);
    }
}

// Reads the program settings at every call, so a changed default takes effect for the next caller
// without any refresh.
TDefaultFonts ProgramDefaultFonts()
{
    const TLMDKSettings& s = ProgramSettings();
    TDefaultFonts f;
    f.SystemFontName = s.GetSystemFontName();
    f.SystemFontSize = s.GetSystemFontSize();
    f.SystemFontColor = static_cast<TColor>(s.GetSystemFontColor());
    f.SystemFontStartChar = s.GetSystemFontStartChar();
    f.SystemFontEndChar = s.GetSystemFontEndChar();
    f.FontName = s.GetFontName();
    f.FontSize = s.GetFontSize();
    f.FontColor = static_cast<TColor>(s.GetFontColor());
    f.FontStyle = s.GetFontStyle();
    f.FontStartChar = s.GetFontStartChar();
    f.FontEndChar = s.GetFontEndChar();
    return f;
}
