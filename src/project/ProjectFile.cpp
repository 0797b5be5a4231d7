#include "project/ProjectFile.h"
#include "platform/LoadCorrections.h"
#include "platform/ProgramFolder.h"
#include "platform/Threads.h"

#include "platform/AtomicFile.h"
#include "platform/ContentDigest.h"
#include "platform/FileUtils.h"
#include "project/ProjectNames.h"
#include "platform/Identifiers.h"

#include "platform/DmDialogs.h"
#include "project/ProjectBoolText.h"
#include "project/ProjectSettingsSection.h"
#include "project/ProjectState.h"
#include "platform/Settings.h"
#include "components/KvInterfaces.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "platform/diagram/ColorText.h"
#include "platform/diagram/ComponentText.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"

#include <QHash>
#include <QScopeGuard>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cstring>
#include <thread>


namespace {

const QString ScreenSection = QStringLiteral("SCREEN_SECTION");
const QString ScreenSectionEnd = QStringLiteral("SCREEN_SECTION_END");

bool ParseInt(const QString& text, int& value)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    if (ok)
        value = n;
    return ok;
}

int IndexOfTrimmedLine(const QStringList& lines, const QString& text)
{
    return IndexOfLine(lines, text, 0, true);
}

// The screen's event fields by event, in the order the block writes them.
struct TScreenEvent {
    const char* Suffix; // Up, Down, TagChange, Press
    QString TMyScreen::*Handler;
    QString TMyScreen::*Tone;
    QString TMyScreen::*Pitch;
    int32_t TMyScreen::*Volume;
    QString TMyScreen::*Sound;
};

const TScreenEvent ScreenEvents[] = {
    {"Up", &TMyScreen::OnUp, &TMyScreen::ToneUp, &TMyScreen::PitchUp, &TMyScreen::VolumeUp, &TMyScreen::SoundUp},
    {"Down", &TMyScreen::OnDown, &TMyScreen::ToneDown, &TMyScreen::PitchDown, &TMyScreen::VolumeDown,
     &TMyScreen::SoundDown},
    {"TagChange", &TMyScreen::OnTagChange, &TMyScreen::ToneTagChange, &TMyScreen::PitchTagChange,
     &TMyScreen::VolumeTagChange, &TMyScreen::SoundTagChange},
    {"Press", &TMyScreen::OnPress, &TMyScreen::TonePress, &TMyScreen::PitchPress, &TMyScreen::VolumePress,
     &TMyScreen::SoundPress},
};

QString Key(const char* part, const char* suffix)
{
    return QLatin1String(part) + QLatin1String(suffix) + u'=';
}

// Whether a line begins with that key, without building it.
bool BeginsWithKey(QStringView line, const char* part, const char* suffix)
{
    const QLatin1StringView p(part);
    const QLatin1StringView s(suffix);
    return line.size() > p.size() + s.size() && line.startsWith(p) && line.sliced(p.size()).startsWith(s) &&
           line[p.size() + s.size()] == u'=';
}

} // namespace

QString ValueAfterEquals(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return {};
    return line.mid(eq + 1, TMyScreen::MaxTextLength);
}

TDiagramControl* FindControlByClassAndName(const TProjectState& project, const QString& className,
                                           const QString& objectName, int screenIndex)
{
    if (screenIndex < 0 || screenIndex >= static_cast<int>(project.Screens.size()))
        return nullptr;
    const TDiagram& d = *project.Screens[screenIndex]->Diagram();
    for (int i = 0; i < d.ControlCount(); ++i) {
        TDiagramControl* c = d.Control(i);
        if (c->ClassName() == className && c->Name == objectName)
            return c;
    }
    return nullptr;
}

void SortUnique(QStringList& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList out;
    out.reserve(list.size());
    for (const QString& s : list)
        if (out.isEmpty() || out.last().compare(s, Qt::CaseInsensitive) != 0)
            out << s;
    list = out;
}

// ---------------------------------------------------------------------------------------------------------------
// Writing

QStringList ScreenBlockLines(const TMyScreen& screen, bool exported)
{
    QStringList lines;
    lines << "\tScreenName=" + screen.Name;
    lines << "\t\tCurrentLayer=" + QString::number(screen.CurrentLayer);
    lines << "\t\tStartScreen=" + BoolText(screen.StartScreen);
    lines << "\t\tStaticScreen=" + BoolText(screen.Static);
    lines << "\t\tScreenColor=" + ColorToText(screen.Color);
    lines << "\t\tScreenOrientation=" + QString::number(screen.Portrait());
    if (exported) {
        lines << "\t\tScreenShowGrid=" + BoolText(screen.ShowGrid);
        lines << "\t\tScreenGridColor=" + ColorToText(screen.GridColor);
    }
    for (const TScreenEvent& e : ScreenEvents)
        if (!(screen.*e.Handler).isEmpty())
            lines << "\t\t" + Key("ScreenOn", e.Suffix) + screen.*e.Handler;
    for (const TScreenEvent& e : ScreenEvents)
        if (!(screen.*e.Tone).isEmpty())
            lines << "\t\t" + Key("ScreenTone", e.Suffix) + screen.*e.Tone;
    for (const TScreenEvent& e : ScreenEvents)
        if (!(screen.*e.Pitch).isEmpty())
            lines << "\t\t" + Key("ScreenPitch", e.Suffix) + screen.*e.Pitch;
    for (const TScreenEvent& e : ScreenEvents)
        if (screen.*e.Volume != 0)
            lines << "\t\t" + Key("ScreenVolume", e.Suffix) + QString::number(screen.*e.Volume);
    for (const TScreenEvent& e : ScreenEvents)
        if (!(screen.*e.Sound).isEmpty())
            lines << "\t\t" + Key("ScreenSound", e.Suffix) + screen.*e.Sound;
    lines << "\t\tActive=" + BoolText(screen.Active);
    lines << "\t\tSniffObjectEvents=" + BoolText(screen.SniffObjectEvents);
    return lines;
}

void SetDisplayValues(TGenerationContext& g, const QString& sizeText, int orientation)
{
    int a = 0;
    int b = 0;
    if (!ParseDisplaySize(sizeText, a, b))
        return;
    if (orientation == 1) {
        g.DisplayWidth = b;
        g.DisplayHeight = a;
        g.DisplayOrientation = 1;
    } else if (orientation == 0) {
        g.DisplayWidth = a;
        g.DisplayHeight = b;
        g.DisplayOrientation = 0;
    }
}

namespace {
void SetDisplayValuesFromStartScreens(const TProjectState& project)
{
    for (const auto& screen : project.Screens)
        if (screen->StartScreen)
            SetDisplayValues(project.Context(), project.Settings().SizeCB.Text(), screen->Portrait());
}
} // namespace

void SetStartScreenDisplayValues(const TProjectState& project)
{
    TGenerationContext& context = project.Context();
    context.DisplayWidth = 0;
    context.DisplayHeight = 0;
    context.DisplayOrientation = -1;
    SetDisplayValuesFromStartScreens(project);
}

QStringList ScreenSectionLines(const TProjectState& project)
{
    QStringList lines{QString(), ScreenSection, QString()};
    for (const auto& screen : project.Screens)
        lines << ScreenBlockLines(*screen) << QString();
    SetDisplayValuesFromStartScreens(project);
    lines << "\tScreenCount=" + QString::number(project.Screens.size());
    lines << "\tActiveScreen=" + (project.CurrentScreen ? project.CurrentScreen->Name : QString());
    lines << QString() << ScreenSectionEnd;
    return lines;
}

bool DiagramTextLines(const std::vector<TMyScreen*>& screens, QStringList& lines, QString* problem)
{
    // Texts are split into lines as soon as they end a line, so the whole diagram text is never held at once.
    QString diagramText;
    for (TMyScreen* screen : screens) {
        // Values the components derive (captions, fitted sizes) are brought up to date before they are stored.
        screen->Diagram()->UpdateLayout();
        const QString text = screen->Diagram()->SaveToText(false);
        if (!IsWin1252Encodable(text)) {
            if (problem)
                *problem = QStringLiteral("The diagram of screen \"%1\" holds characters that cannot be saved.")
                               .arg(screen->Name);
            lines << SplitTextLines(diagramText);
            return false;
        }
        diagramText += text;
        if (diagramText.endsWith(u'\n')) {
            lines << SplitTextLines(diagramText);
            diagramText.clear();
        }
    }
    lines << SplitTextLines(diagramText);
    return true;
}

bool BuildProjectLines(TProjectState& project, const QStringList& previousLines, QStringList& lines, QString* error)
{
    QString problem;
    lines.clear();
    // Diagrams: each screen's diagram as component text, its name left out.
    std::vector<TMyScreen*> screens;
    for (const auto& screen : project.Screens)
        screens.push_back(screen.get());
    const bool diagramsOk = DiagramTextLines(screens, lines, &problem);

    // Sections.
    bool sectionsOk = true;
    QStringList sections = ScreenSectionLines(project);
    sections << ProjectSettingsSectionLines(project.Settings(), project.ExternalResources, project.KeptSettings);
    for (const QString& line : sections) {
        if (!IsWin1252Encodable(line)) {
            sectionsOk = false;
            if (problem.isEmpty())
                problem = QStringLiteral("The line \"%1\" holds characters that cannot be saved.").arg(line);
            break;
        }
    }
    lines << sections;

    if (!previousLines.isEmpty() && (!diagramsOk || !sectionsOk)) {
        const int oldSection = IndexOfTrimmedLine(previousLines, ScreenSection);
        const int newSection = IndexOfTrimmedLine(lines, ScreenSection);
        if (!diagramsOk && !sectionsOk) {
            lines = previousLines;
        } else if (!diagramsOk) {
            const QStringList oldDiagrams = previousLines.mid(0, oldSection < 0 ? previousLines.size() : oldSection);
            lines = oldDiagrams + lines.mid(newSection < 0 ? lines.size() : newSection);
        } else {
            const QStringList newDiagrams = lines.mid(0, newSection < 0 ? lines.size() : newSection);
            lines = newDiagrams + (oldSection < 0 ? QStringList() : previousLines.mid(oldSection));
        }
    } else if (!diagramsOk || !sectionsOk) {
        // No previous file: keep what can be written.
        QStringList kept;
        for (const QString& line : lines)
            if (IsWin1252Encodable(line))
                kept << line;
        lines = kept;
    }
    if (error)
        *error = problem;
    return diagramsOk && sectionsOk;
}

// The project file is written and read on at most so many threads: more gain little on a large project, and each
// one keeps memory of its own.
constexpr int MaxFileThreads = 8;

namespace {

// The file's bytes as BuildProjectLines gives its lines joined and encoded, each screen's diagram written in one
// pass into a part of its own, the sections into the last part; false when some part cannot be written as it
// stands (BuildProjectLines then decides what is kept). sizeHint: the bytes the file is expected to take.
bool BuildProjectParts(TProjectState& project, qsizetype sizeHint, QByteArrayList& parts)
{
    // Values the components derive (captions, fitted sizes) are brought up to date before they are stored, here:
    // that may measure text. Writing them only reads the screens, several at once.
    for (const auto& screen : project.Screens)
        screen->Diagram()->UpdateLayout();
    const qsizetype count = qsizetype(project.Screens.size());
    parts.resize(count + 1);
    TWorkItems screens(count);
    RunOnThreads(UsefulThreads(count, MaxFileThreads), [&] {
        for (qsizetype n = 0; screens.Take(n);) {
            parts[n].reserve(sizeHint / count + 4096); // the screens mostly share the file alike
            TComponentTextWriter writer(parts[n]);
            project.Screens[size_t(n)]->Diagram()->WriteText(writer);
            if (!writer.Encodable() || !writer.WholeLines())
                screens.Stop();
        }
    });
    if (screens.Stopped())
        return false;
    TComponentTextWriter writer(parts[count]);
    QStringList sections = ScreenSectionLines(project);
    sections << ProjectSettingsSectionLines(project.Settings(), project.ExternalResources, project.KeptSettings);
    for (const QString& line : sections)
        writer.AddLine(line);
    return writer.Encodable();
}

} // namespace

bool SaveProject(TProjectState& project, const QString& fileName, QString* error, QByteArray* digest)
{
    if (digest)
        digest->clear();
    if (project.Screens.empty()) {
        if (error)
            *error = QStringLiteral("The project has no screen. The project file was not written.");
        return false;
    }
    QByteArrayList parts;
    // A save is mostly as large as the file it replaces.
    if (BuildProjectParts(project, QFileInfo(fileName).size(), parts)) {
        // The digest is taken on other threads while the file is written and synced (left empty should that fail).
        QByteArray taken;
        std::jthread digesting;
        if (digest)
            digesting = std::jthread([&parts, &taken] {
                try {
                    taken = FileDigest(parts);
                } catch (...) {
                    taken.clear();
                }
            });
        if (!WriteFileAtomic(fileName, parts, error))
            return false;
        if (digesting.joinable()) {
            digesting.join();
            *digest = taken;
        }
        project.Modified = false;
        return true;
    }
    parts.clear();
    QStringList lines;
    QString problem;
    bool built = BuildProjectLines(project, QStringList(), lines, &problem);
    // The file standing there is needed only to keep its parts that cannot be written anew.
    QStringList previous;
    if (!built && QFileInfo::exists(fileName) && ReadTextFileLines(fileName, previous) && !previous.isEmpty()) {
        lines.clear();
        problem.clear();
        built = BuildProjectLines(project, previous, lines, &problem);
    }
    QString writeError;
    if (!WriteTextFileLines(fileName, lines, &writeError)) {
        if (error)
            *error = writeError;
        return false;
    }
    if (!built) {
        if (error)
            *error = problem;
        return false;
    }
    project.Modified = false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading the diagrams

namespace {

void FixPictures(TDiagram& diagram)
{
    for (int i = 0; i < diagram.ControlCount(); ++i) {
        IKvPicture* picture = Kv<IKvPicture>(diagram.Control(i));
        if (!picture)
            continue;
        picture->SetOriginalWidth(picture->GetPictureWidth());
        picture->SetOriginalHeight(picture->GetPictureHeight());
        const QString path = picture->GetPicturePath();
        const QString file = FileNameOfPath(path);
        if (picture->GetPictureName().compare(QLatin1String("no image"), Qt::CaseInsensitive) == 0 &&
            file.compare(QLatin1String("no_image_TFT.bmp"), Qt::CaseInsensitive) != 0)
            picture->SetPictureName(file);
    }
}

} // namespace

namespace {

// The length of the start of text that is lines [0, count) each ended by CR LF, or -1 when text is otherwise.
qsizetype CrlfJoinedLength(const QString& text, const QStringList& lines, qsizetype count)
{
    const QStringView view(text);
    qsizetype offset = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QString& line = lines[i];
        const qsizetype end = offset + line.size();
        if (end + 2 > view.size() || view.sliced(offset, line.size()) != line || view[end] != u'\r' ||
            view[end + 1] != u'\n')
            return -1;
        offset = end + 2;
    }
    return offset;
}

// The screen count of the first "ScreenCount=" line; 0 without one. False, with the error, for a count that is
// not valid.
bool ScreenCountOf(const QStringList& fileLines, int& count, QString* error)
{
    count = 0;
    for (const QString& line : fileLines)
        if (QStringView(line).trimmed().startsWith(QLatin1String("ScreenCount="))) {
            if (!ParseInt(ValueAfterEquals(line.trimmed()), count) || count < 0) {
                if (error)
                    *error = QStringLiteral("'%1' is not a valid screen count.").arg(ValueAfterEquals(line));
                return false;
            }
            return true;
        }
    return true;
}

bool ReadDiagramBlocks(TProjectState& project, int count, const QString& text, QString* error);

// wholeText, when given, is the file's text that fileLines were split from; it may be taken over to spare
// joining the lines again.
bool LoadDiagrams(TProjectState& project, const QStringList& fileLines, QString* wholeText, QString* error)
{
    int count = 0;
    if (!ScreenCountOf(fileLines, count, error))
        return false;
    if (count == 0)
        return true;
    // The diagrams stand before the screen section.
    const int section = IndexOfTrimmedLine(fileLines, ScreenSection);
    const qsizetype diagramLines = section < 0 ? fileLines.size() : section;
    const qsizetype joined = wholeText ? CrlfJoinedLength(*wholeText, fileLines, diagramLines) : -1;
    QString text;
    if (joined >= 0) {
        text = std::move(*wholeText);
        text.truncate(joined);
    } else {
        if (wholeText)
            wholeText->clear(); // not needed any more: freed before the joined copy is made
        text = JoinLinesCRLF(section < 0 ? fileLines : fileLines.mid(0, section));
    }
    return ReadDiagramBlocks(project, count, text, error);
}

// The names in use as screens are read: gathered once from the project's screens, then from each screen read, not
// again for each new screen.
struct TReadScreenNames {
    explicit TReadScreenNames(const TProjectState& project)
    {
        for (const auto& s : project.Screens)
            Add(*s);
    }
    void Add(const TMyScreen& screen)
    {
        Screens.Add(screen);
        Diagrams.Add(screen);
    }
    TNewObjectNames Screens{TMyScreen::ClassName()};
    TNewObjectNames Diagrams{TDiagram::ClassName()};
    // The screens name their controls' properties alike: what one diagram's text teaches spares the next.
    TComponentTextNames Properties;
};

// What follows the read of a screen's diagram.
void FinishScreenRead(TMyScreen& screen)
{
    screen.SetColor(screen.Diagram()->Color);
    FixPictures(*screen.Diagram());
    screen.ShowHints = ProgramSettings().GetShowHintOnUselected();
}

// Reads the diagram block at pos of text (pos moves past it) into a new screen, named as the next free names
// say (which then hold its names); null, with what was wrong in read, when the block cannot be read.
std::unique_ptr<TMyScreen> ReadScreenDiagram(const TProjectState& project, TReadScreenNames& names,
                                             const QString& text, qsizetype& pos, TDiagram::TDiagramTextRead& read)
{
    std::unique_ptr<TMyScreen> screen = project.CreateScreen(names.Screens.Next(), names.Diagrams.Next());
    const QString diagramName = screen->Diagram()->Name;
    if (!screen->Diagram()->LoadFromComponentText(text, pos, read, &names.Properties))
        return nullptr;
    if (screen->Diagram()->Name.isEmpty())
        screen->Diagram()->Name = diagramName;
    FinishScreenRead(*screen);
    names.Add(*screen);
    return screen;
}

// Reads count diagram blocks from text, the diagrams' part of a project file.
bool ReadDiagramBlocks(TProjectState& project, int count, const QString& text, QString* error)
{
    // One block at a time, each control built as soon as its block is read.
    TReadScreenNames names(project);
    qsizetype pos = 0;
    for (int n = 0; n < count; ++n) {
        TDiagram::TDiagramTextRead read;
        std::unique_ptr<TMyScreen> screen = ReadScreenDiagram(project, names, text, pos, read);
        if (!screen) {
            if (error) {
                if (read.Fault == TDiagram::TDiagramTextRead::BadText)
                    *error = QStringLiteral("Screen diagram %1 of %2: %3").arg(n + 1).arg(count).arg(read.Error);
                else if (read.Fault == TDiagram::TDiagramTextRead::OtherClass)
                    *error = QStringLiteral("A screen diagram was expected, not \"%1\".").arg(read.ClassName);
                else
                    *error = read.Error;
            }
            return false;
        }
        project.AddScreen(std::move(screen));
    }
    // A diagram beyond the count would be lost by the next save: the file is damaged.
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    if (pos < text.size()) {
        if (error)
            *error = QStringLiteral("The file holds more screen diagrams than its screen count (%1).").arg(count);
        return false;
    }
    return true;
}

// Whether text holds only blanks from pos on: spaces, tabs and line breaks, which the reader of component text
// passes over before a block and which are space after the last one.
bool OnlyBlanksFrom(const QString& text, qsizetype pos)
{
    return std::all_of(text.cbegin() + pos, text.cend(), [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    });
}

// The bytes of block n of the diagrams' part: from where its line begins (the first block from the start) to where
// the next block's does.
QByteArrayView BlockBytes(const QByteArray& bytes, const std::vector<qsizetype>& blockStarts, size_t n)
{
    const qsizetype from = n == 0 ? 0 : blockStarts[n];
    const qsizetype to = n + 1 < blockStarts.size() ? blockStarts[n + 1] : bytes.size();
    return QByteArrayView(bytes).sliced(from, to - from);
}

// One block read away from the main thread: the screen built from it, with the names it was built with and the
// corrections its read noted.
struct TBlockRead {
    std::unique_ptr<TMyScreen> Screen;
    QString ScreenName;
    QString DiagramName;
    QStringList Corrections;
};

// Reads blocks [0, reads.size()) side by side: each screen is created with the names reads give and read from its
// block. False where a block cannot be read so.
bool ReadBlocksInParallel(const TProjectState& project, const QByteArray& bytes,
                          const std::vector<qsizetype>& blockStarts, std::vector<TBlockRead>& reads)
{
    // Each new control asks for the program folder: found here once, it is only read by the threads.
    TProgramFolder::Path();
    TWorkItems blocks(qsizetype(reads.size()));
    RunOnThreads(UsefulThreads(qsizetype(reads.size()), MaxFileThreads), [&] {
        // A table of names and a text for each thread, each used again for the blocks the thread reads.
        TComponentTextNames names;
        QString block;
        for (qsizetype n = 0; blocks.Take(n);) {
            TBlockRead& read = reads[size_t(n)];
            DecodeWin1252(BlockBytes(bytes, blockStarts, size_t(n)), block);
            read.Screen = project.CreateUnannouncedScreen(read.ScreenName, read.DiagramName);
            TLoadCorrections corrections;
            qsizetype pos = 0;
            TDiagram::TDiagramTextRead result;
            if (!read.Screen->Diagram()->LoadFromComponentText(block, pos, result, &names) ||
                !OnlyBlanksFrom(block, pos)) {
                blocks.Stop();
                return;
            }
            read.Corrections = std::move(corrections.Lines);
        }
    });
    return !blocks.Stopped();
}

// Reads count diagram blocks from the diagrams' part of a project file's bytes, decoding one block at a time (a
// large file's diagrams are never decoded whole), several blocks at once on threads of their own. The blocks are
// cut where a line begins with "object " (blockStarts); the first block also takes what stands before its line.
// False, with nothing added to the project, where the blocks cannot be read so: the whole part must then be read
// as one text, which alone knows the errors and their lines as the file shows them.
//
// A block read so reads as it would in the whole text. Each cut text ends with a line break, and no token of
// component text runs over a line break; so the reader meets the end of a cut text only after passing over
// blanks, and then either fails for want of what must follow, or it has just read the block's last "end" and only
// looks whether a "=" follows. There the whole text holds its own end or the next block's "object": no "=" either.
// A read that succeeds and leaves only blanks in its cut text has therefore looked at the same characters as the
// read in the whole text, and decided the same; and those blanks are what the whole text's next read passes over
// (or, after the last block, what may follow it). Any other outcome is left to the read of the whole text.
//
// A screen read one after the other takes the first names free after the screens before it, their controls'
// names included; a block read beside the others cannot know those. It is read with the names free after the
// screens before it alone, which are the same unless a control bears a name such as "Screen3"; a screen that so
// got other names than its turn gives it is read again, in its turn. What the reads noted is passed on in the
// order of the screens, and the screens are announced (OnScreenCreated) on this thread.
bool ReadDiagramsByBlock(TProjectState& project, int count, const QByteArray& bytes,
                         const std::vector<qsizetype>& blockStarts)
{
    // The reader refuses a text above its limit: the whole text must meet that refusal too.
    if (blockStarts.size() != size_t(count) || bytes.size() > TComponentTextLimits().MaxTextChars)
        return false;
    std::vector<TBlockRead> reads(static_cast<size_t>(count));
    {
        TReadScreenNames guess(project);
        for (TBlockRead& read : reads) {
            read.ScreenName = guess.Screens.Next();
            read.DiagramName = guess.Diagrams.Next();
            for (TNewObjectNames* names : {&guess.Screens, &guess.Diagrams}) {
                names->Add(read.ScreenName);
                names->Add(read.DiagramName);
            }
        }
    }
    if (!ReadBlocksInParallel(project, bytes, blockStarts, reads))
        return false;
    TReadScreenNames names(project);
    std::vector<std::unique_ptr<TMyScreen>> screens;
    screens.reserve(size_t(count));
    QString block;
    for (size_t n = 0; n < reads.size(); ++n) {
        TBlockRead& read = reads[n];
        if (names.Screens.Next() != read.ScreenName || names.Diagrams.Next() != read.DiagramName) {
            read.Screen.reset();
            DecodeWin1252(BlockBytes(bytes, blockStarts, n), block);
            qsizetype pos = 0;
            TDiagram::TDiagramTextRead result;
            std::unique_ptr<TMyScreen> screen = ReadScreenDiagram(project, names, block, pos, result);
            if (!screen || !OnlyBlanksFrom(block, pos))
                return false;
            screens.push_back(std::move(screen));
            continue;
        }
        for (const QString& line : read.Corrections)
            TLoadCorrections::Note(line);
        project.AnnounceScreen(*read.Screen);
        FinishScreenRead(*read.Screen);
        names.Add(*read.Screen);
        screens.push_back(std::move(read.Screen));
    }
    // Only once every block has been read: a fall-back read of the whole text starts from the project as it was.
    for (auto& screen : screens)
        project.AddScreen(std::move(screen));
    return true;
}

} // namespace

bool LoadDiagramsFromFile(TProjectState& project, const QStringList& fileLines, QString* error)
{
    return LoadDiagrams(project, fileLines, nullptr, error);
}


// ---------------------------------------------------------------------------------------------------------------
// Reading the screen section

namespace {

const QStringList PressColorClasses{"TDgrButton", "TDgrButtonRound", "TDgrCircleButton", "TDgrCircle",
                                    "TDgrBox",    "TDgrBoxRound",    "TDgrCheckBox"};
const QStringList CharRangeClasses{"TDgrButton", "TDgrButtonRound", "TDgrCircleButton", "TDgrLabel", "TDgrCheckBox"};
const QStringList StaticClasses{"TDgrButton", "TDgrButtonRound", "TDgrCircleButton", "TDgrBox",
                                "TDgrBoxRound", "TDgrCircle",    "TDgrPolygon",      "TDgrLine",
                                "TDgrImage",  "TDgrLabel",       "TDgrCheckBox"};

class TScreenSectionReader {
public:
    TScreenSectionReader(TProjectState& project, bool imported)
        : FProject(project), FIndex(imported ? static_cast<int>(project.Screens.size()) - 1 : 0)
    {
    }

    bool Read(const QStringList& lines, QString* error);

private:
    struct TPending {
        bool Open = false;
        QString Name;
        int Layer = 0;
        bool Start = false;
        bool Static = false;
        QString Color;
        QStringList ObjectNames;
    };

    bool Fail(const QString& message)
    {
        FError = message;
        return false;
    }
    TMyScreen* Screen()
    {
        if (FIndex < 0 || FIndex >= static_cast<int>(FProject.Screens.size()))
            return nullptr;
        return FProject.Screens[FIndex].get();
    }
    TMyScreen* ScreenOrFail()
    {
        TMyScreen* s = Screen();
        if (!s)
            Fail(QStringLiteral("The screen section lists more screens than the file holds."));
        return s;
    }
    bool ApplyPending();
    bool Line(const QString& line, bool& stop);
    bool OldObject(const QStringList& lines, qsizetype& i, bool& stop);

    TProjectState& FProject;
    int FIndex;
    TPending FPending;
    QString FActiveName;
    // Screen names the file holds that are no names of the generated code, with the names they were given.
    QHash<QString, QString> FRenamed;
    QStringList FFileNames; // every screen name the section holds
    // The page orientation each screen's diagram holds, put back once the section is read: applying the screen's
    // orientation and the display size turns the page, and reading must leave the file's pages as they are.
    QHash<TMyScreen*, TPageOrientation> FStoredOrientations;
    bool FHaveActive = false;
    TDiagramControl* FObject = nullptr;
    bool FCorrupted = false;
    QString FError;
};

bool TScreenSectionReader::ApplyPending()
{
    if (!FPending.Open)
        return true;
    TMyScreen* screen = ScreenOrFail();
    if (!screen)
        return false;
    const QString color = FPending.Color.isEmpty() ? ColorToText(screen->Color) : FPending.Color;
    // A screen's name is an identifier of the generated code, as a component's is, of at most 255 characters.
    if (!IsIdentifier(FPending.Name) || FPending.Name.size() > TMyScreen::MaxTextLength) {
        // Unique among the names given so far and those the section gives further on.
        const QString name = MakeUniqueValidName(FPending.Name, TMyScreen::MaxTextLength, [this](const QString& n) {
            return FProject.IsNameUsed(n) || FFileNames.contains(n, Qt::CaseInsensitive)
                   || QStringList(FRenamed.values()).contains(n, Qt::CaseInsensitive);
        });
        QString shown = FPending.Name.left(60);
        for (QChar& c : shown)
            if (c.category() == QChar::Other_Control)
                c = u'?';
        TLoadCorrections::Note(QStringLiteral("Screen name \"%1%2\" changed to \"%3\"")
                                   .arg(shown, FPending.Name.size() > 60 ? QStringLiteral("...") : QString(), name));
        FRenamed.insert(FPending.Name, name);
        FPending.Name = name;
    }
    if (!FProject.InitScreen(FPending.Name, FPending.Layer, FPending.Start, FPending.Static, color,
                             screen->Portrait(), screen))
        return Fail(QStringLiteral("'%1' is not a valid colour.").arg(FPending.Color));
    FPending = {};
    ++FIndex;
    return true;
}

bool TScreenSectionReader::Read(const QStringList& all, QString* error)
{
    QStringList lines = all;
    const int start = IndexOfTrimmedLine(lines, ScreenSection);
    if (start >= 0)
        lines = lines.mid(start + 1);
    const int end = IndexOfTrimmedLine(lines, ScreenSectionEnd);
    if (end >= 0)
        lines = lines.mid(0, end);
    for (const QString& line : lines)
        if (const QString t = line.trimmed(); t.startsWith(QLatin1String("ScreenName=")))
            FFileNames << t.mid(t.indexOf(u'=') + 1);
    for (size_t i = size_t(std::max(FIndex, 0)); i < FProject.Screens.size(); ++i)
        FStoredOrientations.insert(FProject.Screens[i].get(), FProject.Screens[i]->Diagram()->Page.Orientation);

    bool ok = true;
    bool stop = false;
    for (qsizetype i = 0; i < lines.size() && ok && !stop; ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("ObjectName=")))
            ok = OldObject(lines, i, stop);
        else
            ok = Line(line, stop);
    }
    if (!ok) {
        if (error)
            *error = FError;
        return false;
    }
    if (FCorrupted)
        return true; // a corrupted older layout: flagged for the caller, nothing more is done
    for (auto it = FStoredOrientations.cbegin(); it != FStoredOrientations.cend(); ++it)
        it.key()->Diagram()->Page.Orientation = it.value();
    SortUnique(FProject.EventHandlerNames);
    if (FHaveActive) {
        if (TMyScreen* active = FProject.FindScreen(FActiveName))
            FProject.SetCurrentScreen(active);
    }
    if (FProject.CurrentScreen)
        FProject.CurrentScreen->Diagram()->ClearUndoStack();
    return true;
}

bool TScreenSectionReader::Line(const QString& line, bool& stop)
{
    const QString value = ValueAfterEquals(line);
    auto begins = [&line](const char* key) { return line.startsWith(QLatin1String(key)); };

    if (begins("ScreenName=")) {
        if (!ApplyPending())
            return false;
        FPending.Open = true;
        FPending.Name = line.mid(line.indexOf(u'=') + 1); // whole: a longer name is named, not cut in silence
        FObject = nullptr;
        return true;
    }
    for (const TScreenEvent& e : ScreenEvents) {
        struct {
            const char* Part;
            QString TMyScreen::*Text;
        } texts[] = {{"ScreenOn", e.Handler}, {"ScreenTone", e.Tone}, {"ScreenPitch", e.Pitch},
                     {"ScreenSound", e.Sound}};
        for (const auto& t : texts)
            if (BeginsWithKey(line, t.Part, e.Suffix)) {
                TMyScreen* s = ScreenOrFail();
                if (!s)
                    return false;
                s->*t.Text = value;
                return true;
            }
        if (BeginsWithKey(line, "ScreenVolume", e.Suffix)) {
            TMyScreen* s = ScreenOrFail();
            int volume = 0;
            if (!s)
                return false;
            if (!ParseInt(value, volume))
                return Fail(QStringLiteral("'%1' is not a valid integer value.").arg(value));
            s->*e.Volume = volume;
            return true;
        }
    }
    if (begins("Active=") || begins("SniffObjectEvents=")) {
        TMyScreen* s = ScreenOrFail();
        bool flag = false;
        if (!s)
            return false;
        if (!ParseBool(value, flag))
            return Fail(QStringLiteral("'%1' is not a valid Boolean value.").arg(value));
        (begins("Active=") ? s->Active : s->SniffObjectEvents) = flag;
        return true;
    }
    if (begins("CurrentLayer=")) {
        if (!ParseInt(value, FPending.Layer))
            return Fail(QStringLiteral("'%1' is not a valid integer value.").arg(value));
        return true;
    }
    if (begins("StartScreen=") || begins("StaticScreen=")) {
        if (!ParseBool(value, begins("StartScreen=") ? FPending.Start : FPending.Static))
            return Fail(QStringLiteral("'%1' is not a valid Boolean value.").arg(value));
        return true;
    }
    if (begins("ActiveScreen")) {
        if (!ApplyPending())
            return false;
        FActiveName = FRenamed.value(value, value);
        FHaveActive = true;
        stop = true;
        return true;
    }
    if (begins("ScreenColor")) {
        FPending.Color = value;
        return true;
    }
    if (begins("ScreenOrientation")) {
        int orientation = 0;
        if (!ParseInt(value, orientation))
            return Fail(QStringLiteral("'%1' is not a valid integer value.").arg(value));
        const int stored = orientation;
        if (FProject.BoardForcesOrientation && FProject.BoardForcesOrientation())
            orientation = 1;
        TMyScreen* s = ScreenOrFail();
        if (!s)
            return false;
        s->SetPortrait(BringIntoRange(QStringLiteral("ScreenOrientation"), orientation, s->Name));
        if (s->Portrait() != stored)
            FStoredOrientations.remove(s); // the reader changed the orientation: the page follows it
        // The display size sizes the page of the screen being read, never that of the screen read before it.
        TMyScreen* const current = FProject.CurrentScreen;
        FProject.SetCurrentScreen(s);
        const QString size =
            FProject.ProjectDimensions.isEmpty() ? FProject.Settings().SizeCB.Text() : FProject.ProjectDimensions;
        FProject.Settings().SetDisplaySize(size, !FProject.LoadingProject);
        FProject.SetCurrentScreen(current);
        return true;
    }
    const bool press = begins("PressColEnabled=");
    const bool startChar = begins("StartChar=");
    const bool endChar = begins("EndChar=");
    const bool isStatic = begins("Static=");
    if (!(press || startChar || endChar || isStatic) || !FObject)
        return true;
    const QString cls = FObject->ClassName();
    if (press && PressColorClasses.contains(cls)) {
        int n = 0;
        if (!ParseInt(value, n))
            return Fail(QStringLiteral("'%1' is not a valid integer value.").arg(value));
        if (IKvColors* colors = Kv<IKvColors>(FObject))
            colors->SetPressColorEnabled(n == 1);
    } else if ((startChar || endChar) && CharRangeClasses.contains(cls)) {
        int n = 0;
        if (!ParseInt(value, n))
            return Fail(QStringLiteral("'%1' is not a valid integer value.").arg(value));
        if (IKvTextProperty* text = Kv<IKvTextProperty>(FObject))
            startChar ? text->SetStartChar(static_cast<uint8_t>(n)) : text->SetEndChar(static_cast<uint8_t>(n));
    } else if (isStatic && StaticClasses.contains(cls)) {
        bool flag = false;
        if (!ParseBool(value, flag))
            flag = false;
        if (IKvStatic* s = Kv<IKvStatic>(FObject))
            s->SetStatic(flag);
    }
    return true;
}

bool TScreenSectionReader::OldObject(const QStringList& lines, qsizetype& i, bool& stop)
{
    const QString objectName = ValueAfterEquals(lines[i].trimmed());
    QString handlers[4]; // OnUp, OnDown, OnClick, OnPress
    const char* handlerKeys[4] = {"OnUp=", "OnDown=", "OnClick=", "OnPress="};
    QString picture;
    QString className;
    bool found = false;
    qsizetype j = i + 1;
    for (; j < lines.size(); ++j) {
        const QString& l = lines[j];
        if (l.contains(QLatin1String("ClassName="))) {
            className = ValueAfterEquals(l).trimmed();
            found = true;
            break;
        }
        for (int k = 0; k < 4; ++k)
            if (l.contains(QLatin1String(handlerKeys[k]))) {
                handlers[k] = ValueAfterEquals(l).trimmed();
                FProject.EventHandlerNames << handlers[k];
            }
        if (l.contains(QLatin1String("PictureName="))) {
            // ".\" is the project's folder; Windows paths are mapped onto this machine's files.
            picture = MapProjectPath(ValueAfterEquals(l).trimmed(), QFileInfo(FProject.ProjectFileName).absolutePath());
        }
    }
    if (!found) {
        FCorrupted = true;
        FProject.LoadCorrupted = true;
        FObject = nullptr;
        stop = true;
        return true;
    }
    i = j;
    FPending.ObjectNames << objectName;
    FObject = FindControlByClassAndName(FProject, className, objectName, FIndex);
    if (FObject) {
        if (IKvEvents* events = Kv<IKvEvents>(FObject)) {
            events->SetOnUp(handlers[0]);
            events->SetOnDown(handlers[1]);
            events->SetOnClick(handlers[2]);
            events->SetOnPress(handlers[3]);
        }
        if (className == QLatin1String("TDgrImage"))
            if (IKvPicture* p = Kv<IKvPicture>(FObject))
                p->SetPicturePath(picture);
        if (auto* block = dynamic_cast<TDiagramBlock*>(FObject)) {
            if (block->DiagramFont)
                block->DiagramFont = false;
            block->EnsureTextCell().Font = block->Font;
        }
    }
    return true;
}

} // namespace

bool LoadScreens(TProjectState& project, const QStringList& lines, bool importedLines, QString* error)
{
    TScreenSectionReader reader(project, importedLines);
    return reader.Read(lines, error);
}

namespace {

const QString ProjectInfoStart = QStringLiteral("PROJECT_INFO_START");

// Whether the size bytes at data (lines lines seen to end with CR LF, then a line up to its CR) hold no other CR:
// counted at once over the whole text rather than sought line by line.
bool WholeCrLfLines(const char* data, qsizetype size, qsizetype lines)
{
    // Counted in byte-wide counters over blocks short enough that none overflows, which the compiler turns into
    // wide compares.
    constexpr qsizetype Lanes = 32;
    constexpr qsizetype Block = 255 * Lanes;
    qsizetype crs = 0;
    qsizetype at = 0;
    for (; size - at >= Lanes; ) {
        const qsizetype blockEnd = at + std::min(Block, (size - at) / Lanes * Lanes);
        uint8_t counts[Lanes] = {};
        for (; at < blockEnd; at += Lanes)
            for (qsizetype k = 0; k < Lanes; ++k)
                counts[k] += data[at + k] == '\r';
        for (const uint8_t n : counts)
            crs += n;
    }
    crs += std::count(data + at, data + size, '\r');
    return crs == lines;
}

// Which of the eight bytes of a word read from memory comes first in memory among those with a bit set in marks
// (not 0).
int FirstMarkedByte(uint64_t marks)
{
    return (std::endian::native == std::endian::little ? std::countr_zero(marks) : std::countl_zero(marks)) / 8;
}

// Where the first line feed from start on stands, or size when there is none. Lines are short: eight bytes are
// looked at a time, in place, rather than through a call for each line.
qsizetype NextLineFeed(const char* data, qsizetype start, qsizetype size)
{
    constexpr uint64_t LineFeeds = 0x0A0A0A0A0A0A0A0Aull;
    constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
    for (; size - start >= 8; start += 8) {
        uint64_t word = 0;
        std::memcpy(&word, data + start, sizeof word);
        const uint64_t x = word ^ LineFeeds;
        // The top bit of each byte that is a line feed (zero in x); no byte's sum carries into the next.
        const uint64_t feeds = ~(((x & Low7) + Low7) | x | Low7);
        if (feeds != 0)
            return start + FirstMarkedByte(feeds);
    }
    while (start < size && data[start] != '\n')
        ++start;
    return start;
}

// Where the first character of a line other than a blank stands, from start up to end.
qsizetype FirstNonBlank(const char* data, qsizetype start, qsizetype end)
{
    // Lines are indented with spaces: eight of them are passed over at a time.
    constexpr uint64_t Spaces = 0x2020202020202020ull;
    while (end - start >= 8) {
        uint64_t word = 0;
        std::memcpy(&word, data + start, sizeof word);
        const uint64_t other = word ^ Spaces;
        if (other != 0) {
            start += FirstMarkedByte(other);
            break;
        }
        start += 8;
    }
    while (start < end && (data[start] == ' ' || data[start] == '\t' || data[start] == '\v' || data[start] == '\f'))
        ++start;
    return start;
}

// What the scan of a stretch of whole lines found: where its lines that begin with "object " begin, and the first
// line that decides where the diagrams end, if one does.
struct TLineScan {
    enum TFound { None, Section, Refused };
    std::vector<qsizetype> BlockStarts;
    TFound Found = None;
    qsizetype SectionStart = -1; // Section: where its line begins
    // No CR stands in the stretch, up to the deciding line's own, but those that end its lines.
    bool OnlyCrLf = false;
};

// Scans the lines of data from from to to (where a line begins, and where one begins or the text ends).
void ScanLines(const char* data, qsizetype from, qsizetype to, TLineScan& scan)
{
    QString text; // the part of a line looked at, decoded
    qsizetype start = from;
    qsizetype lines = 0;
    const auto refuse = [&scan] { scan.Found = TLineScan::Refused; };
    while (start < to) {
        const qsizetype lf = NextLineFeed(data, start, to);
        if (lf == to)
            return refuse();
        const qsizetype end = lf - 1; // where the line's CR stands
        if (end < start || data[end] != '\r')
            return refuse();
        // Only a line beginning with an o or beyond ASCII can begin with "object " in any case.
        const auto head = static_cast<unsigned char>(data[start]);
        if (start < end && (head >= 128 || (head | 0x20) == 'o')) {
            constexpr QLatin1StringView Object("object ");
            DecodeWin1252(QByteArrayView(data + start, std::min(end - start, Object.size())), text);
            if (text.startsWith(Object, Qt::CaseInsensitive))
                scan.BlockStarts.push_back(start);
        }
        // Only a line whose first non-blank character is an S or a P and whose second is a C or an R (or either
        // beyond ASCII: a blank or a letter that may fold to one) can be one of those lines.
        const qsizetype first = FirstNonBlank(data, start, end);
        const auto c = static_cast<unsigned char>(data[first]);
        const auto c2 = first + 1 < end ? static_cast<unsigned char>(data[first + 1]) : 0;
        if (first < end && (c >= 128 || (c | 0x20) == 's' || (c | 0x20) == 'p') &&
            (c >= 128 || c2 >= 128 || (c2 | 0x20) == 'c' || (c2 | 0x20) == 'r')) {
            DecodeWin1252(QByteArrayView(data + start, end - start), text);
            const QStringView trimmed = QStringView(text).trimmed();
            if (trimmed.size() == ScreenSection.size() && trimmed.compare(ScreenSection, Qt::CaseInsensitive) == 0) {
                scan.Found = TLineScan::Section;
                scan.SectionStart = start;
                scan.OnlyCrLf = WholeCrLfLines(data + from, end - from, lines);
                return;
            }
            if (trimmed.startsWith(QLatin1String("ScreenCount=")) ||
                (trimmed.size() == ProjectInfoStart.size() && trimmed.compare(ProjectInfoStart, Qt::CaseInsensitive) == 0))
                return refuse();
        }
        ++lines;
        start = end + 2;
    }
    scan.OnlyCrLf = WholeCrLfLines(data + from, to - from, lines);
}

// A large file's lines are scanned in stretches of at least so many bytes, side by side.
constexpr qsizetype MinScanStretch = 256 * 1024;

} // namespace

// Where the lines that follow the screen diagrams begin (the "SCREEN_SECTION" line), when the diagrams can be
// cut from the text as they stand: every line before it ends with CR LF and none is a line the readers or the
// check of the other sections look for (a screen count, the start of the settings, blanks around it or not).
// -1 otherwise. bytes are the file as read, one character a byte: the lines are found in the bytes, the few that
// may matter are decoded to be looked at. blockStarts: where the lines before it that begin with "object " in any
// case begin (the diagrams' blocks).
//
// The text is cut into stretches of whole lines, scanned side by side; the first stretch whose scan decides
// (a section line or a line refused), or holds a stray CR, decides for the whole text, as a scan of it from its
// start would.
qsizetype DiagramTextEnd(const QByteArray& bytes, std::vector<qsizetype>& blockStarts, int stretches)
{
    blockStarts.clear();
    const char* const data = bytes.constData();
    const qsizetype size = bytes.size();
    // Each stretch begins where a line does: after the first line feed from an even share of the text on.
    std::vector<qsizetype> bounds{0};
    for (int k = 1; k < stretches; ++k) {
        const qsizetype from = std::max(bounds.back(), size / stretches * k);
        const qsizetype lf = from < size ? NextLineFeed(data, from, size) : size;
        const qsizetype bound = lf < size ? lf + 1 : size;
        if (bound > bounds.back() && bound < size)
            bounds.push_back(bound);
    }
    bounds.push_back(size);
    std::vector<TLineScan> scans(bounds.size() - 1);
    TWorkItems stretchesLeft(qsizetype(scans.size()));
    RunOnThreads(int(scans.size()), [&] {
        for (qsizetype k = 0; stretchesLeft.Take(k);)
            ScanLines(data, bounds[size_t(k)], bounds[size_t(k) + 1], scans[size_t(k)]);
    });
    for (const TLineScan& scan : scans) {
        blockStarts.insert(blockStarts.end(), scan.BlockStarts.begin(), scan.BlockStarts.end());
        if (scan.Found == TLineScan::Refused || (scan.Found == TLineScan::Section && !scan.OnlyCrLf))
            return -1;
        if (scan.Found == TLineScan::Section)
            return scan.SectionStart;
        // A stray CR before the section line refuses the cut wherever that line stands.
        if (!scan.OnlyCrLf)
            return -1;
    }
    return -1;
}

TProjectFileText SplitProjectFileText(QByteArray bytes)
{
    TProjectFileText file;
    // The diagrams, most of a large file, stay the file's bytes, decoded a block at a time as they are read; only
    // the lines after them are decoded and split here.
    std::vector<qsizetype> blockStarts;
    const int stretches = UsefulThreads(bytes.size() / MinScanStretch + 1, MaxFileThreads);
    const qsizetype diagramsEnd = DiagramTextEnd(bytes, blockStarts, stretches);
    if (diagramsEnd >= 0) {
        QString rest;
        DecodeWin1252(QByteArrayView(bytes).sliced(diagramsEnd), rest);
        QStringList lines = SplitTextLines(rest);
        if (IndexOfLine(lines, ProjectInfoStart) >= 0) {
            bytes.truncate(diagramsEnd);
            file.Cut = true;
            file.DiagramBytes = std::move(bytes);
            file.BlockStarts = std::move(blockStarts);
            file.Lines = std::move(lines);
            return file;
        }
    }
    QString text = DecodeWin1252(bytes);
    bytes = QByteArray();
    file.Lines = SplitTextLines(text);
    file.WholeText = std::move(text);
    return file;
}

QStringList TProjectFileText::AllLines() const
{
    return Cut ? SplitTextLines(DecodeWin1252(DiagramBytes)) + Lines : Lines;
}

bool LoadProjectDiagrams(TProjectState& project, TProjectFileText& file, QString* error)
{
    file.ReadByBlock = false;
    if (!file.Cut)
        return LoadDiagrams(project, file.Lines, file.WholeText.isNull() ? nullptr : &file.WholeText, error);
    int count = 0;
    if (!ScreenCountOf(file.Lines, count, error))
        return false;
    // Freed once read.
    QByteArray bytes = std::move(file.DiagramBytes);
    const std::vector<qsizetype> blockStarts = std::move(file.BlockStarts);
    if (count == 0)
        return true;
    if (ReadDiagramsByBlock(project, count, bytes, blockStarts)) {
        file.ReadByBlock = true;
        return true;
    }
    const QString text = DecodeWin1252(bytes);
    bytes = QByteArray();
    return ReadDiagramBlocks(project, count, text, error);
}

namespace {

bool LoadProjectText(TProjectState& project, TProjectFileText& file, QString* error)
{
    project.LoadingProject = true;
    project.LoadCorrupted = false;
    const auto end = qScopeGuard([&project] { project.LoadingProject = false; });
    return LoadProject_Settings(project, file.Lines, error) && LoadProjectDiagrams(project, file, error) &&
           LoadScreens(project, file.Lines, false, error);
}

} // namespace

bool LoadProjectLines(TProjectState& project, const QStringList& fileLines, QString* error)
{
    TProjectFileText file;
    file.Lines = fileLines;
    return LoadProjectText(project, file, error);
}

bool LoadProjectFile(TProjectState& project, const QString& fileName, QString* error)
{
    QByteArray bytes;
    if (!ReadFileBytes(fileName, bytes, error))
        return false;
    project.ProjectFileName = fileName;
    TProjectFileText file = SplitProjectFileText(std::move(bytes));
    return LoadProjectText(project, file, error);
}

// ---------------------------------------------------------------------------------------------------------------
// Screen export

QStringList ExportScreenLines(const TProjectState& project, const TMyScreen& screen)
{
    screen.Diagram()->UpdateLayout();
    QStringList lines = SplitTextLines(screen.Diagram()->SaveToText(false));
    lines << QString() << ScreenSection << QString();
    lines << ScreenBlockLines(screen, true);
    if (screen.StartScreen)
        SetDisplayValues(project.Context(), project.Settings().SizeCB.Text(), screen.Portrait());
    lines << QString() << ScreenSectionEnd;
    return lines;
}

bool actExportScreenUpdate(const TProjectState& project)
{
    return project.CurrentScreen != nullptr;
}

bool actExportScreenExecute(TProjectState& project)
{
    if (!project.CurrentScreen)
        return false;
    QString fileName = Dialogs().GetSaveFileName(QString(), QString(), QStringLiteral("Screen files(*.scr)|*.scr"));
    if (fileName.isEmpty())
        return false;
    if (!fileName.contains(QLatin1String(".scr")))
        fileName += QStringLiteral(".scr");
    if (QFileInfo::exists(fileName)) {
        const int answer = dmDialogs().ShowWarning(
            "Screen with name \"" + QFileInfo(fileName).fileName() + "\" already exist. Do you want to override it?",
            QString(), QString());
        if (answer != mrYes)
            return false;
    }
    QString writeError;
    if (!WriteTextFileLines(fileName, ExportScreenLines(project, *project.CurrentScreen), &writeError)) {
        dmDialogs().ShowError(QStringLiteral("Cannot export screen"), writeError, fileName);
        return false;
    }
    return true;
}
