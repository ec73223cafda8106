/*
 * Measures one fill as differences between readings of the whole process: start() stores the
 * baselines, finish() reads again after the fill, subtracts them and sets the benchmark counters.
 * Memory that other threads take in between counts too.
 */
#include "fill_memory.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double residentBytes()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// The peak resident size since the last reset, from VmHWM.
double peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    }
    return 0;
}

void resetPeak()
{
    // Writing 5 sets VmHWM back to the current resident size; otherwise an earlier, higher peak
    // would be reported.
    std::ofstream("/proc/self/clear_refs") << "5";
}

double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out blocks served by mmap, which hblkhd adds.
    return double(info.uordblks) + double(info.hblkhd);
}

} // namespace

void FillMemory::start()
{
    malloc_trim(0);
    m_rss = residentBytes();
    m_heap = heapInUse();
    resetPeak();
}

void FillMemory::finish(benchmark::State &state, int rows)
{
    const double peak = peakResidentBytes() - m_rss;
    // Freed pages still held by the allocator would otherwise count as kept.
    malloc_trim(0);
    const double kept = residentBytes() - m_rss;
    const double mb = 1024.0 * 1024.0;
    state.counters["kept_MB"] = kept / mb;
    state.counters["peak_MB"] = peak / mb;
    state.counters["peak_ratio"] = kept > 0 ? peak / kept : 0;
    if (rows > 0)
        state.counters["kept_bytes_per_row"] = (heapInUse() - m_heap) / rows;
}
