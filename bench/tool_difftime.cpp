// Times the line comparison of two text files as the merge does it: read the files, split them into lines,
// hash every line (blanks, tabs and letter case ignored) and compare the hashes with TDiff.
// Usage: tool_difftime FILE1 FILE2 [RUNS]. Prints the best time in seconds and the counts of the comparison.
#include "editor/Diff_ONP.h"
#include "editor/HashLine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool ReadHashes(const char* path, std::vector<quint32>& hashes)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    std::string data;
    char buffer[1 << 16];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        data.append(buffer, got);
    std::fclose(file);
    hashes.clear();
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos)
            end = data.size();
        size_t stop = end;
        if (stop > start && data[stop - 1] == '\r')
            --stop;
        hashes.push_back(HashLineBytes(data.data() + start, qsizetype(stop - start)));
        start = end + 1;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE1 FILE2 [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    double best = 1e9;
    TDiff diff;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<quint32> a, b;
        if (!ReadHashes(argv[1], a) || !ReadHashes(argv[2], b)) {
            std::fprintf(stderr, "cannot read the files\n");
            return 2;
        }
        diff.Execute(a, b);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, seconds);
    }
    std::printf("%.6f match=%d add=%d delete=%d modify=%d\n", best, diff.MatchCount(), diff.AddCount(),
                diff.DeleteCount(), diff.ModifyCount());
    return 0;
}
