#pragma once
// The user-code fixture with the "Project Settings" dialog over it: the compiler is changed as the user changes
// it, in the dialog, then OK.
#include "UserCodeFixture.h"

#include "app/ProjectSettingsDialog.h"

// The compilers of the three languages, in the order of the language numbers (1 C, 2 Pascal, 3 Basic).
inline const char* const kCompilers[] = {"korvaC PRO for PIC", "korvaPascal PRO for PIC", "korvaBasic PRO for PIC"};

// A line the user types, unique by its number, in the language's form.
inline QString UserLine(int language, int id)
{
    switch (language) {
    case 2: return QStringLiteral("var u%1: byte;").arg(id);
    case 3: return QStringLiteral("dim u%1 as byte").arg(id);
    default: return QStringLiteral("int u%1;").arg(id);
    }
}

// Where the user code of an events-code file ends (its end marker), for a typed line to go before it.
inline int UserCodeEnd(const QStringList& lines)
{
    for (int i = 0; i < int(lines.size()); ++i)
        if (lines[i].contains(QLatin1String("end of user code"), Qt::CaseInsensitive))
            return i;
    return int(lines.size());
}

struct TCompilerChangeFixture : TUserCodeFixture {
    TProjectSettingsDialog Dlg{State};

    void SetUp() override
    {
        TUserCodeFixture::SetUp();
        // As the main window: the new language's events code is written when it is not there yet, then loaded.
        Dlg.Views.LoadGeneratedCodeView = [this] {
            Life.StartEventsCodeFile();
            Life.Views.LoadGeneratedCodeView();
        };
        Dlg.Views.UserCode = &Doc;
    }
    TProjectSettings& S() { return State.Project.Settings(); }
    // The compiler of the language chosen in the dialog and OK pressed, as the window does it.
    void ChangeCompiler(int language)
    {
        S().FOpenedLanguage = S().FLanguage;
        S().FOpenedArchitecture = S().FArchitecture;
        Dlg.FormShow();
        const int index = S().CompilerCB.IndexOfItem(QLatin1String(kCompilers[language - 1]));
        ASSERT_GE(index, 0);
        S().CompilerCB.SetItemIndex(index);
        ASSERT_EQ(S().FLanguage, language);
        ASSERT_EQ(Dlg.Ok_BtnClick(), TProjectSettingsDialog::TOkResult::Closed);
    }
};
