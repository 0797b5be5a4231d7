/*
 * Copies the screens and their components into a snapshot, checking names on the way, and derives
 * from it the handlers, object kinds and images a generation uses. TakeProjectSnapshot comes
 * first. FillUsedObjectsTypes has to run before CollectProjectImages, which reads the set of used
 * kinds it fills. The snapshot still points to the project's screens, diagrams and controls, so
 * these must outlive it. Input that cannot be generated is refused with TGenerationError.
 */
#include "emit/ProjectSnapshot.h"

#include "emit/ComponentKindsOfObjects.h"
#include "emit/ImageList.h"
#include "emit/ResourceCollection.h"

#include "components/ComponentKinds.h"
#include "components/KvInterfaces.h"
#include "project/MyScreen.h"
#include "platform/Identifiers.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramControl.h"

#include <QLocale>
#include <QSet>

// The comparison is case-sensitive, and the first of several equal names wins.
int TProjectSnapshot::IndexOfScreen(const QString& name) const
{
    for (size_t i = 0; i < Screens.size(); ++i)
        if (Screens[i].Name == name)
            return int(i);
    return -1;
}

// Unset events are left out, but a routine that serves two events is listed twice;
// WithDesignHandlerNames removes such repeats.
QStringList ControlHandlerNames(TDiagramControl* control)
{
    QStringList names;
    if (IKvEvents* e = Kv<IKvEvents>(control)) {
        for (const QString& n : {e->GetOnUp(), e->GetOnDown(), e->GetOnClick(), e->GetOnPress()})
            if (!n.isEmpty())
                names << n;
    }
    return names;
}

// A language number without a known language stops the generation; there is no default to fall
// back on.
TLanguage GenerationLanguage(const TProjectSettings& settings)
{
    if (const std::optional<TLanguage> language = LanguageOfNumber(settings.FLanguage))
        return *language;
    throw TGenerationError(QStringLiteral("The compiler \"%1\" gives no target language; choose a compiler in the "
                                          "project settings.")
                               .arg(settings.CompilerCB.Text()));
}

// Extends a copy and leaves the given snapshot as it is. Names already listed keep their place and
// spelling, and new ones follow in screen and control order. "Button1Click" and "button1click" are
// two handlers in C, but one in Pascal and Basic, where the first spelling stays.
TProjectSnapshot WithDesignHandlerNames(const TProjectSnapshot& snapshot, TLanguage language, bool screenHandlers)
{
    TProjectSnapshot named = snapshot;
    // Names are told apart as the language tells identifiers apart; a set keeps this linear in the handlers.
    const bool caseSensitive = language == TLanguage::C;
    const auto key = [caseSensitive](const QString& name) { return caseSensitive ? name : name.toCaseFolded(); };
    QSet<QString> listed;
    for (const QString& name : named.EventHandlerNames)
        listed.insert(key(name));
    auto add = [&](const QString& name) {
        if (!name.isEmpty() && !listed.contains(key(name))) {
            listed.insert(key(name));
            named.EventHandlerNames << name;
        }
    };
    for (const TScreenSnapshot& s : snapshot.Screens) {
        for (const TControlSnapshot& c : s.Controls)
            if (c.Generated)
                for (const QString& name : ControlHandlerNames(c.Control))
                    add(name);
        if (screenHandlers && s.Screen)
            for (const QString& name : {s.Screen->OnUp, s.Screen->OnDown, s.Screen->OnTagChange, s.Screen->OnPress})
                add(name);
    }
    return named;
}

// The first invalid name or overfull screen throws, so a caller never receives a partly filled
// snapshot.
TProjectSnapshot TakeProjectSnapshot(const std::vector<std::unique_ptr<TMyScreen>>& screens,
                                     const QStringList& eventHandlerNames, const TGeneratedKind& generated)
{
    TProjectSnapshot snapshot;
    for (const QString& handler : eventHandlerNames)
        if (!IsIdentifier(handler))
            throw TGenerationError(
                QStringLiteral("The event handler name \"%1\" is not a valid identifier.").arg(handler));
    snapshot.EventHandlerNames = eventHandlerNames;
    for (const auto& screen : screens) {
        if (!IsIdentifier(screen->Name))
            throw TGenerationError(QStringLiteral("The screen name \"%1\" is not a valid identifier.").arg(screen->Name));
        TScreenSnapshot s;
        s.Name = screen->Name;
        s.Static = screen->Static;
        s.StartScreen = screen->StartScreen;
        s.Color = screen->Color;
        s.Portrait = screen->Portrait();
        s.Diagram = screen->Diagram();
        s.Screen = screen.get();
        const TDiagram* diagram = screen->Diagram();
        // A screen without a diagram is kept, with no controls.
        const int count = diagram ? diagram->ControlCount() : 0;
        for (int i = 0; i < count; ++i) {
            TControlSnapshot c;
            c.Control = diagram->Control(i);
            if (!c.Control)
                continue;
            c.ClassName = c.Control->ClassName();
            c.Name = c.Control->Name;
            c.Group = c.ClassName == QLatin1String("TGroupBlock");
            // A group gets kind 0, so it is neither generated nor reported as skipped, but it
            // still has its entry in Controls.
            c.Kind = c.Group ? 0 : ObjectKindOf(c.Control);
            // Without a predicate nothing is generated, and each control of a known kind ends up
            // in SkippedControls.
            c.Generated = c.Kind != 0 && generated && generated(c.Kind);
            // Names are checked only for controls that are generated; an invalid name on a skipped
            // one does not stop the generation.
            if (c.Generated) {
                if (!IsIdentifier(c.Name))
                    throw TGenerationError(QStringLiteral("The component name \"%1\" on screen \"%2\" is not a valid identifier.")
                                               .arg(c.Name, s.Name));
                for (const QString& handler : ControlHandlerNames(c.Control))
                    if (!IsIdentifier(handler))
                        throw TGenerationError(
                            QStringLiteral("The event handler \"%1\" of component \"%2\" is not a valid identifier.")
                                .arg(handler, c.Name));
                // Order counts generated controls only, from 0: with a group between two generated
                // buttons, the buttons get 0 and 1.
                c.Order = s.ObjectsCount++;
            } else if (!c.Group && c.Kind != 0) {
                snapshot.SkippedControls << QStringLiteral("%1.%2 (%3)").arg(s.Name, c.Name, c.ClassName);
            }
            s.Controls.push_back(c);
        }
        // Only generated objects count towards the limit, and exactly MaxScreenObjects still
        // passes.
        if (s.ObjectsCount > MaxScreenObjects)
            throw TGenerationError(QStringLiteral("The screen \"%1\" holds %2 objects; at most %3 can be generated.")
                                       .arg(s.Name)
                                       .arg(s.ObjectsCount)
                                       .arg(MaxScreenObjects));
        snapshot.Screens.push_back(std::move(s));
    }
    return snapshot;
}

void FillUsedObjectsTypes(const TProjectSnapshot& snapshot, TEmitGeneration& gen)
{
    // Everything is reset first, so results of an earlier generation cannot linger in gen.
    gen.UsedObjectsTypes = {};
    gen.UsedObjectsTypesDynamic = {};
    gen.UsedObjectsTypesStatic = {};
    gen.ConstantObjectsUsed = false;
    gen.VariableObjectsUsed = false;
    gen.HasStaticScreens = false;
    for (const TScreenSnapshot& s : snapshot.Screens) {
        gen.HasStaticScreens = gen.HasStaticScreens || s.Static;
        for (const TControlSnapshot& c : s.Controls) {
            if (!c.Generated)
                continue;
            const TComponentKind* row = KindComponentClass(c.Kind);
            const bool hasConstant = row && row->ConstObjectKind != 0;
            // An object is constant only if it is static and its kind also has a constant form; a
            // static object of another kind counts as variable. Both flags can end up true.
            if (hasConstant && IsStaticObject(c.Control))
                gen.ConstantObjectsUsed = true;
            else
                gen.VariableObjectsUsed = true;
            // A kind used on both static and dynamic screens is entered in both of the narrower
            // sets as well as in this one.
            gen.UsedObjectsTypes.Include(c.Kind);
            (s.Static ? gen.UsedObjectsTypesStatic : gen.UsedObjectsTypesDynamic).Include(c.Kind);
        }
    }
}

// Date and time texts come from the same moment, so they cannot disagree around midnight. Their
// layout follows the system locale and differs between machines.
void StampGenerationTime(TGenerationContext& context, const QDateTime& now)
{
    const QLocale locale = QLocale::system();
    context.GenerationDateTime = now;
    context.GenerationDate = locale.toString(now.date(), QLocale::ShortFormat);
    context.GenerationTime = locale.toString(now.time(), QLocale::LongFormat);
}

namespace {

// Walks the diagram itself, not the snapshot's controls, so images that are not generated are
// passed on too. A null diagram adds nothing.
void AddPictures(const TDiagram* diagram, bool screenSavers, TMyImageList* images)
{
    const int count = diagram ? diagram->ControlCount() : 0;
    for (int i = 0; i < count; ++i) {
        TDiagramControl* control = diagram->Control(i);
        if (!control)
            continue;
        const QString cls = control->ClassName();
        if (cls != QLatin1String("TDgrImage") && !(screenSavers && cls == QLatin1String("TDgrEveScreenSaver")))
            continue;
        if (IKvPicture* p = Kv<IKvPicture>(control))
            images->AddImage(p->GetPicturePath(), control);
    }
}

} // namespace

void CollectProjectImages(const TProjectSnapshot& snapshot, const TEmitGeneration& gen, TMyImageList* images)
{
    if (!images)
        return;
    // The screens are searched only if at least one of these kinds was used. The resource
    // collection below does not depend on that, and its screen savers are not considered.
    if (gen.UsedObjectsTypes.ContainsAny({7, 8, 35}))
        for (const TScreenSnapshot& s : snapshot.Screens)
            AddPictures(s.Diagram, true, images);
    if (snapshot.Collection)
        AddPictures(snapshot.Collection, false, images);
}

const TDiagram* CollectionOfGeneration(IResourceCollection* resources)
{
    if (!resources || !resources->CollectionHasItems())
        return nullptr;
    const TDiagram* diagram = resources->CollectionDiagram();
    // The error is read after the diagram was requested, so a load that fails during that request
    // is noticed too. Without items the function returns earlier, and no load error is raised.
    if (!resources->LoadError().isEmpty())
        throw TGenerationError(resources->LoadError());
    return diagram;
}
