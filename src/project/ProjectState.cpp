/*
 * Holds the screens of a project and the settings store they work with, and answers questions
 * about names, tags and the current screen. A new screen gets free names, is built with the page
 * size from the settings and is announced, but belongs to the project only once AddScreen takes it
 * over. CurrentScreen is a plain pointer beside the owning list, so whoever removes a screen must
 * also keep that pointer valid. The settings store refers back to this object as its design page
 * host from construction until destruction.
 */
#include "project/ProjectState.h"
#include "platform/LoadCorrections.h"
#include <QHash>
#include <algorithm>

#include "components/ComponentKinds.h"
#include "platform/ProgramFolder.h"
#include "platform/diagram/ColorText.h"
#include "project_settings/ProjectSettings.h"

#include <QSet>

// FSettings refers to the object that FOwnSettings holds, so FOwnSettings must stay declared
// before it in the class.
TProjectState::TProjectState() : FOwnSettings(std::make_unique<TProjectSettings>()), FSettings(*FOwnSettings)
{
    FSettings.SetDesignPageHost(this);
}

// Works on a store owned by the caller, which must outlive this object because the destructor
// still calls it.
TProjectState::TProjectState(TProjectSettings& settings) : FSettings(settings)
{
    FSettings.SetDesignPageHost(this);
}

TGenerationContext& TProjectState::Context() const
{
    return FSettings.Context();
}

TProjectState::~TProjectState()
{
    // A borrowed store lives on after this object, so its pointer back is removed before the
    // screens go.
    FSettings.SetDesignPageHost(nullptr);
    Clear();
}

void TProjectState::BringLayersIntoRange()
{
    for (const auto& s : Screens) {
        TRangeRule rule = *RangeRuleOf(QStringLiteral("CurrentLayer"));
        // The highest layer index depends on the screen: three layers allow up to 2, and a screen
        // without layers still gets 0 rather than -1.
        rule.Max = std::max(0, int(s->Diagram()->Layers.size()) - 1);
        s->CurrentLayer = BringIntoRange(rule, s->CurrentLayer, s->Name);
    }
}

QStringList TProjectState::NameCollisions() const
{
    // What holds a name: a screen, or a component (control) on a screen. Described only when it collides: a
    // large project has thousands of names and, as a rule, no collision.
    struct THolder {
        const TMyScreen* Screen;
        const TDiagramControl* Control;
    };
    auto describe = [](const THolder& h) {
        return h.Control ? QStringLiteral("component \"%1\" on screen \"%2\"").arg(h.Control->Name, h.Screen->Name)
                         : QStringLiteral("screen \"%1\"").arg(h.Screen->Name);
    };
    QStringList lines;
    QHash<QString, THolder> first; // the name in lower case -> what holds it first
    // The first holder stays in the table, so three objects of one name give two lines, both
    // naming that first holder. Empty names do not collide.
    auto add = [&](const QString& name, const THolder& holder) {
        if (name.isEmpty())
            return;
        QString key = name.toLower();
        const auto it = first.constFind(key);
        if (it == first.constEnd())
            first.insert(std::move(key), holder);
        else
            lines << QStringLiteral("%1 and %2 have one name").arg(describe(it.value()), describe(holder));
    };
    QStringList starts;
    qsizetype names = qsizetype(Screens.size());
    // Screens go in before any component, so a clash between the two always names the screen
    // first.
    for (const auto& s : Screens) {
        names += s->Diagram()->ControlCount();
        add(s->Name, {s.get(), nullptr});
        if (s->StartScreen)
            starts << s->Name;
    }
    first.reserve(names);
    for (const auto& s : Screens) {
        const TDiagram& d = *s->Diagram();
        for (int i = 0; i < d.ControlCount(); ++i)
            add(d.Control(i)->Name, {s.get(), d.Control(i)});
    }
    if (starts.size() > 1)
        lines << QStringLiteral("screens \"%1\" are all start screens").arg(starts.join(QStringLiteral("\", \"")));
    return lines;
}

// A null list means all screens of the project, while an empty list finds nothing. Diagram names
// count here too, unlike in NameCollisions.
bool TProjectState::IsNameUsed(const QString& name, const std::vector<TMyScreen*>* screens) const
{
    auto check = [&name](const TMyScreen& screen) {
        if (screen.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        const TDiagram& d = *screen.Diagram();
        if (d.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        for (int i = 0; i < d.ControlCount(); ++i)
            if (d.Control(i)->Name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (screens) {
        for (const TMyScreen* s : *screens)
            if (s && check(*s))
                return true;
        return false;
    }
    for (const auto& s : Screens)
        if (check(*s))
            return true;
    return false;
}

bool TProjectState::IsTagUsed(const TMyScreen* screen, int tag, const TDiagramControl* except) const
{
    // Tags 0 and 255 are never reported as used, so several components may share them.
    if (!screen || tag == 0 || tag == 255)
        return false;
    const TDiagram& d = *screen->Diagram();
    for (int i = 0; i < d.ControlCount(); ++i) {
        const TDiagramControl* c = d.Control(i);
        if (c != except && c->Tag == tag)
            return true;
    }
    return false;
}

TNewObjectNames::TNewObjectNames(const QString& kind)
{
    if (kind == TMyScreen::ClassName())
        FPrefix = QStringLiteral("Screen");
    else if (kind == TDiagram::ClassName())
        FPrefix = QStringLiteral("Diagram");
    else if (kind == QLatin1String("GroupObj"))
        FPrefix = kind;
    else
        FPrefix = kind.mid(4);
}

void TNewObjectNames::Add(const QString& name)
{
    // Most names (the controls') differ from the prefix in their first letter already.
    if (!name.isEmpty() && !FPrefix.isEmpty() && name[0].toCaseFolded() != FPrefix[0].toCaseFolded())
        return;
    // Stored in lower case because Next looks names up that way; both sides must change together.
    if (name.startsWith(FPrefix, Qt::CaseInsensitive))
        FUsed.insert(name.toLower());
}

void TNewObjectNames::Add(const TMyScreen& screen)
{
    Add(screen.Name);
    const TDiagram& d = *screen.Diagram();
    Add(d.Name);
    for (int i = 0; i < d.ControlCount(); ++i)
        Add(d.Control(i)->Name);
}

// The number does not advance past a returned name, so a second call gives the same name until
// that name is passed to Add. With "Screen1" and "screen2" added, counting from 1 gives "Screen3".
QString TNewObjectNames::Next()
{
    for (;; ++FFirstFree) {
        const QString name = FPrefix + QString::number(FFirstFree);
        if (!FUsed.contains(name.toLower()))
            return name;
    }
}

QString TProjectState::NewObjectName(const QString& kind, const std::vector<TMyScreen*>* screens) const
{
    TNewObjectNames names(kind);
    if (screens) {
        for (const TMyScreen* s : *screens)
            if (s)
                names.Add(*s);
    } else {
        for (const auto& s : Screens)
            names.Add(*s);
    }
    return names.Next();
}

// Neither name is reserved: two calls without AddScreen between them produce screens with equal
// names.
std::unique_ptr<TMyScreen> TProjectState::CreateScreen() const
{
    return CreateScreen(NewObjectName(TMyScreen::ClassName()), NewObjectName(TDiagram::ClassName()));
}

std::unique_ptr<TMyScreen> TProjectState::CreateScreen(const QString& name, const QString& diagramName) const
{
    auto screen = CreateUnannouncedScreen(name, diagramName);
    AnnounceScreen(*screen);
    return screen;
}

void TProjectState::AnnounceScreen(TMyScreen& screen) const
{
    if (OnScreenCreated)
        OnScreenCreated(screen);
}

std::unique_ptr<TMyScreen> TProjectState::CreateUnannouncedScreen(const QString& name,
                                                                  const QString& diagramName) const
{
    TScreenCreation creation;
    creation.Name = name;
    creation.DiagramName = diagramName;
    creation.DisplayWidth = FSettings.FPageWidth;
    creation.DisplayHeight = FSettings.FPageHeight;
    TProjectSettings* settings = &FSettings;
    const TProjectState* self = this;
    // The lambdas capture plain pointers, so they may run only while this project and its store
    // exist. The controller kind is read when a component is created, not when the screen is.
    creation.Factory = [settings, self](const QString& className) {
        TFactoryContext context;
        const int kind = settings->ControllerKind();
        context.IsEveProject = kind >= DisplayCtl::_ctFT800 && kind <= DisplayCtl::_ctFT811;
        context.HasCurrentScreen = self->CurrentScreen != nullptr;
        context.ProgramFolder = TProgramFolder::Path();
        // Reads the kind afresh at each call, whereas IsEveProject keeps the value from the
        // component's creation.
        context.IsEveProjectNow = [settings] {
            const int k = settings->ControllerKind();
            return k >= DisplayCtl::_ctFT800 && k <= DisplayCtl::_ctFT811;
        };
        return CreateComponent(className, context);
    };
    return std::make_unique<TMyScreen>(creation);
}

TMyScreen* TProjectState::AddScreen(std::unique_ptr<TMyScreen> screen)
{
    Screens.push_back(std::move(screen));
    return Screens.back().get();
}

int TProjectState::IndexOf(const TMyScreen* screen) const
{
    for (size_t i = 0; i < Screens.size(); ++i)
        if (Screens[i].get() == screen)
            return static_cast<int>(i);
    return -1;
}

// Compares case-sensitively, so "main" does not find "Main" although IsNameUsed treats them as one
// name.
TMyScreen* TProjectState::FindScreen(const QString& name) const
{
    for (const auto& s : Screens)
        if (s->Name == name)
            return s.get();
    return nullptr;
}

void TProjectState::SetCurrentScreen(TMyScreen* screen)
{
    CurrentScreen = screen;
}

// A null screen counts as success and changes nothing.
bool TProjectState::InitScreen(const QString& name, int layer, bool start, bool isStatic, const QString& colorText,
                               int orientation, TMyScreen* screen)
{
    if (!screen)
        return true;
    bool ok = false;
    // The colour is converted before anything is assigned, so a text that fails leaves the screen
    // and the current screen as they were.
    const TColor color = TextToColor(colorText, &ok);
    if (!ok)
        return false;
    screen->Name = name;
    screen->StartScreen = start;
    screen->Static = isStatic;
    screen->SetColor(color);
    // Stored unchecked; BringLayersIntoRange is what holds it against the screen's layers.
    screen->CurrentLayer = layer;
    screen->SetPortrait(orientation);
    SetCurrentScreen(screen);
    return true;
}

void TProjectState::Clear()
{
    // Reset first, so that CurrentDesignPage returns null instead of a dangling page while the
    // screens are destroyed.
    CurrentScreen = nullptr;
    Screens.clear();
}

IDesignPage* TProjectState::CurrentDesignPage()
{
    return CurrentScreen ? &CurrentScreen->DesignPage() : nullptr;
}
