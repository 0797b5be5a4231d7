// A generation cut short, at any step that changes the disk (the process killed, or the disk refusing from that
// step on), loses no line the user saved: after the project is opened and generated again, every user line of the
// events code, driver, main, headers and objects unit is in its file, or listed in the compare list with the
// user's copy in the history. And the code folder's other names are the user's: never touched.
#include <gtest/gtest.h>

#include "UserCodeFixture.h"

#include "editor/CodeMerge.h"
#include "editor/MergeEdits.h"
#include "editor/UnMerge.h"
#include "emit/OutputSet.h"
#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"
#include "platform/Settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

struct TLanguageCase {
    const char* Name;
    const char* Controller;
    const char* Compiler;
    int Language; // 1 C, 2 Pascal, 3 Basic
};

const TLanguageCase LanguageCases[] = {
    {"classic korvaC", "HX8347-D", "korvaC PRO for PIC", 1},
    {"classic korvaPascal", "HX8347-D", "korvaPascal PRO for PIC", 2},
    {"classic korvaBasic", "HX8347-D", "korvaBasic PRO for PIC", 3},
    {"EVE C", "FT810", "korvaC PRO for PIC", 1},
};

QString UserLine(int language, int id)
{
    switch (language) {
    case 2: return QStringLiteral("var u%1: byte;").arg(id);
    case 3: return QStringLiteral("dim u%1 as byte").arg(id);
    default: return QStringLiteral("int u%1;").arg(id);
    }
}

struct TCutShort : TUserCodeFixture {
    QString Project;  // the project file, in a folder of its own
    QString Snapshot; // the project's folder as the user left it before the generation under test
    std::vector<std::pair<QString, QString>> Saved; // file, a line the user saved in it

    void SetUp() override
    {
        TUserCodeFixture::SetUp();
        // The manual merge is answered Yes without asking: its files are listed.
        ProgramSettings().SetShowMergeManuallyMsg(false);
        ProgramSettings().SetMergeManuallyAnswer(mrYes);
        ProgramSettings().SetShowAutoMergeMsg(false);
    }
    void TearDown() override
    {
        TOutputSet::InterruptHook = nullptr;
        TOutputSet::RefuseHook = nullptr;
        TUserCodeFixture::TearDown();
    }
    QString ProjectFolder() const { return Folder.File(QStringLiteral("p")); }
    QString Output(const QString& suffix) const
    {
        const TGenerationContext& c = State.Project.Context();
        return c.OutputFolder + c.ProjectName + suffix;
    }
    bool Generate()
    {
        Dialogs.Clear();
        return Life.SaveProject(State.ProjectFileName, false, true) && Life.LastGenerationSucceeded;
    }
    void Reopen()
    {
        Dialogs.Answer(mrNo); // whatever is unsaved in memory is gone, as with a killed process
        Life.DoCloseProject();
        Compare.ClearComparisons();
        Dialogs.Clear();
        ASSERT_TRUE(Life.OpenProject(Project));
    }
    void Restore()
    {
        Dialogs.Answer(mrNo);
        Life.DoCloseProject();
        ASSERT_FALSE(Snapshot.isEmpty()) << "the project was not made";
        ASSERT_TRUE(QDir(ProjectFolder()).removeRecursively());
        ASSERT_EQ(CopyDirectory(Snapshot, ProjectFolder()), QStringList());
        Dialogs.Clear();
        ASSERT_TRUE(Life.OpenProject(Project));
    }
    void AppendLine(const QString& path, const QString& line)
    {
        QStringList lines = FileLines(path);
        lines << line;
        ASSERT_TRUE(WriteTextFileLines(path, lines));
        Saved.emplace_back(path, line);
    }
    // A generated project with the user's lines: one typed in the editor, one added at the end of each merged
    // file, one generated line of the driver changed; then a design change that the next generation brings.
    void MakeProject(const TLanguageCase& c)
    {
        ASSERT_TRUE(QDir().mkpath(ProjectFolder()));
        NewProject(QStringLiteral("p/cut.lmdk"), c.Controller, c.Compiler);
        Project = State.ProjectFileName;
        TDiagramControl* button = AddButton(QStringLiteral("B1"));
        Doc.Insert(Doc.Count(), UserLine(c.Language, 1));
        ASSERT_TRUE(Generate()) << Dialogs.Shown.back().Content.toStdString();
        Saved.emplace_back(EventsFile(), UserLine(c.Language, 1));
        const QString ext = State.Project.Context().SourceFileExt;
        int id = 1;
        for (const QString& suffix : {QStringLiteral("_driver") + ext, QStringLiteral("_main") + ext,
                                      QStringLiteral("_objects.h"), QStringLiteral("_objects") + ext,
                                      QStringLiteral("_resources.h")})
            if (QFileInfo(Output(suffix)).isFile())
                AppendLine(Output(suffix), UserLine(c.Language, ++id));
        ASSERT_GE(Saved.size(), 3u);
        // A generated line the user changed: it conflicts with the generator's and is listed.
        const QString driver = Output(QStringLiteral("_driver") + ext);
        QStringList lines = FileLines(driver);
        ASSERT_GT(lines.size(), 4);
        const QString changed = UserLine(c.Language, ++id);
        lines[lines.size() / 2] = changed;
        ASSERT_TRUE(WriteTextFileLines(driver, lines));
        Saved.emplace_back(driver, changed);

        Kv<IKvEvents>(button)->SetOnClick(QStringLiteral("NewHandlerX"));
        State.Modified = true;
        ASSERT_TRUE(Life.SaveProject(Project, false, false));
        Snapshot = Folder.File(QStringLiteral("snapshot"));
        ASSERT_EQ(CopyDirectory(ProjectFolder(), Snapshot), QStringList());
    }
    // The files of the code folder and their bytes, but for the program's side files.
    static std::map<QString, QByteArray> CodeFiles(const QString& folder)
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(folder + QStringLiteral("/cut_Code"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The program's side files (a journal the refusing disk kept) go at the next opening.
            if (!QFileInfo(path).fileName().contains(QLatin1String(".lumidesk")))
                files[QDir(folder).relativeFilePath(path)] = ReadAll(path);
        }
        return files;
    }
    // The user's lines found in no file and in no listed copy.
    QStringList Lost() const
    {
        QStringList lost;
        for (const auto& [path, line] : Saved) {
            bool kept = FileLines(path).contains(line);
            for (const auto& entry : Compare.Entries)
                kept = kept || (QDir::cleanPath(entry.FileName2) == QDir::cleanPath(path) && FileLines(entry.FileName1).contains(line));
            if (!kept)
                lost << QStringLiteral("\"%1\" of %2").arg(line, QFileInfo(path).fileName());
        }
        return lost;
    }
};

class TCutAtEveryStep : public TCutShort, public ::testing::WithParamInterface<TLanguageCase> {};

// Killed at each step (and once the commit stood, before the merge's question): after the next opening and
// generation no user line is lost. The disk refusing every step from one on: the same.
TEST_P(TCutAtEveryStep, NoUserLineIsLost)
{
    ASSERT_NO_FATAL_FAILURE(MakeProject(GetParam()));
    // The steps of the generation under test, counted on an uncut run.
    int steps = 0;
    ASSERT_NO_FATAL_FAILURE(Restore());
    TOutputSet::InterruptHook = [&steps](const QString&, const QString&) {
        ++steps;
        return false;
    };
    ASSERT_TRUE(Generate());
    TOutputSet::InterruptHook = nullptr;
    ASSERT_GT(steps, 10);
    EXPECT_EQ(Lost(), QStringList());
    EXPECT_EQ(Compare.ComparisonCount(), 1);

    QStringList losses;
    int cuts = 0;
    for (const bool refused : {false, true}) {
        for (int cut = 1; cut <= steps + 1; ++cut) {
            const QString where = QStringLiteral("%1 at step %2").arg(refused ? "refused" : "killed").arg(cut);
            SCOPED_TRACE(where.toStdString());
            Restore();
            int step = 0;
            const auto hook = [&step, cut, refused](const QString&, const QString&) {
                ++step;
                return refused ? step >= cut : step == cut;
            };
            (refused ? TOutputSet::RefuseHook : TOutputSet::InterruptHook) = hook;
            const bool done = Generate();
            TOutputSet::InterruptHook = nullptr;
            TOutputSet::RefuseHook = nullptr;
            // Killed, the generation stops; refused once every file is in place, the tidying waits for the next.
            if (!refused) {
                EXPECT_EQ(done, cut > steps);
            }
            ++cuts;
            // A failure that says no file was written wrote none.
            for (const auto& shown : Dialogs.Shown) {
                if (shown.Content.contains(QLatin1String("No file of this generation was written"))) {
                    EXPECT_EQ(CodeFiles(ProjectFolder()), CodeFiles(Snapshot)) << shown.Content.toStdString();
                }
            }
            Reopen();
            ASSERT_TRUE(Generate()) << (Dialogs.Shown.empty() ? std::string() : Dialogs.Last().Content.toStdString());
            for (const QString& line : Lost())
                losses << where + u' ' + line;
            // Nothing of the program's is left in the code folder.
            QStringList leftovers;
            QDirIterator it(ProjectFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString name = QFileInfo(it.next()).fileName();
                if (name.contains(QLatin1String(".lumidesk")) && name != MergeStateName)
                    leftovers << name;
            }
            EXPECT_EQ(leftovers, QStringList());
        }
    }
    std::printf("[ cut sweep ] %s: %d steps, %d cuts (killed and refused), %d user lines, %d lost\n", GetParam().Name,
                steps, cuts, int(Saved.size()), int(losses.size()));
    EXPECT_EQ(losses, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Languages, TCutAtEveryStep, ::testing::ValuesIn(LanguageCases),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.Name);
                             name.replace(u' ', u'_');
                             return name.toStdString();
                         });

} // namespace

namespace {

// Reports whether a reader ever waited on the pipe: a watchdog opens it for writing (which succeeds only while
// someone has it open for reading) and so lets a stuck reader go on. Nothing is timed.
class TPipeWatch {
public:
    explicit TPipeWatch(const QString& path) : FPath(QFile::encodeName(path))
    {
        FThread = std::thread([this] {
            while (!FStop) {
                const int fd = ::open(FPath.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    FReaderWaited = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~TPipeWatch()
    {
        FStop = true;
        FThread.join();
    }
    bool ReaderWaited() const { return FReaderWaited; }

private:
    QByteArray FPath;
    std::atomic<bool> FStop{false}, FReaderWaited{false};
    std::thread FThread;
};

struct TCodeFolderNames : TCutShort {
    void MakeClassic()
    {
        ASSERT_TRUE(QDir().mkpath(ProjectFolder()));
        NewProject(QStringLiteral("p/cut.lmdk"), "HX8347-D", "korvaC PRO for PIC");
        Project = State.ProjectFileName;
        AddButton(QStringLiteral("B1"));
        ASSERT_TRUE(Generate());
        ASSERT_TRUE(Generate()); // the history holds every folder now
    }
    QString History(const QString& path) const { return ProjectFolder() + QStringLiteral("/cut_Code/History/") + path; }
};

// A pipe under a code file's name in any history folder stops the generation with the readers' reason, naming
// it; no reader waits on it, and nothing of the generation is written.
TEST_F(TCodeFolderNames, APipeInTheHistoryIsRefusedWithTheReason)
{
    MakeClassic();
    for (const char* folder : {"Generated", "OldGenerated", "Modified"}) {
        SCOPED_TRACE(folder);
        const QString pipe = History(QLatin1String(folder) + QStringLiteral("/cut_driver.c"));
        QFile::remove(pipe);
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QByteArray driver = ReadAll(Output(QStringLiteral("_driver.c")));
        {
            TPipeWatch watch(pipe);
            EXPECT_FALSE(Generate());
            EXPECT_FALSE(watch.ReaderWaited());
        }
        ASSERT_FALSE(Dialogs.Shown.empty());
        EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Code generation failed"));
        EXPECT_TRUE(Dialogs.Last().Content.contains(QDir::toNativeSeparators(pipe))) << Dialogs.Last().Content.toStdString();
        EXPECT_TRUE(Dialogs.Last().Content.contains(NotRegularFileText()));
        EXPECT_EQ(ReadAll(Output(QStringLiteral("_driver.c"))), driver);
        ASSERT_TRUE(QFile::remove(pipe));
        EXPECT_TRUE(Generate());
    }
}

// The program's own leftovers (temporaries of single writes and of commits) go at the next opening; names of the
// same shape that the user gave files stay as they are, through opening and generation.
TEST_F(TCodeFolderNames, OnlyTheProgramsLeftoversAreTidied)
{
    MakeClassic();
    const QString out = State.Project.Context().OutputFolder;
    const QString code = ProjectFolder() + QStringLiteral("/cut_Code/");
    const QStringList mine{code + QStringLiteral(".notes.tmp"), code + QStringLiteral(".config.old"),
                           out + QStringLiteral(".notes.tmp"), out + QStringLiteral(".config.old"),
                           History(QStringLiteral("Modified/.notes.tmp")), History(QStringLiteral("Modified/.cut_main.c.old"))};
    const QStringList programs{out + QStringLiteral("cut_main.c.lumidesk-Ab12Cd.tmp"),
                               History(QStringLiteral("Modified/cut_driver.c.lumidesk-x9Y8z7.tmp")),
                               History(QStringLiteral("Generated/.cut_main.c.lumidesk.tmp")),
                               out + QStringLiteral(".cut_driver.c.lumidesk.tmp1")};
    for (const QString& path : mine + programs)
        ASSERT_TRUE(WriteTextFileLines(path, {QStringLiteral("the text of ") + QFileInfo(path).fileName()}));
    Reopen();
    for (const QString& path : programs)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    ASSERT_TRUE(Generate());
    for (const QString& path : mine)
        EXPECT_EQ(FileLines(path), QStringList{QStringLiteral("the text of ") + QFileInfo(path).fileName()}) << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(code + QStringLiteral("config")));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("config")));
}

// An output folder that is a link to a folder elsewhere is seen to as well: what a cut write left in it goes
// before the generation, which then writes through the link.
TEST_F(TCodeFolderNames, AnOutputFolderThatIsALinkIsTidiedToo)
{
    MakeClassic();
    const QString out = QDir::cleanPath(State.Project.Context().OutputFolder);
    const QString elsewhere = ProjectFolder() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().rename(out, elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, out));
    const QStringList leftovers{elsewhere + QStringLiteral("/cut_main.c.lumidesk-Ab12Cd.tmp"),
                                elsewhere + QStringLiteral("/.cut_driver.c.lumidesk.tmp")};
    for (const QString& path : leftovers)
        ASSERT_TRUE(WriteTextFileLines(path, {QStringLiteral("cut short")}));
    const QString driver = Output(QStringLiteral("_driver.c"));
    AppendLine(driver, UserLine(1, 7));
    ASSERT_TRUE(Generate());
    for (const QString& path : leftovers)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(out).isSymLink());
    EXPECT_TRUE(FileLines(elsewhere + QStringLiteral("/cut_driver.c")).contains(UserLine(1, 7)));
}

// What the user saved from the merge editor is the user's copy for the next merge: the conflict is not asked
// again, and the user's line stays, generation after generation; a later change of the generator's is asked.
TEST_F(TCodeFolderNames, AConflictSettledInTheMergeEditorStaysSettled)
{
    ProgramSettings().SetShowMergeManuallyMsg(true);
    MakeClassic();
    const QString driver = Output(QStringLiteral("_driver.c"));
    QStringList lines = FileLines(driver);
    const int at = int(lines.size()) / 2;
    lines[at] = QStringLiteral("int u1;");
    ASSERT_TRUE(WriteTextFileLines(driver, lines));
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(Generate());
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Title, QStringLiteral("Code merging."));
    ASSERT_EQ(Compare.ComparisonCount(), 1);
    {
        // "Copy to Right" of every difference, then "Save user merged code".
        TMergeEdits edits;
        edits.Diff = Compare.Entries[0].Diff;
        edits.OpenFiles(Compare.Entries[0].FileName1, Compare.Entries[0].FileName2);
        edits.CopyAllDifferences(1);
        ASSERT_TRUE(edits.SaveFiles());
    }
    EXPECT_TRUE(FileLines(driver).contains(QStringLiteral("int u1;")));
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        ASSERT_TRUE(Generate());
        EXPECT_EQ(Dialogs.Shown.size(), 0u) << Dialogs.Last().Title.toStdString();
        EXPECT_EQ(Compare.ComparisonCount(), 0);
        EXPECT_TRUE(FileLines(driver).contains(QStringLiteral("int u1;")));
    }
    // Opened again: still settled.
    Reopen();
    ASSERT_TRUE(Generate());
    EXPECT_EQ(Compare.ComparisonCount(), 0);
    EXPECT_TRUE(FileLines(driver).contains(QStringLiteral("int u1;")));
}

// A conflict still open is listed again while the file is as the merge left it: the merge state knows the merged
// file by its digest, this version's or an earlier one's (SHA-256). A file saved since (another digest) still keeps
// the user's versions of the conflict: they are carried into the next merge and the file is listed again.
TEST_F(TCodeFolderNames, AnOpenConflictIsKnownByTheDigestOfEitherVersion)
{
    MakeClassic();
    const QString driver = Output(QStringLiteral("_driver.c"));
    const QString state = History(QStringLiteral("Modified/") + MergeStateName);
    QStringList lines = FileLines(driver);
    lines[int(lines.size()) / 2] = QStringLiteral("int u1;");
    ASSERT_TRUE(WriteTextFileLines(driver, lines));
    ASSERT_TRUE(Generate());
    ASSERT_EQ(Compare.ComparisonCount(), 1);
    const struct {
        const char* Name;
        QByteArray (*Digest)(const QByteArray& driverBytes); // null: the state as this version wrote it
        int Conflicts;
    } cases[] = {
        {"this version's", nullptr, 1},
        {"an earlier version's",
         [](const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }, 1},
        {"another file's",
         [](const QByteArray&) { return QCryptographicHash::hash("int u2;", QCryptographicHash::Sha256).toHex(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Digest) {
            QList<QByteArray> stateLines = ReadAll(state).split('\n');
            int pending = 0;
            for (QByteArray& line : stateLines) {
                QList<QByteArray> fields = line.split('\t');
                if (fields.value(0) == "pending") {
                    fields[2] = c.Digest(ReadAll(driver));
                    line = fields.join('\t');
                    ++pending;
                }
            }
            ASSERT_EQ(pending, 1);
            ASSERT_TRUE(WriteFileAtomic(state, stateLines.join('\n')));
        }
        ASSERT_TRUE(Generate());
        EXPECT_EQ(Compare.ComparisonCount(), c.Conflicts);
    }
}

// The compiler project files and the other files no merge covers (the resources file without its setting): an edit since the last generation is kept in
// History/Modified and the report names the file and the copy; an untouched file says nothing.
TEST_F(TCodeFolderNames, EditsOfFilesNoMergeCoversAreKeptAndNamed)
{
    MakeClassic();
    const QString out = State.Project.Context().OutputFolder;
    QStringList edited;
    for (const QString& name : QDir(out).entryList(QDir::Files))
        if (name.endsWith(QLatin1String(".kcpar")) || name.endsWith(QLatin1String(".cfg"))
            || name.endsWith(QLatin1String("_resources.c")))
            edited << name;
    ASSERT_FALSE(edited.isEmpty());
    for (const QString& name : edited) {
        QStringList lines = FileLines(out + name);
        lines << QStringLiteral("; mine");
        ASSERT_TRUE(WriteTextFileLines(out + name, lines));
    }
    ASSERT_TRUE(Generate());
    QString said;
    for (const auto& shown : Dialogs.Shown)
        said += shown.Content;
    for (const QString& name : edited) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(FileLines(History(QStringLiteral("Modified/") + name)).contains(QStringLiteral("; mine")));
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(out + name))) << said.toStdString();
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(History(QStringLiteral("Modified/") + name))));
    }
    // Nothing edited since: nothing said, the copy kept.
    ASSERT_TRUE(Generate());
    for (const auto& shown : Dialogs.Shown)
        EXPECT_FALSE(shown.Content.contains(QLatin1String("Your edits"))) << shown.Content.toStdString();
    EXPECT_TRUE(FileLines(History(QStringLiteral("Modified/") + edited[0])).contains(QStringLiteral("; mine")));
}

} // namespace
