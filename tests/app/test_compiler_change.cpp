// A change of compiler through the "Project Settings" dialog keeps the user's code: the editor's unsaved text, the
// events code carried into the new language, and the edits made on disk to the files of the compiler switched
// back to. A seeded random walk of edits, saves and compiler changes loses no line, classic and EVE.
#include <gtest/gtest.h>

#include "CompilerChangeFixture.h"

#include "gen_eve/EveGcc.h"

#include "components/ComponentKinds.h"
#include "components/FactoryContext.h"
#include "components/KvInterfaces.h"
#include "platform/diagram/Diagram.h"
#include "project/MyScreen.h"
#include "project/ProjectNames.h"

#include <QDir>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <random>

namespace {

struct TCompilerChange : TCompilerChangeFixture {
    QString EventsFileOf(int language) const
    {
        return EventsCodeFileName(State.ProjectFileName, QLatin1String(kCompilers[language - 1]), language);
    }
    void NewProject(const QString& name, bool eve, int language)
    {
        ASSERT_TRUE(Life.CreateNewProject(Folder.File(name)));
        S().SetControllerName(QLatin1String(eve ? "FT810" : "HX8347-D"));
        if (S().IsFT800Project())
            FillFt800Fields(S());
        else {
            FillClassicTouchFields(S());
            FillPlaceholders(S());
        }
        S().CompilerCB.SetText(QLatin1String(kCompilers[language - 1]));
        S().FLanguage = 0;
        S().FArchitecture = 0;
        S().DeriveLanguageAndArchitecture();
        S().UpdateSourceFileExt();
    }
    void Save()
    {
        Dialogs.Clear();
        Life.actSaveProjectExecute();
        ASSERT_TRUE(Life.LastGenerationSucceeded) << (Dialogs.Shown.empty() ? std::string() : Dialogs.Last().Content.toStdString());
    }
    TDiagramControl* AddButton(const QString& name, const QString& handler)
    {
        TFactoryContext context;
        auto c = CreateComponent(QStringLiteral("TDgrButton"), context);
        c->Name = name;
        Kv<IKvTextProperty>(c.get())->SetText(name);
        Kv<IKvEvents>(c.get())->SetOnClick(handler);
        return State.CurrentScreen->Diagram()->AddControl(std::move(c));
    }
    // Every file of the project's code folder whose lines hold the line.
    QStringList FilesHolding(const QString& line) const
    {
        QStringList found;
        const QFileInfo project(State.ProjectFileName);
        QDirIterator it(project.absolutePath() + u'/' + project.completeBaseName() + QStringLiteral("_Code"), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (FileLines(file).contains(line))
                found << file;
        }
        return found;
    }
    bool AskedAboutAnOutsideChange() const
    {
        for (const TTaskDialogSpec& spec : Dialogs.Shown)
            if (spec.Content.contains(QLatin1String("has changed outside")))
                return true;
        return false;
    }
};

} // namespace

// The user types a line into the events code of a language already generated and switches to another one whose
// code folder exists: no "File changed" question (no file changed), the line is written to its file before the
// other language's file is shown, and switching back shows it again.
TEST_F(TCompilerChange, ALineTypedBeforeASwitchIsWrittenToItsFile)
{
    NewProject(QStringLiteral("typed.lmdk"), false, 1);
    AddButton(QStringLiteral("Button1"), QStringLiteral("Button1OnClick"));
    Save();
    ChangeCompiler(2);
    Save();
    ChangeCompiler(1);
    EXPECT_EQ(Doc.FileName, EventsFileOf(1));

    const QString typed = UserLine(1, 1);
    Doc.Insert(UserCodeEnd(Doc.Lines()), typed);
    ASSERT_TRUE(Doc.Modified());
    Dialogs.Clear();
    S().FOpenedLanguage = S().FLanguage;
    S().FOpenedArchitecture = S().FArchitecture;
    Dlg.FormShow();
    S().CompilerCB.SetItemIndex(S().CompilerCB.IndexOfItem(QLatin1String(kCompilers[1])));
    // The idle check of the main window runs while the window is open: the project now names the Pascal file.
    EXPECT_EQ(Doc.CheckUserCodeFileChanged(EventsFileOf(2), QStringLiteral("typed")), TUserCodeCheck::Unchanged);
    ASSERT_EQ(Dlg.Ok_BtnClick(), TProjectSettingsDialog::TOkResult::Closed);
    EXPECT_FALSE(AskedAboutAnOutsideChange());
    EXPECT_TRUE(FileLines(EventsFileOf(1)).contains(typed));
    EXPECT_EQ(Doc.FileName, EventsFileOf(2));
    EXPECT_FALSE(Doc.Modified());
    EXPECT_EQ(Doc.CheckUserCodeFileChanged(EventsFileOf(2), QStringLiteral("typed")), TUserCodeCheck::Unchanged);

    ChangeCompiler(1);
    EXPECT_TRUE(Doc.Lines().contains(typed));
    Save();
    EXPECT_TRUE(FileLines(EventsFileOf(1)).contains(typed));
    EXPECT_FALSE(AskedAboutAnOutsideChange());
}

// The file the editor holds, changed by another program, is still asked about while another language is chosen.
TEST_F(TCompilerChange, AnOutsideChangeOfTheHeldFileIsStillAsked)
{
    NewProject(QStringLiteral("outside.lmdk"), false, 1);
    AddButton(QStringLiteral("Button1"), QStringLiteral("Button1OnClick"));
    Save();
    QStringList lines = FileLines(EventsFileOf(1));
    lines.insert(UserCodeEnd(lines), QStringLiteral("int fromOutside;"));
    ASSERT_TRUE(WriteTextFileLines(EventsFileOf(1), lines));
    QFile(EventsFileOf(1)).setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime);
    Dialogs.Clear();
    Dialogs.Answer(mrYes);
    EXPECT_EQ(Doc.CheckUserCodeFileChanged(EventsFileOf(2), QStringLiteral("outside")), TUserCodeCheck::Reloaded);
    EXPECT_TRUE(AskedAboutAnOutsideChange());
    EXPECT_TRUE(Doc.Lines().contains(QStringLiteral("int fromOutside;")));
}

// EVE, C -> Pascal -> Basic: the user's C code is carried, the program's empty routines of C and Pascal are not
// (each language gets its own), and the user is told once, at the change, that the file holds code written for
// another language.
TEST_F(TCompilerChange, CarriedEventsCodeLeavesTheOldLanguagesEmptyRoutinesBehind)
{
    NewProject(QStringLiteral("carry.lmdk"), true, 1);
    AddButton(QStringLiteral("Button1"), QStringLiteral("Button1OnClick"));
    AddButton(QStringLiteral("Button2"), QStringLiteral("Button2OnClick"));
    Save();
    QStringList lines = Doc.Lines();
    const int header = int(lines.indexOf(QStringLiteral("void Button1OnClick() {")));
    ASSERT_GE(header, 0) << lines.join(u'\n').toStdString();
    Doc.Insert(header + 1, QStringLiteral("  pressed++;"));
    Save();

    const struct {
        int Language;
        const char* EmptyRoutine; // the language's own empty routine for Button2OnClick
        const char* From;         // the language whose file was carried
        QStringList OldEmptyRoutines;
    } steps[] = {{2, "procedure Button2OnClick();", "written for C", {"void Button2OnClick() {"}},
                 {3, "sub procedure Button2OnClick()", "written for Pascal", {"void Button2OnClick() {", "procedure Button2OnClick();"}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Language);
        Dialogs.Clear();
        ChangeCompiler(step.Language);
        // The file is written at the change, and what was carried is said then, once.
        int told = 0;
        for (const TTaskDialogSpec& spec : Dialogs.Shown)
            told += spec.Instruction == QLatin1String("Events code written") && spec.Content.contains(QLatin1String(step.From));
        EXPECT_EQ(told, 1);
        EXPECT_EQ(Doc.FileName, EventsFile());
        EXPECT_TRUE(Doc.Lines().contains(QStringLiteral("  pressed++;")));
        Reported.clear();
        Save();
        const QStringList events = FileLines(EventsFile());
        const QString text = events.join(u'\n');
        EXPECT_TRUE(events.contains(QStringLiteral("  pressed++;"))) << text.toStdString();
        for (const QString& old : step.OldEmptyRoutines)
            EXPECT_EQ(events.count(old), 0) << old.toStdString() << "\n" << text.toStdString();
        // The head's declaration and the new language's routine.
        EXPECT_EQ(events.count(QLatin1String(step.EmptyRoutine)), 2) << text.toStdString();
        EXPECT_EQ(Reported.filter(QLatin1String(step.From)).size(), 0) << Reported.join(u'\n').toStdString();
        Reported.clear();
        Save();
        EXPECT_EQ(Reported.filter(QStringLiteral("written for")).size(), 0);
    }
}

// Lines typed on disk into the driver and main files of a compiler are merged at its next generation, also when
// the project went to another compiler and came back.
TEST_F(TCompilerChange, EditsOnDiskOfTheCompilerSwitchedBackToAreMerged)
{
    NewProject(QStringLiteral("back.lmdk"), false, 1);
    AddButton(QStringLiteral("Button1"), QStringLiteral("Button1OnClick"));
    Save();
    const TGenerationContext& c = State.Project.Context();
    const QString driver = c.OutputFolder + c.ProjectName + QStringLiteral("_driver.c");
    QStringList lines = FileLines(driver);
    lines << QStringLiteral("int addedOnDisk;");
    ASSERT_TRUE(WriteTextFileLines(driver, lines));
    QFile(driver).setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime);
    ChangeCompiler(2);
    Save();
    ChangeCompiler(1);
    AddButton(QStringLiteral("Button2"), QStringLiteral("Button2OnClick"));
    Save();
    EXPECT_TRUE(FileLines(driver).contains(QStringLiteral("int addedOnDisk;")));
}

// A seeded random walk: lines typed into the events-code editor and into the driver and main files on disk,
// buttons added, saves, and compiler changes through the dialog among the three languages. After every save each
// line the user typed is in a file of the code folder that is not a copy made by the history: the events code of
// its language (or of a language it was carried into), or the file it was typed into.
// LUMIDESK_PROPERTY_ROUNDS sets the number of rounds (one project each), LUMIDESK_PROPERTY_SEED the first seed.
TEST_F(TCompilerChange, NoLineIsLostThroughCompilerChanges)
{
    const int rounds = qEnvironmentVariableIsSet("LUMIDESK_PROPERTY_ROUNDS") ? qEnvironmentVariableIntValue("LUMIDESK_PROPERTY_ROUNDS") : 4;
    const unsigned seed = qEnvironmentVariableIsSet("LUMIDESK_PROPERTY_SEED") ? unsigned(qEnvironmentVariableIntValue("LUMIDESK_PROPERTY_SEED")) : 70u;
    QStringList losses;
    int tracked = 0;
    int id = 0;
    for (int round = 0; round < rounds; ++round) {
        std::mt19937 rng(seed + unsigned(round));
        auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        const bool eve = round % 2 == 1;
        int language = 1 + pick(3);
        const QString where = QStringLiteral("round %1 (seed %2, %3)").arg(round).arg(seed + unsigned(round)).arg(eve ? "EVE" : "classic");
        SCOPED_TRACE(where.toStdString());
        Dialogs.Answer(mrNo);
        Life.DoCloseProject();
        Dialogs.Clear();
        NewProject(QStringLiteral("change%1.lmdk").arg(round), eve, language);
        ++id;
        AddButton(QStringLiteral("B%1").arg(id), QStringLiteral("H%1").arg(id));
        Save();
        std::vector<std::pair<QString, QString>> typed; // (file the line must stay in, line)
        for (int step = 0; step < 8; ++step) {
            switch (pick(5)) {
            case 0: { // a line typed into the user code of the editor
                const QString line = UserLine(language, ++id);
                Doc.Insert(UserCodeEnd(Doc.Lines()), line);
                typed.emplace_back(EventsFile(), line);
                break;
            }
            case 1: { // a line typed on disk into the driver or the main file
                const TGenerationContext& c = State.Project.Context();
                const QString path = c.OutputFolder + c.ProjectName + (pick(2) ? QStringLiteral("_driver") : QStringLiteral("_main")) + c.SourceFileExt;
                QStringList lines = FileLines(path);
                const QString line = UserLine(language, ++id);
                lines.insert(int(lines.size()), line);
                ASSERT_TRUE(WriteTextFileLines(path, lines));
                QFile(path).setFileTime(QDateTime::currentDateTime().addSecs(4 + step), QFileDevice::FileModificationTime);
                typed.emplace_back(path, line);
                break;
            }
            case 2:
                ++id;
                AddButton(QStringLiteral("B%1").arg(id), QStringLiteral("H%1").arg(id));
                break;
            default: // another compiler
                language = 1 + (language + pick(2)) % 3;
                ChangeCompiler(language);
                break;
            }
            Save();
            for (const auto& [file, line] : typed) {
                ++tracked;
                const QStringList holding = FilesHolding(line);
                bool kept = holding.contains(file);
                for (const QString& f : holding)
                    kept = kept || (f.contains(QLatin1String("_events_code")) && !f.contains(QLatin1String("History")));
                if (!kept)
                    losses << QStringLiteral("%1 step %2: \"%3\" of %4 (found in: %5)").arg(where).arg(step).arg(line, QFileInfo(file).fileName(), holding.join(QStringLiteral(", ")));
            }
        }
    }
    EXPECT_TRUE(losses.isEmpty()) << losses.size() << " of " << tracked << " lost:\n" << losses.join(u'\n').toStdString();
}
