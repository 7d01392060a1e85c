#pragma once

// The main of a benchmark binary whose benchmarks make widgets: an application object,
// offscreen unless the caller chose a platform, then Google Benchmark's run. Header
// only: each benchmark binary is one source file.
#include <benchmark/benchmark.h>

#include <QApplication>

namespace bench {

inline int runOffscreenWidgets(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
