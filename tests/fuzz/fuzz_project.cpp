// Fuzzes the project file reader: the settings section, the diagrams and the screen section of arbitrary
// bytes, read into an empty project as opening a project does, after the upgrader has read them.
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "project/ProjectUpgrader.h"
#include "project_settings/ProjectSettings.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
// Answers every question with Cancel and asks for no file.
class TSilentDialogs : public IDialogs {
public:
    TTaskDialogAnswer ShowTaskDialog(const TTaskDialogSpec&) override { return {}; }
    QString GetOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetExistingDirectory(const QString&, const QString&) override { return {}; }
};
} // namespace

// The reader reaches the program folder (board files, pictures): give it an empty one of its own, so that it
// neither reads nor seeds a folder from the directory the fuzzer was started in.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir home;
    qputenv("LUMIDESK_HOME", home.path().toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TSilentDialogs dialogs;
    SetDialogs(&dialogs);
    const QString text = DecodeWin1252(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // The upgrader reads the same files first: any result, never a crash.
    QStringList upgraded = SplitTextLines(text);
    UpgradeProjectLines(upgraded, TUpgradeEnv{});
    TProjectSettings settings;
    TProjectState project(settings);
    project.ProjectFileName = QStringLiteral("fuzz.lmdk");
    QString error;
    if (LoadProjectLines(project, SplitTextLines(text), &error) && !project.Screens.empty()) {
        // What was read must write again.
        QStringList lines;
        BuildProjectLines(project, {}, lines, &error);
    }
    return 0;
}
