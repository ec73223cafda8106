#pragma once

namespace benchmark {
class State;
}

// The memory of one fill, from the process's resident memory: start() frees what the allocator
// holds unused and marks the resident size and the peak; finish() gives the counters
// "kept_MB" (resident memory that the fill left in use: what the filled grid keeps),
// "peak_MB" (the highest resident memory during the fill, over the start),
// "peak_ratio" (peak_MB / kept_MB) and, for rows > 0, "kept_bytes_per_row" (heap bytes that
// the fill left allocated, per row).
class FillMemory {
public:
    void start();
    void finish(benchmark::State &state, int rows);

private:
    double m_rss = 0;
    double m_heap = 0;
};
