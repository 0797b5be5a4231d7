// The snapshot an EVE generation takes of a project of 100 screens with 50 EVE components each (layout step,
// name checks, kind sets); the resource collection and the graphics-RAM layout of such a project (half text
// objects over 20 fonts, images on every screen), fonts from the test font engine.
#include "project/ProjectState.h"
#include "emit/EmitEnv.h"
#include "emit/ProjectSnapshot.h"
#include "components/KvInterfaces.h"
#include "emit/FontEngine.h"
#include "emit/FreeTypeFontEngine.h"
#include "emit/OutputSet.h"
#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/EveProjectGeneration.h"
#include "gen_eve/GramLayout.h"
#include "platform/picture/BmpCodec.h"
#include "platform/ProgramFolder.h"
#include "project/MyScreen.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramControl.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"

#include "BenchMain.h"
#include "BenchMemory.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int ScreenCount = 100;
constexpr int ComponentsPerScreen = 50;

struct TEnv {
    TEnv()
    {
        // The path is set through the class, not an object, so it holds for the whole program: the
        // environment built last decides it. When all benchmarks run, this one is built last, by
        // BM_EveSnapshot.
        TProgramFolder::SetPath(Dir.path());
        Settings.FLanguage = 1;
        Settings.FArchitecture = 1;
        Settings.SetControllerName(QStringLiteral("FT800"));
        Settings.SetPageWidth(480);
        Settings.SetPageHeight(272);
        // EVE kinds and plain ones are mixed; c % 10 puts five of each on a screen.
        const char* classes[] = {"TDgrEveButton", "TDgrEveText", "TDgrLabel", "TDgrEveGauge", "TDgrEveSlider",
                                 "TDgrEveToggle", "TDgrEveNumber", "TDgrImage", "TDgrEveProgressBar", "TDgrBox"};
        for (int s = 0; s < ScreenCount; ++s) {
            TMyScreen* screen = Project.AddScreen(Project.CreateScreen());
            screen->StartScreen = s == 0;
            // Every fourth screen is static, starting with screen 3, so the snapshot meets both
            // sorts.
            screen->Static = s % 4 == 3;
            for (int c = 0; c < ComponentsPerScreen; ++c) {
                auto control = screen->Diagram()->CreateControl(QLatin1String(classes[c % 10]));
                control->Name = QStringLiteral("C%1_%2").arg(s).arg(c);
                screen->Diagram()->AddControl(std::move(control));
            }
        }
    }
    QTemporaryDir Dir;
    TProjectSettings Settings;
    TProjectState Project{Settings};
};

void BM_EveSnapshot(benchmark::State& state)
{
    TEnv& env = BenchShared<TEnv>();
    int objects = 0;
    for (auto _ : state) {
        // The snapshot and the kind sets are made anew on each pass, as both are what is measured.
        const TProjectSnapshot snapshot = TakeEveSnapshot(env.Project);
        TEmitGeneration values;
        FillUsedObjectsTypes(snapshot, values);
        // Counted afresh each time, so the counter gives the objects of one snapshot.
        objects = 0;
        for (const TScreenSnapshot& s : snapshot.Screens)
            objects += s.ObjectsCount;
        benchmark::DoNotOptimize(values);
    }
    state.counters["objects"] = objects;
    // The peak belongs to the process, not to this benchmark: in a full run it includes the
    // generations that ran earlier. Run it alone through the benchmark filter to see its own
    // figure.
    state.counters["peak_rss_MB"] = StatusMb("VmHWM:");
}

// Half text objects over 20 fonts, a constant and a run-time image on every screen.
struct TResourceEnv {
    TResourceEnv()
    {
        TProgramFolder::SetPath(Dir.path());
        Settings.FLanguage = 1;
        Settings.FArchitecture = 1;
        Settings.SetControllerName(QStringLiteral("FT810"));
        Settings.SetPageWidth(480);
        Settings.SetPageHeight(272);
        Settings.Field(QStringLiteral("CodeRB")).SetChecked(true);
        TBmpContent bmp;
        bmp.Width = 64;
        bmp.Height = 32;
        bmp.Depth = 1;
        bmp.Palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
        // One index for each of the 64 * 32 = 2048 pixels, all 1, the white entry of the palette.
        bmp.Indices.assign(64 * 32, 1);
        // Encoded once for all the pictures; the width and height set on the controls below must
        // stay equal to the 64 and 32 here.
        const QByteArray bytes = EncodeBmp(bmp);
        const char* texts[] = {"TDgrLabel", "TDgrEveText", "TDgrEveButton", "TDgrEveNumber", "TDgrButton"};
        for (int s = 0; s < ScreenCount; ++s) {
            TMyScreen* screen = Project.AddScreen(Project.CreateScreen());
            screen->StartScreen = s == 0;
            for (int c = 0; c < ComponentsPerScreen; ++c) {
                // Even numbers are text controls, 25 on a screen. Of the odd ones, 1 and 3 are
                // images and the other 23 are boxes. For c = 14, c / 2 is 7 and 7 % 5 is 2, so it
                // is a TDgrEveButton.
                const bool text = c % 2 == 0;
                auto control = screen->Diagram()->CreateControl(QLatin1String(text ? texts[c / 2 % 5] : c < 4 ? "TDgrImage" : "TDgrBox"));
                control->Name = QStringLiteral("C%1_%2").arg(s).arg(c);
                if (text)
                    if (IKvTextProperty* t = Kv<IKvTextProperty>(control.get())) {
                        // c / 2 runs from 0 to 24, so a screen uses Font0 to Font19 and then Font0
                        // to Font4 a second time (c = 40 to 48). As 20 is a multiple of 5, a font
                        // always meets the same kind of control: Font7 is on TDgrEveButton alone.
                        t->SetFontName(QStringLiteral("Font%1").arg(c / 2 % 20));
                        // The size is the same everywhere, so the fonts differ by name only and
                        // their number stays at 20.
                        t->SetFontSize(12);
                        t->SetSystemFont(false);
                        // Static goes to the even fonts: c = 8 has Font4 and is static, c = 10 has
                        // Font5 and is not. The second users of Font0 to Font4 get the same value
                        // as the first. A kind without the interface is left as it was made.
                        if (IKvStatic* st = Kv<IKvStatic>(control.get()))
                            st->SetStatic(c % 4 == 0);
                    }
                // Chosen by the interface and not by the class name, so any control that offers a
                // picture gets one.
                if (IKvPicture* p = Kv<IKvPicture>(control.get())) {
                    // Ten names over 100 screens: screens 3, 13, 23 and so on share pic3.bmp, and
                    // all ten names carry the same bytes.
                    p->SetPicturePath(QStringLiteral("pic%1.bmp").arg(s % 10));
                    p->SetPicture(TPictureData{TPictureFormat::pfBitmap, bytes});
                    p->SetOriginalWidth(64);
                    p->SetOriginalHeight(32);
                    // Image 1 becomes the constant one and image 3 the run-time one.
                    if (IKvStatic* st = Kv<IKvStatic>(control.get()))
                        st->SetStatic(c == 1);
                }
                screen->Diagram()->AddControl(std::move(control));
            }
        }
        Context.ProjectName = QStringLiteral("Big");
        Context.OutputFolder = Dir.path() + u'/';
    }
    // Settings must stay before Project, which is constructed from it and so must also be
    // destroyed first.
    QTemporaryDir Dir;
    TProjectSettings Settings;
    TProjectState Project{Settings};
    TGenerationContext Context;
};

TResourceEnv& ResourceEnv()
{
    // The generation, resource and layout benchmarks work on this one object; what one of them
    // changes in its settings, the later ones see.
    return BenchShared<TResourceEnv>();
}

// Fonts, images, the resources source and the layout of every screen.
void BM_EveResourcesAndLayout(benchmark::State& state)
{
    TResourceEnv& env = ResourceEnv();
    TFakeFontEngine engine;
    // The engine is put in place before the snapshot is taken and stays until the function ends;
    // it is declared first because the scope refers to it.
    TFontEngineScope scope(engine);
    const TProjectSnapshot snapshot = TakeEveSnapshot(env.Project);
    for (auto _ : state) {
        TOutputSet output;
        // The order of these locals is needed: values points to output, emitEnv is built over
        // values, and the generator over emitEnv, so each must outlive those after it.
        TEmitGeneration values;
        values.Output = &output;
        FillUsedObjectsTypes(snapshot, values);
        const TEmitEnv emitEnv{env.Settings, env.Context, values};
        // A new generator on each pass, so that no fonts or images collected by the last one
        // shorten the work.
        auto gen = CreateEveGenerator(emitEnv, snapshot, TLanguage::C);
        gen->FControllerKind = 18;
        gen->FOutputFolder = env.Context.OutputFolder;
        gen->FProjectName = env.Context.ProjectName;
        gen->CountScreens();
        gen->PrepareResources();
        benchmark::DoNotOptimize(gen->DynResStart);
    }
}

// The graphics-RAM layout alone, over fonts and images already collected.
void BM_EveGramLayout(benchmark::State& state)
{
    TResourceEnv& env = ResourceEnv();
    TFakeFontEngine engine;
    TFontEngineScope scope(engine);
    const TProjectSnapshot snapshot = TakeEveSnapshot(env.Project);
    TOutputSet output;
    TEmitGeneration values;
    values.Output = &output;
    FillUsedObjectsTypes(snapshot, values);
    const TEmitEnv emitEnv{env.Settings, env.Context, values};
    // Unlike in BM_EveResourcesAndLayout, one generator is made and prepared before the loop, and
    // the passes share its fonts and font objects.
    auto gen = CreateEveGenerator(emitEnv, snapshot, TLanguage::C);
    gen->FOutputFolder = env.Context.OutputFolder;
    gen->FProjectName = env.Context.ProjectName;
    gen->CountScreens();
    gen->PrepareResources();
    const TObjectKindSet kinds = values.UsedObjectsTypes;
    for (auto _ : state) {
        // The layout is made anew for each pass, so it starts without the results of the last. Its
        // two functions hold gen by reference, so gen must outlive it; the second answers true for
        // a control that is not among FRomFontUsers.
        TFT800GRamInfoList layout(gen->FFonts, gen->FFontObjects, *gen->FEmitContext,
                                  [&gen](TDiagramControl* c) { return gen->CharRange(c); },
                                  [&gen](TDiagramControl* c) { return !gen->FRomFontUsers.contains(c); });
        quint64 total = 0;
        // Each screen gets its own layout; adding up the results gives one value that keeps the
        // calls from being optimized away.
        for (const TScreenSnapshot& s : snapshot.Screens)
            total += layout.BuildScreenGramLayout(s, kinds);
        benchmark::DoNotOptimize(total);
    }
}

// The settings a generation checks and writes into the configuration and connections.
void FillFt800Settings(TProjectSettings& settings)
{
    const char* values[][2] = {{"Clock_Frequency_FT800", "48000000"}, {"Scanline_FT800", "0"}, {"HCycle_FT800", "548"},
                               {"HOffset_FT800", "43"}, {"HSynch0_FT800", "0"}, {"HSynch1_FT800", "41"},
                               {"VCycle_FT800", "292"}, {"VOffset_FT800", "12"}, {"VSynch0_FT800", "0"},
                               {"VSynch1_FT800", "10"}, {"Clock_Prescaler_FT800", "5"}, {"Touch_Charge_FT800", "6000"},
                               {"Touch_Settle_FT800", "3"}, {"Touch_Oversample_FT800", "7"}, {"Touch_Threshold_FT800", "0xFFFF"},
                               {"Transform_A_FT800", "0"}, {"Transform_B_FT800", "0"}, {"Transform_C_FT800", "0"},
                               {"Transform_D_FT800", "0"}, {"Transform_E_FT800", "0"}, {"Transform_F_FT800", "0"},
                               {"BackLight_Frequency_FT800", "250"}, {"RST_FT800", "RB0_bit"}, {"CS_FT800", "RB1_bit"},
                               {"RST_Direction_FT800", "TRISB0_bit"}, {"CS_Direction_FT800", "TRISB1_bit"}, {"SPI_No_FT800", "1"}};
    // Numbers are given as text too, 0xFFFF in its hexadecimal form; the fields that take an index
    // or a position are set separately below.
    for (const auto& v : values)
        settings.Field(QLatin1String(v[0])).SetText(QLatin1String(v[1]));
    settings.Field(QStringLiteral("Oscillator_FT800")).SetItemIndex(0); // INTERNAL
    settings.Field(QStringLiteral("BackLight_Intensity_FT800")).SetPosition(100);
    // Must agree with the page width and height that TResourceEnv sets, 480 and 272.
    settings.SizeCB.SetText(QStringLiteral("480x272"));
}

// How a generation's files end.
enum class TWrite { None, OverTheLast, IntoAnEmptyFolder };

// A whole C generation of the 100 x 50 project (snapshot, resources, every source file, the compiler project)
// into memory with a font engine; the files are then written onto disk through the commit, over the last
// generation's (the files that hold their bytes already are left) or into a folder emptied before each.
void GenerateWith(benchmark::State& state, IFontEngine& engine, TWrite write)
{
    TResourceEnv& env = ResourceEnv();
    // This writes into the shared settings and is not undone. It sets the same values each time,
    // so calling it for every benchmark does no harm.
    FillFt800Settings(env.Settings);
    TFontEngineScope scope(engine);
    qint64 bytes = 0;
    for (auto _ : state) {
        // Emptying the folder is kept off the clock. Only files are removed, hidden ones included;
        // subfolders stay.
        if (write == TWrite::IntoAnEmptyFolder) {
            state.PauseTiming();
            QDir folder(env.Context.OutputFolder);
            for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
                folder.remove(name);
            state.ResumeTiming();
        }
        TOutputSet output;
        TEveGenerationReport report;
        try {
            // The snapshot is taken inside the loop, so its cost is part of the generation's time.
            GenerateEve(TakeEveSnapshot(env.Project), env.Settings, env.Context, output, report);
        } catch (const TGenerationError& e) {
            state.SkipWithError(e.Message.toLocal8Bit().constData()); // a setting the checks refuse, say
            break;
        }
        // With None the first test already fails and WriteAll is not called, so the output stays
        // in memory.
        if (write != TWrite::None && !output.WriteAll())
            state.SkipWithError("the files could not be written");
        bytes = 0;
        for (const QString& path : output.Paths())
            bytes += output.Bytes(path).size();
    }
    state.counters["output_MB"] = double(bytes) / (1024 * 1024);
    state.counters["peak_rss_MB"] = StatusMb("VmHWM:");
}

// With range(0) 1 the files are written onto disk over the last generation's, with 2 into an empty folder.
void BM_EveGenerate(benchmark::State& state)
{
    TFakeFontEngine engine;
    // The argument is cast straight to TWrite: 0 is None, 1 OverTheLast, 2 IntoAnEmptyFolder. A
    // change in the order of the enum must be followed in the Arg calls below.
    GenerateWith(state, engine, TWrite(state.range(0)));
}

// The same with the FreeType stand-in engine: the difference to BM_EveGenerate/disk:0 is the engine's share.
void BM_EveGenerateFreeType(benchmark::State& state)
{
    TFreeTypeFontEngine engine;
    // None matches disk:0, so the font engine is the one thing that differs between the two.
    GenerateWith(state, engine, TWrite::None);
}

} // namespace

// ArgNames puts the argument in the reported name, as in BM_EveGenerate/disk:1. As disk:0 writes
// nothing, the very first pass of disk:1 has no earlier files to write over; the passes after it
// do.
BENCHMARK(BM_EveGenerate)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"disk"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveGenerateFreeType)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveResourcesAndLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveGramLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveSnapshot)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv)
{
    // In a full run the resource environment is made first and the snapshot's last, so they end in
    // the opposite order, both before the application.
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
