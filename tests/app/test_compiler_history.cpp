// The code history belongs to the compiler the project file names. Whatever the user does after a change of
// compiler in the "Project Settings" dialog (closes without saving, saves, comes back, deletes "__HistoryBKP" or
// "History" by hand), every line the user had on disk in a merged file is in that file, or listed in the compare
// list with the user's copy, or kept in "History/Modified" under a report that names the copy. C, Pascal and
// Basic, classic and EVE; a seeded random walk of the same; and the report of kept edits outlives a process that
// ended before showing it.
#include <gtest/gtest.h>

#include "CompilerChangeFixture.h"

#include "editor/CodeFolders.h"
#include "editor/CodeMerge.h"
#include "platform/FileUtils.h"
#include "platform/Settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <functional>
#include <random>

namespace {

const char* const kLanguageNames[] = {"C", "Pascal", "Basic"};

bool IsUserLine(const QString& line)
{
    static const QRegularExpression re(QStringLiteral("\\bu\\d+\\b"));
    return re.match(line).hasMatch();
}

// A line the user has on disk, followed until it is lost or named in a report of kept edits.
struct TTracked {
    QString Path;
    QString Line;
};

struct TCompilerHistory : TCompilerChangeFixture {
    QString Project;
    int Id = 0;
    // The copies the reports named, by output file.
    QMultiHash<QString, QString> NamedCopies;

    void SetUp() override
    {
        TCompilerChangeFixture::SetUp();
        // The manual merge is answered Yes without asking: its files are listed.
        ProgramSettings().SetShowMergeManuallyMsg(false);
        ProgramSettings().SetMergeManuallyAnswer(mrYes);
        ProgramSettings().SetShowAutoMergeMsg(false);
    }
    QString CodeFolder() const { return QFileInfo(Project).absolutePath() + u'/' + QFileInfo(Project).completeBaseName() + QStringLiteral("_Code"); }
    QString OutputFolder() const { return State.Project.Context().OutputFolder; }

    void Start(const QString& name, bool eve, int language)
    {
        NewProject(name, eve ? "FT810" : "HX8347-D", kCompilers[language - 1]);
        Project = State.ProjectFileName;
        AddButton(QStringLiteral("B%1").arg(++Id));
    }
    // Save Project with its generation; the copies the report names are noted.
    void Generate()
    {
        Dialogs.Clear();
        State.Modified = true;
        ASSERT_TRUE(Life.SaveProject(Project, false, true));
        ASSERT_TRUE(Life.LastGenerationSucceeded) << (Dialogs.Shown.empty() ? std::string() : Dialogs.Last().Content.toStdString());
        NoteNamedCopies();
    }
    void NoteNamedCopies()
    {
        static const QRegularExpression named(QStringLiteral("Your edits of \"([^\"]+)\" are not merged into the fresh file; your copy is kept in \"([^\"]+)\""));
        for (const TTaskDialogSpec& spec : Dialogs.Shown)
            for (auto it = named.globalMatch(spec.Content); it.hasNext();) {
                const auto m = it.next();
                NamedCopies.insert(QDir::fromNativeSeparators(m.captured(1)), QDir::fromNativeSeparators(m.captured(2)));
            }
    }
    // Close Project, "Save?" No, and open it again: what was not saved is gone, as after a killed process.
    void CloseUnsavedAndReopen()
    {
        Dialogs.Answer(mrNo);
        Life.DoCloseProject();
        Compare.ClearComparisons();
        Dialogs.Clear();
        ASSERT_TRUE(Life.OpenProject(Project));
    }
    void DeleteFolder(const QString& name) { ASSERT_TRUE(QDir(CodeFolder() + u'/' + name).removeRecursively()); }
    // A line typed on disk into the file, at the place; followed from then on.
    void TypeOnDisk(const QString& path, int at, std::vector<TTracked>& tracked)
    {
        QStringList lines = FileLines(path);
        const int language = S().FLanguage;
        const QString line = UserLine(language, ++Id);
        lines.insert(std::clamp(at, 0, int(lines.size())), line);
        ASSERT_TRUE(WriteTextFileLines(path, lines));
        tracked.push_back({path, line});
    }
    // The merged files of the compiler's output folder that are there.
    QStringList MergedFiles() const
    {
        const TGenerationContext& c = State.Project.Context();
        QStringList files;
        for (const QString& name : CodeMergeFileNames(c.ProjectName, c.SourceFileExt, ProgramSettings().GetMergeResources()))
            if (QFileInfo(c.OutputFolder + name).isFile())
                files << c.OutputFolder + name;
        return files;
    }
    // A line in the middle and one at the end of every merged file.
    void EditEveryMergedFile(std::vector<TTracked>& tracked)
    {
        const QStringList files = MergedFiles();
        ASSERT_GE(files.size(), 3);
        for (const QString& path : files) {
            TypeOnDisk(path, int(FileLines(path).size()) / 2, tracked);
            TypeOnDisk(path, int(FileLines(path).size()), tracked);
        }
    }
    enum class TFound { Lost, InFile, Listed, Named };
    TFound Find(const TTracked& t) const
    {
        if (FileLines(t.Path).contains(t.Line))
            return TFound::InFile;
        for (const auto& entry : Compare.Entries)
            if (QDir::cleanPath(entry.FileName2) == QDir::cleanPath(t.Path) && FileLines(entry.FileName1).contains(t.Line))
                return TFound::Listed;
        for (const QString& copy : NamedCopies.values(QDir::cleanPath(t.Path)))
            if (FileLines(copy).contains(t.Line))
                return TFound::Named;
        return TFound::Lost;
    }
    // The lines of the other compilers' folders, at their next generation.
    void GenerateEveryFolderOf(const std::vector<TTracked>& tracked, const std::function<void()>& generate)
    {
        for (int language = 1; language <= 3; ++language) {
            const QString folder = QLatin1String(kCompilers[language - 1]);
            const bool waiting = std::any_of(tracked.begin(), tracked.end(), [&folder](const TTracked& t) {
                return QFileInfo(t.Path).absoluteDir().dirName() == folder;
            });
            if (waiting && S().CompilerCB.Text() != folder) {
                ChangeCompiler(language);
                generate();
            }
        }
    }
    // The lines of files in the current output folder, looked for after a generation: the lost ones are reported,
    // those named in a report leave the list (the user has been told where they are).
    QStringList Check(std::vector<TTracked>& tracked, int* named = nullptr)
    {
        QStringList lost;
        std::vector<TTracked> still;
        const QString out = QDir::cleanPath(OutputFolder());
        for (const TTracked& t : tracked) {
            if (!QDir::cleanPath(t.Path).startsWith(out + u'/')) {
                still.push_back(t);
                continue;
            }
            const TFound found = Find(t);
            if (found == TFound::Lost)
                lost << QStringLiteral("\"%1\" of %2").arg(t.Line, QDir(CodeFolder()).relativeFilePath(t.Path));
            else if (found == TFound::Named && named)
                ++*named;
            if (found == TFound::InFile || found == TFound::Listed)
                still.push_back(t);
        }
        tracked = still;
        return lost;
    }
};

// --- the table of compiler-change paths

struct TPath {
    const char* Name;
    // Runs the path for a project generated in language, the other language given; edits are made through
    // edit() at the moment the path says; the checks run after every generation.
    std::function<void(TCompilerHistory&, int language, int other, const std::function<void()>& edit,
                       const std::function<void()>& generate)>
        Run;
};

const TPath kPaths[] = {
    {"OK, Close without saving, open, generate",
     [](TCompilerHistory& t, int, int other, const auto& edit, const auto& generate) {
         edit();
         t.ChangeCompiler(other);
         t.CloseUnsavedAndReopen();
         generate();
     }},
    {"OK, Save without generating, open, switch back, generate",
     [](TCompilerHistory& t, int language, int other, const auto& edit, const auto& generate) {
         edit();
         t.ChangeCompiler(other);
         ASSERT_TRUE(t.Life.SaveProject(t.Project, false, false));
         t.CloseUnsavedAndReopen();
         t.ChangeCompiler(language);
         generate();
     }},
    {"Save, switch back, Save",
     [](TCompilerHistory& t, int language, int other, const auto& edit, const auto& generate) {
         edit();
         t.ChangeCompiler(other);
         generate();
         edit();
         t.ChangeCompiler(language);
         generate();
         edit();
         t.ChangeCompiler(other);
         generate();
     }},
    {"__HistoryBKP deleted, switch back, Save",
     [](TCompilerHistory& t, int language, int other, const auto& edit, const auto& generate) {
         edit();
         t.ChangeCompiler(other);
         generate();
         t.DeleteFolder(CodeHistory::BackupName);
         t.ChangeCompiler(language);
         generate();
     }},
    {"History deleted after a switch back, Save",
     [](TCompilerHistory& t, int language, int other, const auto& edit, const auto& generate) {
         t.ChangeCompiler(other);
         generate();
         t.ChangeCompiler(language);
         generate();
         edit();
         t.DeleteFolder(CodeHistory::HistoryName);
         generate();
     }},
    {"History deleted, no switch before, Save",
     [](TCompilerHistory& t, int, int, const auto& edit, const auto& generate) {
         edit();
         t.DeleteFolder(CodeHistory::HistoryName);
         generate();
     }},
};

} // namespace

// Every path, in every language, classic and EVE, with a line in the middle and at the end of every merged file
// each time the path edits: no line is lost, and every copy that holds a line no file holds is named.
TEST_F(TCompilerHistory, EveryCompilerChangePathKeepsTheDiskEdits)
{
    QStringList losses;
    int cases = 0, lines = 0, named = 0;
    for (const bool eve : {false, true})
        for (int language = 1; language <= 3; ++language)
            for (const TPath& path : kPaths) {
                const QString where = QStringLiteral("%1, %2 %3").arg(QLatin1String(path.Name), eve ? "EVE" : "classic", kLanguageNames[language - 1]);
                SCOPED_TRACE(where.toStdString());
                Dialogs.Answer(mrNo);
                Life.DoCloseProject();
                Compare.ClearComparisons();
                NamedCopies.clear();
                Start(QStringLiteral("path%1.lmdk").arg(++cases), eve, language);
                Generate();
                std::vector<TTracked> tracked;
                int typed = 0;
                const auto edit = [&] {
                    const size_t before = tracked.size();
                    EditEveryMergedFile(tracked);
                    typed += int(tracked.size() - before);
                };
                const auto generate = [&] {
                    Generate();
                    for (const QString& line : Check(tracked, &named))
                        losses << where + QStringLiteral(": ") + line;
                };
                path.Run(*this, language, language % 3 + 1, edit, generate);
                GenerateEveryFolderOf(tracked, generate);
                lines += typed;
            }
    std::printf("[ compiler-change paths ] %d paths x 3 languages x 2 families = %d cases, %d lines typed on disk, "
                "%d kept in copies the report named, %d lost\n",
                int(std::size(kPaths)), cases, lines, named, int(losses.size()));
    EXPECT_EQ(losses, QStringList());
}

// A seeded random walk of one project per family: lines typed into the editor and on disk into the merged files,
// buttons added, compiler changes through the dialog, saves, Close without saving and opening again, "History" or
// "__HistoryBKP" deleted now and then. After every save each line the user has on disk in the compiler's folder is
// in its file, listed, or in a copy a report named; each line the editor held at a save is in an events-code file.
// LUMIDESK_HISTORY_ROUNDS sets the number of rounds per family (300 for the full walk).
TEST_F(TCompilerHistory, NoLineIsLostInRandomRoundsWithCompilerChanges)
{
    const int rounds = qEnvironmentVariableIsSet("LUMIDESK_HISTORY_ROUNDS") ? qEnvironmentVariableIntValue("LUMIDESK_HISTORY_ROUNDS") : 40;
    for (const bool eve : {false, true}) {
        const unsigned seed = eve ? 7002u : 7001u;
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        Dialogs.Answer(mrNo);
        Life.DoCloseProject();
        Compare.ClearComparisons();
        NamedCopies.clear();
        int language = 1 + pick(3);
        Start(eve ? QStringLiteral("walkEve.lmdk") : QStringLiteral("walkClassic.lmdk"), eve, language);
        Generate();
        std::vector<TTracked> onDisk;
        QStringList editorLines;
        QStringList losses, actions;
        int saves = 0, changes = 0, reopens = 0, deletions = 0, typedOnDisk = 0, named = 0, withFolder = 0;
        const auto check = [&](int round) {
            for (const QString& line : Check(onDisk, &named))
                losses << QStringLiteral("round %1: %2").arg(round).arg(line);
            QStringList events;
            QDirIterator it(CodeFolder(), {QStringLiteral("*_events_code.*")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                if (!file.contains(QLatin1String("/History/")) && !file.contains(QLatin1String("/__HistoryBKP/")))
                    events << FileLines(file);
            }
            for (const QString& line : editorLines)
                if (!events.contains(line))
                    losses << QStringLiteral("round %1: editor line \"%2\"").arg(round).arg(line);
        };
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(QStringLiteral("%1 round %2 (seed %3)").arg(eve ? "EVE" : "classic").arg(round).arg(seed).toStdString());
            bool save = pick(2) == 0;
            const int action = pick(12);
            actions << QStringLiteral("%1: action %2, %3").arg(round).arg(action).arg(S().CompilerCB.Text());
            switch (action) {
            case 0:
            case 1:
                Doc.Insert(UserCodeEnd(Doc.Lines()), UserLine(language, ++Id));
                break;
            case 2:
            case 3:
            case 4:
            case 5: {
                const QStringList files = MergedFiles();
                if (!files.isEmpty()) {
                    const QString path = files[pick(int(files.size()))];
                    TypeOnDisk(path, pick(int(FileLines(path).size()) + 1), onDisk);
                    ++typedOnDisk;
                }
                break;
            }
            case 6:
                AddButton(QStringLiteral("B%1").arg(++Id));
                break;
            case 7:
            case 8:
                language = 1 + (language + pick(2)) % 3;
                ChangeCompiler(language);
                ++changes;
                break;
            case 9:
                CloseUnsavedAndReopen();
                language = S().FLanguage;
                ++reopens;
                save = false;
                break;
            default: {
                // A line that only a history folder held (the user's version of a conflict) goes with the folder.
                const auto inHistory = std::remove_if(onDisk.begin(), onDisk.end(), [this](const TTracked& t) { return !FileLines(t.Path).contains(t.Line); });
                withFolder += int(onDisk.end() - inHistory);
                onDisk.erase(inHistory, onDisk.end());
                if (pick(2) == 0)
                    QDir(CodeFolder() + u'/' + CodeHistory::HistoryName).removeRecursively();
                else
                    QDir(CodeFolder() + u'/' + CodeHistory::BackupName).removeRecursively();
                ++deletions;
                break;
            }
            }
            if (save) {
                for (const QString& line : Doc.Lines())
                    if (IsUserLine(line) && !editorLines.contains(line))
                        editorLines << line;
                Generate();
                ++saves;
                check(round);
            }
        }
        GenerateEveryFolderOf(onDisk, [&] {
            Generate();
            check(rounds);
        });
        std::printf("[ random compiler changes ] %s seed %u: %d rounds, %d saves, %d compiler changes, %d Close-and-open, "
                    "%d history folders deleted, %d lines typed on disk and %d in the editor, %d kept in named copies, "
                    "%d listed only and deleted with a history folder, %d lost\n",
                    eve ? "EVE" : "classic", seed, rounds, saves, changes, reopens, deletions, typedOnDisk,
                    int(editorLines.size()), named, withFolder, int(losses.size()));
        EXPECT_TRUE(losses.isEmpty()) << (eve ? "EVE: " : "classic: ") << losses.join(u'\n').toStdString() << "\nrounds:\n"
                                      << actions.join(u'\n').toStdString();
    }
}

namespace {

// The generation of the fixture, with the disk copied as it stands once the files are written and before any report
// is shown: what a process killed at that moment leaves.
class TKilledBeforeTheReport : public IProjectGeneration {
public:
    TKilledBeforeTheReport(IProjectGeneration& inner, QString folder, QString copy)
        : FInner(inner), FFolder(std::move(folder)), FCopy(std::move(copy))
    {
    }
    void Generate(const TProjectState& project, const TGenerationContext& context, TOutputSet& output) override
    {
        FInner.Generate(project, context, output);
    }
    void Written() override
    {
        QDir(FCopy).removeRecursively();
        EXPECT_EQ(CopyDirectory(FFolder, FCopy), QStringList());
        FInner.Written();
    }

private:
    IProjectGeneration& FInner;
    QString FFolder, FCopy;
};

} // namespace

// Edits kept in "History/Modified" (of files no merge covers, and of merged files with no history to merge
// against) are named by the next generation when the process ended before its report: once, then not again.
TEST_F(TCompilerHistory, KeptEditsAreNamedAfterAKillBeforeTheReport)
{
    for (const bool noHistory : {false, true}) {
        SCOPED_TRACE(noHistory ? "merged files, no history" : "files no merge covers");
        Dialogs.Answer(mrNo);
        Life.DoCloseProject();
        const QString folder = Folder.File(noHistory ? QStringLiteral("kill2") : QStringLiteral("kill1"));
        ASSERT_TRUE(QDir().mkpath(folder));
        Start(QFileInfo(folder).fileName() + QStringLiteral("/kept.lmdk"), false, 1);
        Generate();
        std::vector<TTracked> tracked;
        QStringList edited;
        if (noHistory) {
            // A switch away and back with "__HistoryBKP" deleted between: nothing to merge against.
            ChangeCompiler(2);
            Generate();
            DeleteFolder(CodeHistory::BackupName);
            ChangeCompiler(1);
            EditEveryMergedFile(tracked);
            edited = MergedFiles();
        } else {
            const QString out = OutputFolder();
            for (const QString& name : QDir(out).entryList({QStringLiteral("*.kcpar"), QStringLiteral("*.kcppi"), QStringLiteral("*.cfg"), QStringLiteral("*_resources.c")}, QDir::Files)) {
                TypeOnDisk(out + name, int(FileLines(out + name).size()), tracked);
                edited << out + name;
            }
        }
        ASSERT_FALSE(edited.isEmpty());

        // Killed once the files stand, before the report.
        const QString kept = Folder.File(QStringLiteral("killed"));
        TKilledBeforeTheReport killed(Family, folder, kept);
        Life.Generation = &killed;
        NamedCopies.clear();
        Generate();
        Life.Generation = &Family;
        // What the report named (a merged file the generation leaves as it is keeps the lines itself).
        QStringList reported = NamedCopies.uniqueKeys();
        reported.sort();
        EXPECT_FALSE(reported.isEmpty());
        for (const QString& path : reported)
            EXPECT_TRUE(edited.contains(path)) << path.toStdString();
        Dialogs.Answer(mrNo);
        Life.DoCloseProject();
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_EQ(CopyDirectory(kept, folder), QStringList());
        Dialogs.Clear();
        ASSERT_TRUE(Life.OpenProject(Project));

        // The next generation names every file, and its copy holds the user's lines.
        NamedCopies.clear();
        Generate();
        QStringList again = NamedCopies.uniqueKeys();
        again.sort();
        EXPECT_EQ(again, reported);
        for (const QString& path : reported)
            EXPECT_EQ(NamedCopies.count(path), 1) << path.toStdString();
        int named = 0;
        EXPECT_EQ(Check(tracked, &named), QStringList());
        EXPECT_GE(named, int(reported.size()));
        // Shown once: the one after says nothing more.
        NamedCopies.clear();
        Generate();
        EXPECT_TRUE(NamedCopies.isEmpty());
    }
}

// A generated line the user changed is a conflict, listed with the user's version in "History/Modified". A line
// then typed into the same file, the conflict not merged by hand, does not give the user's version up: after the
// next generation it is listed again, and the new line is in the file.
TEST_F(TCompilerHistory, AFileEditedWhileItsConflictIsOpenKeepsTheUsersVersion)
{
    Start(QStringLiteral("open.lmdk"), false, 1);
    Generate();
    const QString driver = OutputFolder() + QStringLiteral("open_driver.c");
    QStringList lines = FileLines(driver);
    ASSERT_GT(lines.size(), 4);
    lines[lines.size() / 2] = UserLine(1, ++Id);
    ASSERT_TRUE(WriteTextFileLines(driver, lines));
    std::vector<TTracked> tracked{{driver, lines[lines.size() / 2]}};
    Generate();
    ASSERT_EQ(Compare.ComparisonCount(), 1);
    ASSERT_EQ(Find(tracked[0]), TFound::Listed);

    TypeOnDisk(driver, int(FileLines(driver).size()), tracked);
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        Generate();
        EXPECT_EQ(Find(tracked[0]), TFound::Listed);
        EXPECT_EQ(Find(tracked[1]), TFound::InFile);
    }
}
