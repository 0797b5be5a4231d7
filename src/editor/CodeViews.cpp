/*
 * Picks a project's code files out of the output folder, passes them to the views that show them,
 * and decides when a key press in the code counts as an edit and whether to start the compiler.
 * CodeViewFiles gathers the paths without opening a file, and LoadGeneratedCodeView then loads the
 * events code into the user code document and the other files into the panel. The key test and the
 * compiler question work apart from that path and keep no state here.
 */
#include "editor/CodeViews.h"

#include "editor/GeneratedCodePanel.h"
#include "editor/UserCodeDocument.h"
#include "platform/Dialogs.h"
#include "platform/DmDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace {
QStringList ListFiles(const QDir& dir, const QString& pattern)
{
    // Without the Hidden and System filters, entryList would leave out files with those
    // attributes.
    return dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
} // namespace

TCodeViewFiles CodeViewFiles(const QString& outputFolder, const QString& projectName, int language)
{
    TCodeViewFiles result;
    const QString ext = language == 1 ? QStringLiteral(".c")
                        : language == 2 ? QStringLiteral(".kpas")
                        : language == 3 ? QStringLiteral(".kbas")
                                        : QString();
    // An unknown language number leaves ext empty, so it ends here with an empty result, as an
    // empty folder or project name does.
    if (ext.isEmpty() || outputFolder.isEmpty() || projectName.isEmpty())
        return result;
    const QDir dir(outputFolder);
    QStringList names = ListFiles(dir, u'*' + ext);
    if (language == 1) {
        for (const QString& h : ListFiles(dir, QStringLiteral("*.h")))
            if (h.compare(QLatin1String("__T6963C.h"), Qt::CaseInsensitive) != 0)
                names << h;
    }
    // Whole names are compared, ignoring case: for project "Demo" in language 2, "demo_main.kpas"
    // is taken and "Demo_old.kpas" is not.
    const QStringList taken{projectName + QStringLiteral("_main") + ext,      projectName + QStringLiteral("_events_code") + ext,
                            projectName + QStringLiteral("_driver") + ext,    projectName + QStringLiteral("_objects") + ext,
                            projectName + QStringLiteral("_resources") + ext, projectName + QStringLiteral("_objects.h"),
                            projectName + QStringLiteral("_resources.h"),     projectName + QStringLiteral("_types") + ext};
    for (const QString& name : names) {
        if (name.trimmed().isEmpty() || !taken.contains(name, Qt::CaseInsensitive))
            continue;
        const QString path = dir.filePath(name);
        if (name.contains(QLatin1String("_events_code"), Qt::CaseInsensitive))
            result.EventsCode = path;
        else
            result.Generated << path;
    }
    return result;
}

void LoadGeneratedCodeView(const TCodeViewFiles& files, IGeneratedCodePanel& panel, TUserCodeDocument& userCode)
{
    // The caret is restored after a successful load, since its position belongs to that text.
    // Without an events file the document stays as it was.
    if (!files.EventsCode.isEmpty() && QFileInfo(files.EventsCode).isFile() && userCode.LoadFromFile(files.EventsCode))
        userCode.RestoreCaret(UserCodePositionFile(files.EventsCode));
    if (!files.Generated.isEmpty())
        panel.ShowGeneratedFiles(files.Generated);
}

bool IsCodeEditKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Shift is not tested, so capitals count as edits while shortcuts such as Ctrl+C do not.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (modifiers & Qt::KeypadModifier) {
        // The digits and the operator keys of the numeric keypad.
        return (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Asterisk || key == Qt::Key_Plus
               || key == Qt::Key_Comma || key == Qt::Key_Minus || key == Qt::Key_Period || key == Qt::Key_Slash
               || key == Qt::Key_Enter;
    }
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Backspace
           || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Delete;
}

int CodeEditKeyPressed(const QString& compilerName, const std::function<void()>& startCompiler)
{
    const int answer = AskRememberedQuestion(TRememberedQuestion::CodeEdit, QString(),
                                             QStringLiteral("Would you like to run ") + compilerName + u'?', QString());
    // The answer is returned whether or not a compiler was started, and startCompiler may be
    // empty.
    if (answer == mrYes && startCompiler)
        startCompiler();
    return answer;
}
