// Readers of files from outside take only regular files: a named pipe (which nobody writes to) never holds the
// program in its opening, and each reader says why it read nothing.
#include <gtest/gtest.h>

#include "LifecycleFixture.h"

#include "app/MainInspector.h"
#include "editor/UserCodeDocument.h"
#include "emit/PictureCode.h"
#include "emit/ResourceCollectionModel.h"
#include "gen_classic/ClassicProjectGeneration.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"
#include "platform/picture/Picture.h"
#include "project/ProjectImport.h"
#include "project_settings/BoardFiles.h"
#include "project_settings/XmlFile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A named pipe nobody writes to. A watchdog opens its writing end every few seconds; that only succeeds while a
// reader waits in the opening, which then comes back (and Stuck tells the test) instead of hanging the run.
class TFifo {
public:
    explicit TFifo(const QString& path) : Path(path)
    {
        Made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        FWatchdog = std::thread([this] {
            std::unique_lock<std::mutex> lock(FMutex);
            while (!FWake.wait_for(lock, std::chrono::seconds(3), [this] { return FStop; })) {
                const int fd = ::open(QFile::encodeName(Path).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    Stuck = true;
                    ::close(fd);
                }
            }
        });
    }
    ~TFifo()
    {
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FStop = true;
        }
        FWake.notify_all();
        FWatchdog.join();
        QFile::remove(Path);
    }
    const QString Path;
    bool Made = false;
    std::atomic<bool> Stuck{false};

private:
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FStop = false;
    std::thread FWatchdog;
};

struct TOutsideFiles : TLifecycleTest {
    QString Fifo(const QString& name)
    {
        FFifos.push_back(std::make_unique<TFifo>(Folder.File(name)));
        EXPECT_TRUE(FFifos.back()->Made) << name.toStdString();
        return FFifos.back()->Path;
    }
    void TearDown() override
    {
        for (const auto& f : FFifos)
            EXPECT_FALSE(f->Stuck) << "a reader waited in the opening of " << f->Path.toStdString();
        FFifos.clear();
    }
    std::vector<std::unique_ptr<TFifo>> FFifos;
};

// Every message a row produced, the dialogs' included.
QString Told(const TScriptedDialogs& dialogs, const QString& own)
{
    QString all = own;
    for (const TTaskDialogSpec& s : dialogs.Shown)
        all += u'\n' + s.Instruction + u'\n' + s.Content;
    return all;
}

} // namespace

TEST_F(TOutsideFiles, APipeIsRefusedByEveryReaderWithItsReason)
{
    const QString notRegular = NotRegularFileText();
    struct TCase {
        const char* Reader;
        std::function<QString()> Read; // what the reader said (dialogs are added)
        QString Expected;
    };
    const std::vector<TCase> cases = {
        {"whole file", [&] {
             QByteArray bytes;
             QString error;
             EXPECT_FALSE(ReadFileBytes(Fifo("bytes.bin"), bytes, &error));
             return error;
         }, notRegular},
        // The opening of a project refuses what is no regular file and says why.
        {"project file", [&] {
             EXPECT_FALSE(Life.OpenProject(Fifo("pipe.lmdk")));
             EXPECT_TRUE(State.ProjectFileName.isEmpty());
             return QString();
         }, notRegular},
        {"resource collection", [&] {
             TResourceCollectionModel collection;
             EXPECT_FALSE(collection.LoadResourceCollection(Fifo("pipe.ers"), false));
             return collection.LoadError();
         }, notRegular},
        {"board definition", [&] {
             Fifo("PipeBoard.xml");
             return LoadBoardDefinition(Folder.Path(), QStringLiteral("PipeBoard")).Error;
         }, notRegular},
        {"XML file", [&] {
             QDomDocument document;
             QString error;
             EXPECT_FALSE(ParseXmlFile(Fifo("catalogue.xml"), document, &error));
             return error;
         }, notRegular},
        {"imported project", [&] {
             TImportProject import(State.Project.Settings());
             EXPECT_EQ(import.LoadForeignProjectXml(Fifo("pipe.lmgl"), Folder.Path() + QStringLiteral("/out")), 1);
             return import.LastError;
         }, notRegular},
        {"picture", [&] { return TPicture::FromFile(Fifo("pipe.bmp")).Error(); }, notRegular},
        {"picture header", [&] {
             int width = 1, height = 1;
             EXPECT_FALSE(CheckPictureFile(Fifo("head.bmp"), width, height));
             return notRegular;
         }, notRegular},
        {"user code", [&] {
             TUserCodeDocument document;
             QString error;
             EXPECT_FALSE(document.LoadFromFile(Fifo("pipe_events_code.c"), &error));
             EXPECT_EQ(FileStamp(Fifo("stamp.c")), 0u);
             return error;
         }, notRegular},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Reader);
        ASSERT_FALSE(c.Expected.isEmpty()); // every text holds the empty one
        Dialogs.Clear();
        const QString said = Told(Dialogs, c.Read());
        EXPECT_TRUE(said.contains(c.Expected)) << said.toStdString();
    }
}

// The scene of the fault: a project whose resource collection file is a pipe. Generate Code comes back and says
// why nothing was generated; the project's file is written.
TEST_F(TOutsideFiles, GenerateCodeWithAPipeForTheCollectionSaysSo)
{
    const QString project = Folder.File(QStringLiteral("Piped.lmdk"));
    ASSERT_TRUE(QFile::copy(FixturePath("../../resources/program/Projects/Thermostat.lmdk"), project));
    QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    TResourceCollectionModel collection;
    TClassicProjectGeneration generation;
    generation.Resources = &collection;
    Life.Generation = &generation;
    ASSERT_TRUE(Life.OpenProject(project));
    const QString pipe = Fifo(QStringLiteral("Piped.ers"));
    collection.OpenCollection(pipe, true);
    Dialogs.Clear();
    ASSERT_TRUE(Life.SaveProject(State.ProjectFileName, false, true));
    EXPECT_FALSE(Life.LastGenerationSucceeded);
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Code generation failed"));
    EXPECT_TRUE(Dialogs.Last().Content.contains(QDir::toNativeSeparators(pipe))) << Dialogs.Last().Content.toStdString();
    EXPECT_TRUE(Dialogs.Last().Content.contains(NotRegularFileText()));
}

// The generated files a generation reads back (main and events-code files) are refused the same way.
TEST_F(TOutsideFiles, GenerateCodeWithAPipeForTheMainFileSaysSo)
{
    const QString project = Folder.File(QStringLiteral("Piped.lmdk"));
    ASSERT_TRUE(QFile::copy(FixturePath("../../resources/program/Projects/Thermostat.lmdk"), project));
    QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    TClassicProjectGeneration generation;
    Life.Generation = &generation;
    ASSERT_TRUE(Life.OpenProject(project));
    ASSERT_TRUE(Life.SaveProject(State.ProjectFileName, false, true));
    ASSERT_TRUE(Life.LastGenerationSucceeded);
    const QString main = State.Project.Context().OutputFolder + QStringLiteral("Piped_main.c");
    ASSERT_TRUE(QFile::remove(main));
    const QString pipe = Fifo(QDir(Folder.Path()).relativeFilePath(main));
    Dialogs.Clear();
    ASSERT_TRUE(Life.SaveProject(State.ProjectFileName, false, true));
    EXPECT_FALSE(Life.LastGenerationSucceeded);
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Code generation failed"));
    EXPECT_TRUE(Dialogs.Last().Content.contains(QLatin1String("Piped_main.c"))) << Dialogs.Last().Content.toStdString();
}
