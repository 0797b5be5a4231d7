#pragma once
// What a code generator reads of the project, taken once before it starts: the screens in project order with
// their controls in control order, each control with its kind, its name and its Order among the screen's
// generated objects, and the user's event handler names. Names that become identifiers of the generated code
// are checked here, so no generator ever writes a name from the project file unchecked. The values of a
// control (position, colours, texts) are read through its Kv interfaces; the snapshot keeps the control for
// that and never changes it.
#include "emit/EmitEnv.h"
#include "emit/ObjectKindSet.h"
#include "platform/diagram/DiagramTypes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class IResourceCollection;
class TDiagram;
class TDiagramControl;
class TMyImageList;
class TMyScreen;

// A generation stops with this error; its text names the file, screen or component concerned.
class TGenerationError : public std::runtime_error {
public:
    explicit TGenerationError(const QString& message)
        : std::runtime_error(message.toLocal8Bit().toStdString()), Message(message) {}
    QString Message;
};

// The language of a generation: the project's stored language. A stored number that names none of the three
// stops the generation with this error, naming the compiler that should have given it.
TLanguage GenerationLanguage(const TProjectSettings& settings);

struct TControlSnapshot {
    TDiagramControl* Control = nullptr; // read only
    QString ClassName;
    QString Name;
    int Kind = 0;          // the object kind (0 for group blocks and plain controls)
    bool Group = false;    // a group block
    bool Generated = false; // the generator writes an object for it
    int Order = -1;        // the index among the screen's generated objects; -1 when not generated
};

struct TScreenSnapshot {
    QString Name;
    bool Static = false;
    bool StartScreen = false;
    TColor Color = 0;
    int Portrait = 0;
    const TDiagram* Diagram = nullptr;
    TMyScreen* Screen = nullptr;            // the screen itself: read, written back only after a commit
    std::vector<TControlSnapshot> Controls; // control order
    int ObjectsCount = 0;                   // the generated objects
};

struct TProjectSnapshot {
    std::vector<TScreenSnapshot> Screens;   // project order
    QStringList EventHandlerNames;          // as the events-code file lists them
    QStringList SkippedControls;            // "Screen.Name (class)" of controls of kinds not generated
    const TDiagram* Collection = nullptr;   // the resource collection's diagram; null when it has no items
    // The lines of the events-code file as the user last edited them (empty: read the file).
    std::function<QStringList()> UserCodeLines;

    // The position of a screen by its exact name; -1 when none.
    int IndexOfScreen(const QString& name) const;
};

// The resource collection's diagram for a generation, read from its file when it is not yet; null without
// items. Throws TGenerationError when the collection's file cannot be read (its items would be left out).
const TDiagram* CollectionOfGeneration(IResourceCollection* resources);

// Which kinds a generator writes (the classic one: 1..18 and 21..23).
using TGeneratedKind = std::function<bool(int kind)>;

// Most objects one screen can hold: Order is a byte in the generated code.
constexpr int MaxScreenObjects = 255;

// Takes the snapshot of the screens. Throws TGenerationError naming the first screen, component or handler
// whose name is not an identifier, and the first screen with more than MaxScreenObjects generated objects.
TProjectSnapshot TakeProjectSnapshot(const std::vector<std::unique_ptr<TMyScreen>>& screens,
                                     const QStringList& eventHandlerNames, const TGeneratedKind& generated);

// The snapshot with every handler the design names (the generated components' and, with screenHandlers, the
// screens') added after the listed names when the list lacks it (by its exact name in C, else without regard to
// case): the generated code refers to each of them, so each is declared and gets a routine.
TProjectSnapshot WithDesignHandlerNames(const TProjectSnapshot& snapshot, TLanguage language, bool screenHandlers);

// The used-kind sets and the constant and variable flags of the generated controls.
void FillUsedObjectsTypes(const TProjectSnapshot& snapshot, TEmitGeneration& gen);

// The generation's date (short format of the system) and time (long format).
void StampGenerationTime(TGenerationContext& context, const QDateTime& now);

// Adds every picture of the screens (when image kinds are used) and then of the resource collection.
void CollectProjectImages(const TProjectSnapshot& snapshot, const TEmitGeneration& gen, TMyImageList* images);

// The event handler names a control refers to (Up, Down, Click, Press; empty entries left out).
QStringList ControlHandlerNames(TDiagramControl* control);
