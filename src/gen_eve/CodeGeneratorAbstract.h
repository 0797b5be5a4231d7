#pragma once
// The EVE code generator: one object per generation. The base holds the state of the generation (settings read
// through the emission environment, the project's snapshot, counts, tokens, indent), the steps shared by the
// three languages (queries, the copies of the project's code memos, the compiler project file) and the order in
// which Generate runs the file writers. The language classes only set their dialect and their list of files;
// every emitter is written once over the dialect. Files go into the generation's output set, never to disk.
#include "emit/EmitEnv.h"
#include "emit/LineFile.h"
#include "gen_eve/EveDialect.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDiagramControl;
class TFT800GRamInfoList;
class TMyImageList;
struct TEmitContext;
class TResource;
struct TProjectSnapshot;
struct TScreenSnapshot;

// The fonts to generate: "name,size,style suffix" per font, sorted without regard to case, each with its
// representative (the first custom-font text object met with that font).
using TFontList = QList<QPair<QString, TDiagramControl*>>;

// Event numbers of HasEvents.
enum TEveEvent { evUp = 0, evDown = 1, evClick = 2, evPress = 3, evTagChange = 4 };

// The collector of aligned initialiser lines of the object initialisers; collecting is off after Reset. The lines
// go into FLines, or as text (CR LF after each) into FText, the form the large initialisers use.
struct TInitElementBasicInfo {
    TInitElementBasicInfo() { Reset(); }
    void Reset()
    {
        FLines = nullptr;
        FText = nullptr;
        FLastLine = -1;
        FObjectName.clear();
        FFieldWidth = -1;
        FIsConst = false;
        FIndentText.clear();
    }
    QStringList* FLines = nullptr;
    QString* FText = nullptr;
    qsizetype FLastLine = -1; // where the last line of FText starts
    QString FObjectName;
    int FFieldWidth = -1;
    bool FIsConst = false;
    QString FIndentText;
    QString FBuffer; // the text the object initialisers collect into, kept for its capacity
};

class TCodeGeneratorAbstract {
public:
    TCodeGeneratorAbstract(const TEmitEnv& env, const TProjectSnapshot& snapshot, TLanguage language);
    virtual ~TCodeGeneratorAbstract();
    TCodeGeneratorAbstract(const TCodeGeneratorAbstract&) = delete;
    TCodeGeneratorAbstract& operator=(const TCodeGeneratorAbstract&) = delete;

    // Slots, in their order.
    virtual void SetProjectFile(const QString& path);
    virtual void CollectFonts(TFontList& list);
    virtual void PrepareResources();
    virtual void WriteResourcesSource();
    virtual void WriteResourcesBinary();
    virtual void EmitObjectFields(TDiagramControl* component, bool isConst);
    virtual void Generate() = 0;

    // The file writers Generate calls; each language's list is its Generate.
    virtual void WriteObjectsHeader();
    virtual void WriteTypesFile();
    virtual void WriteObjectsFile();
    virtual void WriteDriverFile();
    virtual void WriteEventsCodeFile();
    virtual void WriteMainFile();
    // The compiler project file: a new one in full, an existing one brought up to date (device, clock,
    // libraries) and registered only when its text changed. Returns whether the library selection or the
    // device lines changed; the message about it is the caller's, after the commit.
    virtual bool WriteCompilerProject();

    // Fonts and images.
    void MergeFontRanges(TFontList& list);
    static int RomFontHandle(TDiagramControl* component);
    // Converts the font of a text object through the font engine into array lines and settles its identifier
    // (returned); throws TGenerationError naming the font and the object when the engine cannot convert it.
    QString EmitFontResource(TDiagramControl* component, QStringList& lines, TLanguage language);
    void CollectImages(TMyImageList& list);
    void WriteImagesAsSource(TLineFile& file, QStringList& declarations);
    void WriteFontsAsSource(TLineFile& file, QStringList& declarations);
    // A text object's character range as this generation uses it (a representative's widened range).
    QPair<int, int> CharRange(TDiagramControl* component) const;
    // The line of FFonts of a text object; -1 when it has none.
    int FontLineOf(TDiagramControl* component) const { return FFontLineIndex.value(component, -1); }

    // Line writing over a file being built.
    void WriteLine(TLineFile& file, const QString& text) { file << FIndent + text; }
    void WriteRaw(TLineFile& file, const QString& text) { file << text; }
    void Indent() { SetIndentLevel(FIndentLevel + 1); }
    void Outdent() { SetIndentLevel(FIndentLevel - 1); }
    void SetIndentLevel(int n);
    void BuildIndent(int n);

    // The static and dynamic screen flags and counts (Generate's first step).
    void CountScreens();

    // Queries.
    // A component's handlers and sounds are read at its first question: they do not change while a generation runs.
    bool HasEvents(TDiagramControl* component, int event) const;
    bool HasEvents(const TScreenSnapshot& screen, int event) const;
    bool Is32BitArchitecture() const;
    bool IsStartScreenPortrait() const;
    void SetLibraryPrefix();
    // Adds FAddrOf + name + "," for each component of the screen of that kind, in diagram order. Every block of
    // the screen with a text cell leaves the diagram's font for the font of its first cell (a write-back).
    void CollectKindAddresses(const TScreenSnapshot& screen, QStringList& list, int kind);
    void SetResourceFileName(const QString& name) { FResourceFileName = name; }

    // Copies of the project's code memos.
    void EmitExtMemInitCode(TLineFile& file);
    void EmitExtMemReadCode(TLineFile& file);
    void EmitExtMemInterface(TLineFile& file);
    void EmitInitMcuCode(TLineFile& file);

    const TProjectSnapshot& GetScreens() const { return FSnapshot; }
    const QStringList& GetEventNames() const;

    // A file of the output folder being built: FOutputFolder + FProjectName + suffix. Commit puts it into the
    // generation's output set.
    TLineFile NewFile(const QString& suffix) const { return TLineFile(FOutputFolder + FProjectName + suffix); }
    void Commit(const TLineFile& file) const;

    const TEmitEnv& Env;
    const TProjectSnapshot& FSnapshot;
    TEveDialect D;

    // Fields, as the generation keeps them.
    QString FIndent;
    int FIndentLevel = 0;
    bool FOnePixelSpace = false;
    QString FOutputFolder;
    QString FProjectFile;
    bool FExternalResources = false;
    int FArchitecture = 0;
    int FControllerKind = 0;
    QString FProjectName;
    QString FResourceFileName;
    QString FAddrOf;
    QString FComment;
    QString FAggregateOpen;
    QString FAggregateClose;
    QString FScreenAccessor;
    bool FHasStaticScreens = false;
    bool FHasDynamicScreens = false;
    int FDynamicScreenCount = 0;
    int FStaticScreenCount = 0;
    std::vector<TDiagramControl*> FFontUsers;
    std::unique_ptr<TResource> FResource; // made by the resource file's writer
    std::unique_ptr<TMyImageList> FImages;
    QStringList FFonts;
    std::vector<TDiagramControl*> FFontObjects; // the component of each FFonts line
    QStringList FFontKeys;                      // "name,size,style suffix" of each FFonts line
    QHash<TDiagramControl*, int> FFontLineIndex; // the FFonts line of each text object
    QHash<TDiagramControl*, QPair<int, int>> FRanges; // widened character ranges, written back after the commit
    QHash<TDiagramControl*, QPair<int, int>> FUserRanges; // every text object's own range, read once
    QSet<TDiagramControl*> FRomFontUsers;           // text objects drawn with a ROM font
    QSet<TDiagramControl*> FDetachedFonts;          // blocks whose font write-back is noted
    QSet<const TScreenSnapshot*> FFontsDetachedScreens; // screens whose blocks were looked at for it
    mutable QHash<const TDiagramControl*, quint8> FEventBits; // the events of each component asked about
    QStringList FResourceDecls;
    TInitElementBasicInfo FInitInfo;
    std::unique_ptr<TEmitContext> FEmitContext;
    std::unique_ptr<TFT800GRamInfoList> FGRamLayout;
    bool FNoCustomFonts = true;
    QString FLibraryPrefix;

    // What a generation leaves on the project, applied by the caller only after a successful commit.
    std::vector<std::function<void()>> WriteBack;
    // The result of WriteCompilerProject, for the message after the commit.
    bool LibrariesChanged = false;
    // The places of the files that no writer fills yet, for the report.
    QStringList NotYetWritten;
    // What the user is told after the files are written (fonts that lose characters, graphics RAM overrun).
    QStringList Warnings;
    // Each screen's first graphics-RAM byte for dynamic resources, as laid out (screen order).
    std::vector<quint32> DynResStart;

protected:
    // Generate's common steps: counts, library prefix, resources, the writers in order, the compiler project.
    void RunGenerate(const std::vector<void (TCodeGeneratorAbstract::*)()>& writers);
    void NoteNotYetWritten(const QString& place);
};

// The generator of a language; null for a value outside the three (which only a cast makes).
std::unique_ptr<TCodeGeneratorAbstract> CreateEveGenerator(const TEmitEnv& env, const TProjectSnapshot& snapshot,
                                                           TLanguage language);

// The "[DEVICE]" section of a compiler project text: the lines keyed "Name=" and "Clock=" (any letter case)
// inside the section get the device name and the clock (a value differing only in letter case is kept) and a
// missing one is added. True when anything changed; a text without the section is left alone.
bool UpdateDeviceSection(QStringList& lines, const QString& device, const QString& clock);
