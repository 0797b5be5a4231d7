// Benchmarks of the line comparison and of the three-way merge of one file.
#include "editor/Diff_ONP.h"
#include "editor/HashLine.h"
#include "editor/UnMerge.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

QString SourceLine(int i)
{
    switch (i % 12) {
    case 0: return QStringLiteral("}");
    case 5: return QString();
    case 9: return QStringLiteral("        break;");
    default:
        return QStringLiteral("    value_%1 = compute(value_%2, %3) + table[%4];")
            .arg(i).arg(i - 1).arg((i * 7919) % 1000).arg(i % 97);
    }
}

QStringList Generated(int lines)
{
    QStringList out;
    out.reserve(lines);
    for (int i = 1; i <= lines; ++i)
        out << SourceLine(i);
    return out;
}

// About 1% of the lines changed, inserted or deleted.
QStringList Edited(const QStringList& source, const QString& tag, unsigned seed)
{
    // A fixed seed gives the same edits on every run, so timings of different runs can be
    // compared.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> roll(0, 1);
    QStringList out;
    out.reserve(source.size() + source.size() / 100);
    for (qsizetype i = 0; i < source.size(); ++i) {
        // One draw decides the line's fate: below 0.004 it is replaced, below 0.007 it is kept
        // with a new line after it, below 0.010 it is dropped, otherwise it is copied. Of 20000
        // lines that is about 80 changed, 60 followed by an insertion and 60 deleted.
        const double r = roll(rng);
        if (r < 0.004)
            out << QStringLiteral("    %1_changed_%2 = 0;").arg(tag).arg(i);
        else if (r < 0.007)
            out << source[i] << QStringLiteral("    %1_added_%2();").arg(tag).arg(i);
        else if (r >= 0.010)
            out << source[i];
    }
    return out;
}

void BM_DiffHashes(benchmark::State& state)
{
    const QStringList a = Generated(int(state.range(0)));
    // Both sides are hashed before the loop, so only the comparison is timed; BM_HashLines
    // measures the hashing.
    const std::vector<quint32> ha = HashLines(a), hb = HashLines(Edited(a, "x", 17));
    TDiff diff;
    for (auto _ : state) {
        diff.Execute(ha, hb);
        benchmark::DoNotOptimize(diff.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DiffHashes)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_HashLines(benchmark::State& state)
{
    const QStringList a = Generated(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(HashLines(a));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HashLines)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same lines as the merge reads them: split from the file's bytes and hashed there.
void BM_HashLinesOfBytes(benchmark::State& state)
{
    // Encoding is done once, ahead of the loop; splitting and hashing are what is timed.
    QByteArray bytes;
    EncodeWin1252(JoinLinesCRLF(Generated(int(state.range(0)))), bytes);
    TMergeLines lines;
    for (auto _ : state) {
        lines.SetBytes(bytes);
        benchmark::DoNotOptimize(lines.Hashes());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HashLinesOfBytes)->Arg(20000)->Unit(benchmark::kMillisecond);

// One file of the project merged as after a save: the user added and changed about 1% of the lines and the
// generator changed about 1%; reading, comparing and writing both files back included.
void BM_MergeThreeWay(benchmark::State& state)
{
    QTemporaryDir dir;
    const QStringList old = Generated(int(state.range(0)));
    // Both sides start from the same old lines, but their seeds place the edits differently and
    // their tags keep the new texts distinct. About 2 of 20000 lines are touched by both.
    const QStringList user = Edited(old, "user", 1), fresh = Edited(old, "gen", 2);
    const QString oldPath = dir.filePath("old.c"), modifiedPath = dir.filePath("modified.c"),
                  newPath = dir.filePath("new.c");
    WriteTextFileLines(oldPath, old);
    for (auto _ : state) {
        // The merge writes its files back, so both are restored before each pass, off the clock;
        // otherwise the second pass would merge files already merged. The old file is written
        // once, before the loop.
        state.PauseTiming();
        WriteTextFileLines(modifiedPath, user);
        WriteTextFileLines(newPath, fresh);
        state.ResumeTiming();
        TfrmMerge merge;
        bool changed = false;
        benchmark::DoNotOptimize(merge.MergeThreeWay(oldPath, modifiedPath, newPath, changed));
    }
}
BENCHMARK(BM_MergeThreeWay)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
