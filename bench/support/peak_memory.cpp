/*
 * Reports the process's peak from getrusage, which is never reset, so earlier benchmarks raise
 * later figures.
 */
#include "peak_memory.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

double peakRssMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void reportPeakMemory(benchmark::State &state)
{
    state.counters["peak_rss_MB"] = peakRssMegabytes();
}
