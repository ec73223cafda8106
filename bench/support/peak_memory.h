#pragma once

namespace benchmark {
class State;
}

// The process's peak resident memory so far, in megabytes.
double peakRssMegabytes();

// Adds the peak as the counter "peak_rss_MB" of the benchmark.
void reportPeakMemory(benchmark::State &state);
