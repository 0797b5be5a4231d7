// The main window on the offscreen platform with a large project: what follows the hand (Select All, an arrow
// key, a wheel zoom step, a repaint) and what a user waits for (the sharp page once the wheel rests, an inspector
// edit on 40 selected, Generate Code of an unmodified project). Every figure is the main thread's processor time
// (the "CPU" column), so that the other work on a shared machine counts as little as possible; run with
// --benchmark_repetitions for medians.
#include "BenchProject.h"

#include "app/ui/MainWindow.h"
#include "designer/DesignSurface.h"
#include "designer/ui/DiagramView.h"
#include "designer/ui/DisplayForm.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <algorithm>

namespace {

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

struct TEnv {
    TEnv()
    {
        qputenv("XDG_RUNTIME_DIR", Runtime.path().toLocal8Bit());
        App = MakeOffscreenApplication<QApplication>();
        TProgramFolder::SetPath(Folder.path());
        QDir().mkpath(Folder.filePath(QStringLiteral("Board Defs")));
        QFile settings(Folder.filePath(QStringLiteral("Settings.ini")));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Settings]\r\nShowTipsOnStartup=0\r\nShowMsgOnCodeGen=0\r\n");
        settings.close();
        const QString resources = QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/");
        QFile::copy(resources + QStringLiteral("Board Defs/Controllers.xml"),
                    Folder.filePath(QStringLiteral("Board Defs/Controllers.xml")));
        // The controllers' type headers an EVE generation reads.
        QDir().mkpath(Folder.filePath(QStringLiteral("Resources")));
        for (const QString& header : QDir(resources + QStringLiteral("Resources")).entryList({QStringLiteral("*.h")}))
            QFile::copy(resources + QStringLiteral("Resources/") + header,
                        Folder.filePath(QStringLiteral("Resources/") + header));
        Window = std::make_unique<TfrmMain>();
        Window->resize(1600, 1000);
        Window->show();
        Settle();
        // The example project grown to the size under test, saved and opened again as a user would.
        Big = MakeProject(QStringLiteral("Big"), 100, 50);
        Screen500 = MakeProject(QStringLiteral("Screen500"), 1, 500);
        BigEve = MakeProject(QStringLiteral("BigEve"), 100, 50, QStringLiteral("EveDemo"));
    }
    QString MakeProject(const QString& name, int screens, int components,
                        const QString& example = QStringLiteral("Thermostat"))
    {
        const QString file = Folder.filePath(name + QStringLiteral(".lmdk"));
        QFile::copy(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Projects/") + example +
                        QStringLiteral(".lmdk"),
                    file);
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (!Window->Lifecycle.OpenProject(file))
            qFatal("cannot open %s", qPrintable(file));
        FillBenchProject(Window->State.Project, screens, components);
        if (!Window->Lifecycle.SaveProject(file, false, false))
            qFatal("cannot save %s", qPrintable(file));
        Open.clear();
        return file;
    }
    void OpenProject(const QString& file)
    {
        if (Open == file)
            return;
        Window->State.Modified = false; // what a benchmark changed is dropped
        if (!Window->Lifecycle.OpenProject(file))
            qFatal("cannot open %s", qPrintable(file));
        Settle();
        Open = file;
    }
    // The last screen of the open project shown (the one of 500 in its project).
    TDiagram& ShowLastScreen()
    {
        TMyScreen* last = Window->State.Project.Screens.back().get();
        if (Window->State.CurrentScreen != last) {
            Window->ScreenCmds.AdvOfficeTabSet1Change(int(Window->State.Project.Screens.size()) - 1);
            Settle();
        }
        return *Window->State.CurrentScreen->Diagram();
    }
    QAction* Action(const char* name) const { return Window->findChild<QAction*>(QLatin1String(name)); }
    TDiagramView* View() const { return Window->DisplayForm->View(); }

    QTemporaryDir Runtime;
    QTemporaryDir Folder;
    TScriptedDialogs Dialogs;
    TDialogsScope Scope{&Dialogs};
    std::unique_ptr<QApplication> App;
    std::unique_ptr<TfrmMain> Window;
    QString Big, Screen500, BigEve, Open;
};

// Made by the first benchmark that runs, ended before the program's own ending (the window needs its application).
std::unique_ptr<TEnv> TheEnv;

TEnv& Env()
{
    if (!TheEnv)
        TheEnv = std::make_unique<TEnv>();
    return *TheEnv;
}

// Select All on a screen of 50 in a project of 100 screens, up to the window showing it.
void BM_SelectAll(benchmark::State& state)
{
    TEnv& env = Env();
    env.OpenProject(env.Big);
    TDiagram& d = *env.Window->State.CurrentScreen->Diagram();
    QAction* selectAll = env.Action("actSelectAll");
    for (auto _ : state) {
        state.PauseTiming();
        d.ClearSelection();
        Settle();
        state.ResumeTiming();
        selectAll->trigger();
        Settle();
    }
    if (d.SelectedCount() != 50)
        state.SkipWithError("not all selected");
}

// The right arrow moving one selected component of a screen of 500 by one pixel, the view painted after.
void BM_ArrowKeyOn500(benchmark::State& state)
{
    TEnv& env = Env();
    env.OpenProject(env.Screen500);
    TDiagram& d = env.ShowLastScreen();
    d.ClearSelection();
    d.Select(d.Control(250), false);
    Settle();
    TDiagramView* view = env.View();
    int step = 0;
    for (auto _ : state) {
        // Right and left by turns: the component stays where it was.
        QKeyEvent key(QEvent::KeyPress, ++step % 2 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &key);
        Settle();
        view->viewport()->repaint();
    }
}

// One wheel step of zoom (in and out by turns) on the view.
void WheelStep(TDiagramView* view, int step)
{
    const QPointF at(200, 200);
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, step % 2 ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    Settle();
    view->viewport()->repaint();
}

// The screen of 500 shown and painted once, ready for the wheel.
TDiagramView* ViewOf500Painted()
{
    TEnv& env = Env();
    env.OpenProject(env.Screen500);
    env.ShowLastScreen();
    TDiagramView* view = env.View();
    view->viewport()->repaint();
    return view;
}

// One wheel step of zoom on a screen of 500, the view painted after (while the wheel turns: the page scaled).
void BM_WheelZoomOn500(benchmark::State& state)
{
    TDiagramView* view = ViewOf500Painted();
    int step = 0;
    for (auto _ : state)
        WheelStep(view, ++step);
    if (!view->Previewing())
        state.SkipWithError("the wheel step drew the page sharp");
    view->EndPreview();
}

// The page of 500 drawn sharp once the wheel rests after a step (the step itself not counted).
void BM_SharpPageAfterWheelZoomOn500(benchmark::State& state)
{
    TDiagramView* view = ViewOf500Painted();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WheelStep(view, ++step);
        const bool previewing = view->Previewing();
        state.ResumeTiming();
        if (!previewing) {
            state.SkipWithError("the wheel step drew the page sharp");
            break;
        }
        view->EndPreview();
        view->viewport()->repaint();
    }
}

// A repaint of the screen of 500 at zoom 200 in a 1280x800 view, the page unchanged (the mouse over the rulers, a
// hint), and the drawing after a change.
void Repaint500(benchmark::State& state, bool changed)
{
    TEnv& env = Env();
    env.OpenProject(env.Screen500);
    TDiagram& d = env.ShowLastScreen();
    d.ClearSelection();
    d.Zoom = 200;
    TDiagramView* view = env.View();
    view->Refresh();
    QImage image(QSize(1280, 800), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&image);
        view->PaintTo(p, image.rect());
    }
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            view->Refresh();
            state.ResumeTiming();
        }
        QPainter p(&image);
        view->PaintTo(p, image.rect());
    }
}

void BM_RepaintOf500AtZoom200(benchmark::State& state)
{
    Repaint500(state, false);
}

void BM_DrawingOf500AtZoom200AfterAChange(benchmark::State& state)
{
    Repaint500(state, true);
}

// The Left row of the object page confirmed with the 40 blocks of a screen of 50 selected (its lines have no
// Left row): the change and its undo steps.
void BM_InspectorEditOn40Selected(benchmark::State& state)
{
    TEnv& env = Env();
    env.OpenProject(env.Big);
    TDiagram& d = *env.Window->State.CurrentScreen->Diagram();
    d.ClearSelection();
    for (int i = 0; i < d.ControlCount(); ++i)
        if (!d.Control(i)->IsLine())
            d.Select(d.Control(i), true);
    Settle();
    int step = 0;
    for (auto _ : state) {
        TInspectorItem* left = env.Window->Inspector.Form.ObjInspector.FindItem(QStringLiteral("Left"));
        if (!left) {
            state.SkipWithError("no Left row");
            break;
        }
        env.Window->Inspector.Form.ObjInspector.ConfirmEntry(*left, QString::number(10 + ++step % 2));
        Settle();
    }
    if (d.SelectedCount() != 40)
        state.SkipWithError("the selection was lost");
}

// A generation that stopped at a warning or an error timed nothing worth timing (the note that empty routines were
// added for the handlers is only information).
void SkipWhenStopped(benchmark::State& state, const TScriptedDialogs& dialogs)
{
    const auto& shownAll = dialogs.Shown;
    const auto stopped = std::find_if(shownAll.begin(), shownAll.end(), [](const TTaskDialogSpec& spec) {
        return spec.MainIcon == TTaskIcon::Error || spec.MainIcon == TTaskIcon::Warning;
    });
    if (stopped != shownAll.end()) {
        const TTaskDialogSpec& shown = *stopped;
        const QString text = shown.Title + QLatin1String(": ") + shown.Instruction + u' ' + shown.Content;
        state.SkipWithError(text.toLocal8Bit().constData());
    }
}

// Generate Code (Ctrl+F9) in the window on an unmodified project of 100 screens (wall time: it writes files).
void GenerateUnmodified(benchmark::State& state, QString TEnv::*project)
{
    TEnv& env = Env();
    env.Open.clear(); // opened anew: nothing changed since it was saved
    env.OpenProject(env.*project);
    QAction* generate = env.Action("actGenerateCode");
    env.Dialogs.Clear();
    for (auto _ : state) {
        generate->trigger();
        Settle();
    }
    SkipWhenStopped(state, env.Dialogs);
}

void BM_GenerateCodeUnmodified(benchmark::State& state)
{
    GenerateUnmodified(state, &TEnv::Big);
}

// Generate Code after one change: the 50 components of a screen moved by an arrow key (right and left by turns,
// not timed), then the generation the window runs (the project saved, the code generated, merged and written).
void GenerateAfterAChange(benchmark::State& state, QString TEnv::*project)
{
    TEnv& env = Env();
    env.OpenProject(env.*project);
    TDiagram& d = *env.Window->State.CurrentScreen->Diagram();
    env.Action("actSelectAll")->trigger();
    Settle();
    QAction* generate = env.Action("actGenerateCode");
    // The first generation writes the code folders; the ones timed find them as a user does.
    generate->trigger();
    Settle();
    env.Dialogs.Clear();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QKeyEvent key(QEvent::KeyPress, ++step % 2 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::sendEvent(env.View(), &key);
        Settle();
        const bool changed = env.Window->State.Modified;
        state.ResumeTiming();
        if (!changed) {
            state.SkipWithError("the arrow key changed nothing");
            break;
        }
        generate->trigger();
        Settle();
    }
    if (d.SelectedCount() != 50)
        state.SkipWithError("the selection was lost");
    SkipWhenStopped(state, env.Dialogs);
    env.Open.clear(); // the file on disk was written by the benchmark
}

void BM_GenerateCodeAfterAChange(benchmark::State& state)
{
    GenerateAfterAChange(state, &TEnv::Big);
}

void BM_GenerateCodeAfterAChangeEve(benchmark::State& state)
{
    GenerateAfterAChange(state, &TEnv::BigEve);
}

// The same with the EVE example grown to 100 screens of 50 components.
void BM_GenerateCodeUnmodifiedEve(benchmark::State& state)
{
    GenerateUnmodified(state, &TEnv::BigEve);
}

} // namespace

BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrowKeyOn500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelZoomOn500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SharpPageAfterWheelZoomOn500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintOf500AtZoom200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingOf500AtZoom200AfterAChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateCodeUnmodified)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GenerateCodeUnmodifiedEve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GenerateCodeAfterAChange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GenerateCodeAfterAChangeEve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InspectorEditOn40Selected)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheEnv.reset();
    return 0;
}
