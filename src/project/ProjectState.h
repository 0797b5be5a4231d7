#pragma once
// The open project's state that the main window holds: the screens in project order, the current screen, the
// project file's name, the display size text, the external-resources flag and the event handler names. The
// project file reader fills it and the writer reads it; the main window keeps one and shows it.
#include "project/MyScreen.h"
#include "project_settings/DesignPage.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TProjectSettings;
struct TGenerationContext;

// The names for new objects of one kind made one after another (the screens of a file as it is read): the
// names in use are gathered once from the screens added, so that Next gives what TProjectState::NewObjectName
// would give over those screens without scanning every control again.
class TNewObjectNames {
public:
    explicit TNewObjectNames(const QString& kind);
    // The names of the screen, of its diagram and of its controls are in use from now on.
    void Add(const TMyScreen& screen);
    // One name is in use from now on.
    void Add(const QString& name);
    // The prefix of the kind followed by the first number from 1 whose name is not in use (not reserved).
    QString Next();

private:
    QString FPrefix;
    QSet<QString> FUsed; // lower case, only those beginning with the prefix
    int FFirstFree = 1;  // every number below is in use (names are only ever added)
};

class TProjectState : public IDesignPageHost {
public:
    // A project with a settings store of its own (the open project, a temporary one beside it).
    TProjectState();
    // A project over a store that outlives it. The settings store gives the display size of new screens, the
    // controller family of new components, and sizes the current screen's page through this state.
    explicit TProjectState(TProjectSettings& settings);
    ~TProjectState() override;
    TProjectState(const TProjectState&) = delete;
    TProjectState& operator=(const TProjectState&) = delete;

    std::vector<std::unique_ptr<TMyScreen>> Screens;
    TMyScreen* CurrentScreen = nullptr;
    QString ProjectFileName;
    QString ProjectDimensions;
    bool ExternalResources = false;
    // The settings section's lines and blocks the store does not hold (unknown keys, another layout's blocks),
    // kept as read and written back: one line, or a block with its markers.
    QList<QStringList> KeptSettings;
    QStringList EventHandlerNames;
    bool Modified = false;
    bool LoadingProject = false;
    // Set by the reader when it met a corrupted file of the older layout; the command that read it reports it.
    bool LoadCorrupted = false;

    TProjectSettings& Settings() const { return FSettings; }
    // The project's generation values (held by its settings store).
    TGenerationContext& Context() const;

    // True when the project's board is the one whose screens are always portrait (set by the code-emission
    // helpers; false while unset).
    std::function<bool()> BoardForcesOrientation;
    // Loads the definition of the board "Custom" when a project of that board is read (set by the project
    // settings dialog's behaviour; nothing while unset).
    std::function<void()> LoadCustomBoard;
    // The lines of the events-code file as the user-code editor holds them, for the generators (set by the save
    // while it generates; empty: the generators read the file).
    std::function<QStringList()> UserCodeLines;
    // Told after a screen is created, so that the design surface binds its diagram's events.
    std::function<void(TMyScreen&)> OnScreenCreated;

    // --- names
    // True when the name equals (without regard to case) the name of a screen, of its diagram or of a control
    // on it, among the given screens (all when null).
    // After a file is read: a screen's current layer beyond its layers becomes the first, noted for the user.
    void BringLayersIntoRange();
    // The names that would collide in generated code (two screens or two components of one name, compared
    // without regard to case) and more than one start screen, one line each.
    QStringList NameCollisions() const;
    bool IsNameUsed(const QString& name, const std::vector<TMyScreen*>* screens = nullptr) const;
    // "Screen" for "TMyScreen", "Diagram" for "TatDiagram", "GroupObj" for itself (the name of a new group),
    // else the kind without its first four letters,
    // followed by the first number from 1 whose name is not used.
    // True when a control of the screen's diagram other than except has the tag; false for no screen or tag 0,
    // and tags 0 and 255 never match.
    bool IsTagUsed(const TMyScreen* screen, int tag, const TDiagramControl* except = nullptr) const;
    QString NewObjectName(const QString& kind, const std::vector<TMyScreen*>* screens = nullptr) const;

    // --- screens
    // A new screen with a unique name on the project's display size; not yet in Screens.
    std::unique_ptr<TMyScreen> CreateScreen() const;
    // The same with the names given (free ones, as NewObjectName or TNewObjectNames give them).
    std::unique_ptr<TMyScreen> CreateScreen(const QString& name, const QString& diagramName) const;
    // The same, told to nobody yet: a screen built on another thread, announced (OnScreenCreated) by
    // AnnounceScreen once back on the main one.
    std::unique_ptr<TMyScreen> CreateUnannouncedScreen(const QString& name, const QString& diagramName) const;
    void AnnounceScreen(TMyScreen& screen) const;
    // Appends a screen; returns it.
    TMyScreen* AddScreen(std::unique_ptr<TMyScreen> screen);
    int IndexOf(const TMyScreen* screen) const;
    TMyScreen* FindScreen(const QString& name) const; // case-sensitive
    void SetCurrentScreen(TMyScreen* screen);
    // Applies one screen's values read from a screen section: name, start and static flags, colour, layer and
    // orientation, then makes it current. Nothing for a null screen; false when the colour text is not one.
    bool InitScreen(const QString& name, int layer, bool start, bool isStatic, const QString& colorText,
                    int orientation, TMyScreen* screen);
    // Frees every screen; no current screen.
    void Clear();

    // --- the current screen's design page
    IDesignPage* CurrentDesignPage() override;

private:
    std::unique_ptr<TProjectSettings> FOwnSettings; // set when the project made its own store
    TProjectSettings& FSettings;
};
