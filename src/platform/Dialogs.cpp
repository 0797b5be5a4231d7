/*
 * Routes dialog calls to one replaceable implementation held in a static pointer. While that
 * pointer is null, a scripted object answers instead, so callers need no null check of their own.
 */
#include "platform/Dialogs.h"

namespace {
// Returns the pointer itself by reference, so that SetDialogs can assign through it.
IDialogs*& Installed()
{
    static IDialogs* dialogs = nullptr;
    return dialogs;
}

TScriptedDialogs& Fallback()
{
    static TScriptedDialogs fallback;
    return fallback;
}
} // namespace

IDialogs& Dialogs()
{
    IDialogs* d = Installed();
    return d ? *d : Fallback();
}

void SetDialogs(IDialogs* dialogs)
{
    Installed() = dialogs;
}

// The spec is recorded and OnShow runs before the queue is looked at, so OnShow can still add the
// answer to this very dialog.
TTaskDialogAnswer TScriptedDialogs::ShowTaskDialog(const TTaskDialogSpec& spec)
{
    Shown.push_back(spec);
    if (OnShow)
        OnShow(spec);
    if (Answers.empty())
        return {mrCancel, false};
    TTaskDialogAnswer a = Answers.front();
    Answers.pop_front();
    return a;
}

QString TScriptedDialogs::NextFile(const QString& request)
{
    FileRequests << request;
    if (FileAnswers.empty())
        return QString();
    QString f = FileAnswers.front();
    FileAnswers.pop_front();
    return f;
}

QString TScriptedDialogs::GetOpenFileName(const QString& caption, const QString&, const QString&)
{
    return NextFile(caption);
}

QString TScriptedDialogs::GetSaveFileName(const QString& caption, const QString&, const QString&)
{
    return NextFile(caption);
}

QString TScriptedDialogs::GetExistingDirectory(const QString& caption, const QString&)
{
    return NextFile(caption);
}

// FPrevious is read before the replacement. Nested scopes must end in reverse order, or an older
// pointer comes back.
TDialogsScope::TDialogsScope(IDialogs* dialogs)
    : FPrevious(Installed())
{
    SetDialogs(dialogs);
}

TDialogsScope::~TDialogsScope()
{
    SetDialogs(FPrevious);
}

void ShowMessageBox(const QString& title, const QString& text, TTaskIcon icon)
{
    TTaskDialogSpec spec;
    spec.Title = title;
    spec.Content = text;
    spec.MainIcon = icon;
    spec.Buttons = tbOk;
    Dialogs().ShowTaskDialog(spec);
}
