// The main window's side of the code windows: loading them after a generation and on opening, clearing them on
// closing, the idle check of the events-code file and the highlighter of the project's language.
#include "app/ui/MainWindow.h"

#include <QDir>
#include <QDockWidget>
#include <QFileInfo>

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
    return LanguageOfSourceExt(SourceFileExtForCompiler(settings.CompilerCB.Text()));
}

// The language of the file the User Code editor holds; without one, the project's.
int UserCodeLanguage(const TUserCodeDocument& document, const TProjectSettings& settings)
{
    const int held =
        document.FileName.isEmpty() ? 0 : LanguageOfSourceExt(QStringLiteral(".") + QFileInfo(document.FileName).suffix());
    return held != 0 ? held : ProjectLanguage(settings);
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
    // The user-code editor is painted in the language of the file it holds, which a compiler being chosen does
    // not change.
    State.ProjectSettingsHost.OnEditorsLanguage = [this](uint8_t language) {
        UserCodeForm->SetLanguage(UserCodeLanguage(UserCodeForm->Document(), State.Project.Settings()));
        GeneratedCodeForm->SetLanguage(language);
    };
    UserCodeForm->Document().OnFileChanged = [this] { UserCodeFileChanged(); };
    // Only a change of the text marks the project: reading the code with the arrow keys, or a menu's Alt key pressed
    // there, leaves a saved project saved.
    UserCodeForm->OnTextEdited = [this] {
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
    UserCodeForm->SetLanguage(UserCodeLanguage(UserCodeForm->Document(), State.Project.Settings()));
    GeneratedCodeForm->SetLanguage(ProjectLanguage(State.Project.Settings()));
}

void TfrmMain::UserCodeFileChanged()
{
    if (FDestroying || !UserCodeForm)
        return;
    const QString file = UserCodeForm->Document().FileName;
    const QString caption = file.isEmpty() ? QStringLiteral("User Code") : QStringLiteral("User Code: ") + QFileInfo(file).fileName();
    if (QDockWidget* panel = Panels[3])
        panel->setWindowTitle(caption);
    UserCodeForm->SrcEditor->setAccessibleDescription(file.isEmpty() ? QString() : QDir::toNativeSeparators(file));
    UserCodeForm->SetLanguage(UserCodeLanguage(UserCodeForm->Document(), State.Project.Settings()));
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
