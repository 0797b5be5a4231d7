// The main window's side of the code windows: loading them after a generation and on opening, clearing them on
// closing, the idle check of the events-code file and the highlighter of the project's language.
#include "app/ui/MainWindow.h"

#include <QDockWidget>

#include "app/ui/Panels.h"
#include "editor/CodeViews.h"
#include "editor/ui/CodeEditor.h"
#include "project/ProjectNames.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"
#include "platform/FileUtils.h"
#include "platform/Registry.h"

namespace {
// The project's language; while the settings have not derived it, the one of the compiler's name.
int ProjectLanguage(const TProjectSettings& settings)
{
    if (settings.FLanguage != 0)
        return settings.FLanguage;
    const QString ext = SourceFileExtForCompiler(settings.CompilerCB.Text());
    return ext == QLatin1String(".c") ? 1 : ext == QLatin1String(".kpas") ? 2 : ext == QLatin1String(".kbas") ? 3 : 0;
}
} // namespace

void TfrmMain::WireCodeWindows()
{
    Lifecycle.UserCode = &UserCodeForm->Document();
    // The event pages add, rename and remove their routines in the user-code editor's lines.
    Inspector.UserCodeLines = [this]() -> IUserCodeLines* { return &UserCodeForm->Document(); };
    TLifecycleViews& v = Lifecycle.Views;
    v.LoadGeneratedCodeView = [this] {
        const TGenerationContext& context = State.Project.Context();
        const int language = ProjectLanguage(State.Project.Settings());
        ::LoadGeneratedCodeView(CodeViewFiles(context.OutputFolder, context.ProjectName, language), *GeneratedCodeForm,
                                UserCodeForm->Document());
        // Until the settings' compiler change reaches the windows, they follow the language here.
        SetEditorsLanguage();
    };
    v.ClearGeneratedCodeView = [this] {
        GeneratedCodeForm->ClearGeneratedCode();
        // The closed project's code leaves the editor: nothing typed there could be saved any more.
        UserCodeForm->Document().Clear();
    };
    State.ProjectSettingsHost.OnEditorsLanguage = [this](uint8_t language) {
        UserCodeForm->SetLanguage(language);
        GeneratedCodeForm->SetLanguage(language);
    };
    UserCodeForm->OnEditorKey = [this] {
        if (!State.ProjectFileName.isEmpty())
            State.Modified = true;
    };
    UserCodeForm->OnDisplayPanel = [this] { GiveKeysTo(DisplayPanel); };
    GeneratedCodeForm->CompilerName = [this] { return State.Project.Settings().CompilerCB.Text(); };
    GeneratedCodeForm->StartCompiler = [this] {
        Lifecycle.StartCompiler(TRegistry());
        UpdateProjectActions();
    };
}

void TfrmMain::SetEditorsLanguage()
{
    const int language = ProjectLanguage(State.Project.Settings());
    UserCodeForm->SetLanguage(language);
    GeneratedCodeForm->SetLanguage(language);
}

void TfrmMain::CheckUserCodeFileChanged()
{
    if (FDestroying || !UserCodeForm || State.ProjectFileName.isEmpty() || Lifecycle.Busy())
        return;
    const TProjectSettings& settings = State.Project.Settings();
    const QString path =
        EventsCodeFileName(State.ProjectFileName, settings.CompilerCB.Text(), ProjectLanguage(settings));
    UserCodeForm->CheckUserCodeFileChanged(path, ExtractFileNameWithoutExt(State.ProjectFileName));
}
