// Fuzzes the project file reader: the settings section, the diagrams and the screen section of arbitrary
// bytes, read into an empty project as opening a project does.
#include "app/ProjectFile.h"
#include "app/ProjectState.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "project_settings/ProjectSettings.h"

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TSilentDialogs dialogs;
    SetDialogs(&dialogs);
    const QString text = DecodeWin1252(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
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
