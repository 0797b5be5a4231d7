#pragma once
// A project built in code for the classic generator's tests: a settings store, screens with components, and
// the generation of it into an output set.
#include "project/ProjectState.h"
#include "components/ComponentKinds.h"
#include "components/FactoryContext.h"
#include "components/KvInterfaces.h"
#include "emit/BoardQuirks.h"
#include "emit/FontEngine.h"
#include "emit/OutputSet.h"
#include "emit/ProjectSnapshot.h"
#include "gen_classic/ClassicGenerator.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramControl.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"
#include "project_settings/SettingsValueRules.h"

// The touch panel's pins and values a board definition gives, for every touch controller of a classic project.
inline void FillClassicTouchFields(TProjectSettings& settings)
{
    const char* const touch[][2] = {
        {"DRIVEX_LEFT", "LATB0_bit"},  {"DRIVEX_RIGHT", "LATB1_bit"},  {"DRIVEY_UP", "LATB2_bit"},
        {"DRIVEY_DOWN", "LATB3_bit"},  {"DRIVEX_LEFT_DIRECTION", "TRISB0_bit"},
        {"DRIVEX_RIGHT_DIRECTION", "TRISB1_bit"}, {"DRIVEY_UP_DIRECTION", "TRISB2_bit"},
        {"DRIVEY_DOWN_DIRECTION", "TRISB3_bit"}, {"ADC_THRESHOLD", "900"}, {"STMPE610_THRESHOLD", "20"},
        {"TSC2006_CS_Edt", "LATC2_bit"}, {"TSC2006_CS_Direction_Edt", "TRISC2_bit"}, {"TSC2006_RST_Edt", "LATC3_bit"},
        {"TSC2006_RST_Direction_Edt", "TRISC3_bit"}, {"TSC2006_THRESHOLD_Edt", "20"}};
    for (const auto& pin : touch)
        settings.Field(QLatin1String(pin[0])).SetText(QLatin1String(pin[1]));
}

// Every pasted field still holding the placeholder a "Custom" board leaves, given a value its rule takes, as the
// user fills the board in before generating.
inline void FillPlaceholders(TProjectSettings& settings)
{
    for (const auto& f : settings.Form.Fields())
        if (const TSettingsValueRule* rule = SettingsValueRuleOf(f->Name()))
            if (!f->Text().isEmpty() && IsSettingsPlaceholder(f->Text()))
                f->SetText(rule->Kind == TSettingsValueKind::Pin    ? QStringLiteral("RB0_bit")
                           : rule->Kind == TSettingsValueKind::Name ? QStringLiteral("X")
                                                                    : QString::number(rule->Min));
}

struct TClassicProject {
    TProjectSettings Settings;
    TProjectState Project{Settings};
    TGenerationContext Context;
    TBoardQuirks Quirks;
    TOutputSet Output;
    TGenerationReport Report;
    TFakeFontEngine Fonts; // the fonts of a generation come from the fake engine unless a test says otherwise
    TFontEngineScope FontScope{Fonts};

    TClassicProject(int language = 1, int architecture = 1, int width = 320, int height = 240)
    {
        Settings.FLanguage = uint8_t(language);
        Settings.FArchitecture = uint8_t(architecture);
        Settings.SetControllerName(QStringLiteral("HX8347-D"));
        Settings.SetTouchControllerName(QStringLiteral("Default"));
        Settings.SetPageWidth(width);
        Settings.SetPageHeight(height);
        Settings.Field(QStringLiteral("CodeRB")).SetChecked(true);
        Context.ProjectName = QStringLiteral("Demo");
        Context.OutputFolder = QStringLiteral("/out/");
        Context.DisplayWidth = width;
        Context.DisplayHeight = height;
        FillTouchConnections();
    }

    // A fresh project has the touch connections a board gives (a connection left empty stops the generation).
    void FillTouchConnections() { FillClassicTouchFields(Settings); }

    // The pins of the display's backlight, and the A/D channels of the resistive panel.
    void FillBoardConnections()
    {
        const char* const display[][2] = {{"TFT_BLED", "LATA0_bit"}, {"TFT_BLED_Direction", "TRISA0_bit"}};
        for (int i = 0; i < 2; ++i) {
            TSettingsField& f = Settings.Field(QStringLiteral("LabeledEdit%1").arg(i));
            f.SetLabelCaption(QLatin1String(display[i][0]));
            f.SetText(QLatin1String(display[i][1]));
            f.SetVisible(true);
        }
        Settings.Field(QStringLiteral("READ_X_CH_NO")).SetText(QStringLiteral("13"));
        Settings.Field(QStringLiteral("READ_Y_CH_NO")).SetText(QStringLiteral("12"));
    }

    TMyScreen* Screen(const QString& name, bool isStatic = false)
    {
        TMyScreen* s = Project.AddScreen(Project.CreateScreen());
        s->Name = name;
        s->Static = isStatic;
        return s;
    }
    TDiagramControl* Add(TMyScreen* screen, const char* className, const QString& name, bool isStatic = false)
    {
        TFactoryContext context;
        std::unique_ptr<TDiagramControl> c = className == QLatin1String("TGroupBlock")
                                                 ? std::make_unique<TGroupBlock>()
                                                 : CreateComponent(QLatin1String(className), context);
        c->Name = name;
        if (isStatic)
            if (IKvStatic* s = Kv<IKvStatic>(c.get()))
                s->SetStatic(true);
        return screen->Diagram()->AddControl(std::move(c));
    }
    TProjectSnapshot Snapshot() const
    {
        return TakeProjectSnapshot(Project.Screens, Project.EventHandlerNames, IsGeneratedClassicKind);
    }
    void Generate()
    {
        GenerateClassic(Snapshot(), Settings, Context, Output, Report, &Quirks);
    }
    QStringList Lines(const QString& suffix) const { return Output.Lines(Context.OutputFolder + Context.ProjectName + suffix); }
};
