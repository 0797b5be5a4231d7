#pragma once
// What the benchmarks and their tools share: their application, and the large projects they work on (screens of
// components of a few kinds, each named and placed apart).
#include "platform/diagram/Diagram.h"
#include "project/MyScreen.h"
#include "project/ProjectState.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The application of a benchmark program, on the offscreen platform.
template <class TApplication>
std::unique_ptr<TApplication> MakeOffscreenApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<TApplication>(argc, argv);
}

inline void FillBenchProject(TProjectState& project, int screens, int componentsPerScreen)
{
    const char* classes[] = {"TDgrBox", "TDgrLabel", "TDgrCircle", "TDgrBoxRound", "TDgrLine"};
    for (int s = 0; s < screens; ++s) {
        TMyScreen* screen = project.AddScreen(project.CreateScreen());
        screen->StartScreen = s == 0;
        screen->OnUp = QStringLiteral("Screen%1Up").arg(s);
        for (int c = 0; c < componentsPerScreen; ++c) {
            auto control = screen->Diagram()->CreateControl(QLatin1String(classes[c % 5]));
            control->Name = QStringLiteral("C%1_%2").arg(s).arg(c);
            control->MoveBy((c * 5) % 420, (c * 3) % 240);
            screen->Diagram()->AddControl(std::move(control));
        }
        project.SetCurrentScreen(screen);
    }
}
