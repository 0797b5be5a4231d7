#pragma once
// A project settings store, a generation context and an empty board-quirks table bound together for the
// emission tests: a C project on PIC with an HX8347-D and a 320 x 240 page.
#include "emit/BoardQuirks.h"
#include "emit/EmitEnv.h"

#include <ostream>

struct TEmitFixture {
    TProjectSettings Settings;
    TGenerationContext Context;
    TEmitGeneration Gen;
    TBoardQuirks Quirks;
    TEmitEnv Env{Settings, Context, Gen, &Quirks};

    TEmitFixture()
    {
        Settings.FLanguage = 1;
        Settings.FArchitecture = 1;
        Controller(1);
        Settings.SetPageWidth(320);
        Settings.SetPageHeight(240);
    }
    // The applied display controller by kind (0: a name of no kind).
    void Controller(int kind)
    {
        Settings.SetControllerName(kind >= 1 && kind <= 20 ? CompatibleControllerNames()[kind - 1]
                                                           : QStringLiteral("Catalogue controller"));
    }
    void Touch(int kind)
    {
        static const char* const names[] = {"", "Default", "STMPE610", "TSC2006"};
        Settings.SetTouchControllerName(QLatin1String(names[kind]));
    }
    TEmitFixture& Text(const QString& field, const QString& value)
    {
        Settings.Field(field).SetText(value);
        return *this;
    }
    TEmitFixture& Check(const QString& field, bool on = true)
    {
        Settings.Field(field).SetChecked(on);
        return *this;
    }
};

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
