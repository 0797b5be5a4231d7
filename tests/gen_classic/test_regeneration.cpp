// A generated project on disk: a second generation without edits changes no file's bytes, and a generation
// whose last file cannot be written leaves every file as it was.
#include "ClassicFixture.h"

#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every file of a folder with its bytes.
QMap<QString, QByteArray> FolderBytes(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile f(folder + u'/' + name);
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    return files;
}

// A project of every classic kind (static and dynamic screens, pictures, a handler) generated into a folder of
// its own the way a save does it: the user-code editor holds what the events-code file holds.
struct TOnDisk {
    QTemporaryDir Dir;
    TClassicProject P;
    explicit TOnDisk(int language) : P(language)
    {
        P.Context.OutputFolder = Dir.path() + u'/';
        P.FillBoardConnections();
        P.Project.EventHandlerNames = {QStringLiteral("GoBack")};
        TMyScreen* s = P.Screen(QStringLiteral("Screen1"));
        s->StartScreen = true;
        Kv<IKvEvents>(P.Add(s, "TDgrButton", QStringLiteral("Button1")))->SetOnClick(QStringLiteral("GoBack"));
        P.Add(s, "TDgrLabel", QStringLiteral("Label1"), true);
        P.Add(s, "TDgrCheckBox", QStringLiteral("CheckBox1"));
        P.Add(s, "TDgrProgressBar", QStringLiteral("ProgressBar1"));
        TMyScreen* s2 = P.Screen(QStringLiteral("Screen2"), true);
        P.Add(s2, "TDgrBox", QStringLiteral("Box1"), true);
        P.Add(s2, "TDgrCircleButton", QStringLiteral("CircleButton1"));
    }
    QString EventsFile() const
    {
        const int language = P.Settings.FLanguage;
        return P.Context.OutputFolder + P.Context.ProjectName
               + QLatin1String(language == 1 ? "_events_code.c" : language == 2 ? "_events_code.kpas" : "_events_code.kbas");
    }
    // One save's generation; the set is returned unwritten.
    TOutputSet Generate()
    {
        P.Context.EventsFileExisted = QFileInfo::exists(EventsFile());
        QStringList editor;
        if (P.Context.EventsFileExisted)
            ReadTextFileLines(EventsFile(), editor);
        TProjectSnapshot snapshot = P.Snapshot();
        snapshot.UserCodeLines = [editor] { return editor; };
        TOutputSet output;
        P.Report = TGenerationReport();
        GenerateClassic(snapshot, P.Settings, P.Context, output, P.Report, &P.Quirks);
        ++P.Context.GenerationCount;
        return output;
    }
};

struct TFailureHook {
    explicit TFailureHook(std::function<bool(const QString&, const QString&)> hook)
    {
        TOutputSet::FailureHook = std::move(hook);
    }
    ~TFailureHook() { TOutputSet::FailureHook = nullptr; }
};

} // namespace

TEST(ClassicRegeneration, SecondGenerationWithoutEditsChangesNoByte)
{
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        TOnDisk project(language);
        QString error;
        ASSERT_TRUE(project.Generate().WriteAll(&error)) << error.toStdString();
        const QMap<QString, QByteArray> first = FolderBytes(project.Dir.path());
        for (const char* part : {"_objects", "_driver", "_events_code", "_main"})
            EXPECT_TRUE(std::any_of(first.keyBegin(), first.keyEnd(),
                                    [part](const QString& name) { return name.contains(QLatin1String(part)); }))
                << part;

        const TOutputSet second = project.Generate();
        for (const QString& path : second.Paths()) {
            const QString name = QFileInfo(path).fileName();
            EXPECT_EQ(second.Bytes(path).toStdString(), first.value(name).toStdString()) << name.toStdString();
        }
        ASSERT_TRUE(second.WriteAll(&error)) << error.toStdString();
        EXPECT_EQ(FolderBytes(project.Dir.path()), first);
    }
}

// The last file of the set fails, while its temporary is written or while it replaces its target: the files of
// the first generation keep their bytes and no new file is left behind, also in a folder that was empty.
TEST(ClassicRegeneration, FailedLastFileLeavesEveryFileAsItWas)
{
    for (const char* step : {"write", "replace"}) {
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(std::string(step) + (existing ? " over a generated project" : " into an empty folder"));
            TOnDisk project(1);
            if (existing) {
                ASSERT_TRUE(project.Generate().WriteAll());
                // An edit that changes every generated file.
                project.P.Context.ProjectName = QStringLiteral("Demo");
                project.P.Project.Screens.front()->Name = QStringLiteral("Home");
                project.P.Settings.Field(QStringLiteral("EnableTPCheckBox"))
                    .SetChecked(!project.P.Settings.Field(QStringLiteral("EnableTPCheckBox")).Checked());
            }
            const QMap<QString, QByteArray> before = FolderBytes(project.Dir.path());
            const TOutputSet output = project.Generate();
            ASSERT_GE(output.Count(), 4);
            const QString last = output.Paths().last();
            int calls = 0;
            TFailureHook hook([&](const QString& s, const QString& path) {
                ++calls;
                return s == QLatin1String(step) && path == last;
            });
            QString error;
            EXPECT_FALSE(output.WriteAll(&error));
            EXPECT_GT(calls, 1);
            EXPECT_TRUE(error.contains(QFileInfo(last).fileName())) << error.toStdString();
            EXPECT_EQ(FolderBytes(project.Dir.path()), before);
        }
    }
}
