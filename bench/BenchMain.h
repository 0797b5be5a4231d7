#pragma once
// The frame of a benchmark program: one application, made before the first benchmark and ended after the last,
// and what the benchmarks share (made by the first that needs it, ended before the application: a project's
// diagrams and windows must not outlive it, nor be left to the program's exit handlers).
#include "BenchProject.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

// What ends the shared objects, the last made first.
inline std::vector<std::function<void()>>& BenchEndings()
{
    static std::vector<std::function<void()>> endings;
    return endings;
}

// The one object of this type the benchmarks share.
template <class T>
T& BenchShared()
{
    static std::unique_ptr<T> shared;
    if (!shared) {
        shared = std::make_unique<T>();
        BenchEndings().push_back([] { shared.reset(); });
    }
    return *shared;
}

// The program's main: the benchmarks named on the command line run with the application, then the shared objects
// end, then the application.
template <class TApplication>
int RunBenchmarks(int argc, char** argv)
{
    const std::unique_ptr<TApplication> app = MakeOffscreenApplication<TApplication>();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto ending = BenchEndings().rbegin(); ending != BenchEndings().rend(); ++ending)
        (*ending)();
    BenchEndings().clear();
    return 0;
}
