// Times the three-way merge of one file as the code merge does it: the previous generation, the user's copy and
// the fresh output read, compared and merged, and the user's copy and the fresh output written back.
// Usage: tool_mergetime OLD MODIFIED NEW [RUNS]. MODIFIED and NEW are left as they are: each run merges copies of
// them in a temporary folder (the copying is not timed). Prints the best time in seconds and whether the merge
// was complete.
#include "editor/UnMerge.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OLD MODIFIED NEW [RUNS]\n", argv[0]);
        return 2;
    }
    const QString oldPath = QString::fromLocal8Bit(argv[1]);
    const QString modifiedPath = QString::fromLocal8Bit(argv[2]);
    const QString newPath = QString::fromLocal8Bit(argv[3]);
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    const QString modified = dir.filePath(QStringLiteral("modified")), fresh = dir.filePath(QStringLiteral("new"));
    double best = 1e9;
    bool merged = false;
    for (int run = 0; run < runs; ++run) {
        QFile::remove(modified);
        QFile::remove(fresh);
        if (!QFile::copy(modifiedPath, modified) || !QFile::copy(newPath, fresh)) {
            std::fprintf(stderr, "cannot copy the files\n");
            return 2;
        }
        const auto start = std::chrono::steady_clock::now();
        TfrmMerge merge;
        bool changed = false;
        merged = merge.MergeThreeWay(oldPath, modified, fresh, changed);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!merge.LastError().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(merge.LastError()));
            return 2;
        }
        best = std::min(best, seconds);
    }
    std::printf("%.6f %s\n", best, merged ? "merged" : "conflicts");
    return 0;
}
