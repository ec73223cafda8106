// Reading and writing a document of 10,000 stored cells.

#include <benchmark/benchmark.h>

#include "griddoc/container.h"
#include "sample_documents.h"

namespace {

using namespace mireva::griddoc;

// 1000 times 10 cells, built on the first call and shared by both benchmarks; ReadDocument checks
// for this count.
const Document &tenThousandCells()
{
    static const Document doc = samples::cellGrid(1000, 10);
    return doc;
}

void WriteDocument(benchmark::State &state)
{
    // Overwritten in each pass, so the counter shows the size of one document, not a sum.
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = writeDocument(tenThousandCells());
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void ReadDocument(benchmark::State &state)
{
    // Written once before the loop, so that only reading is timed.
    const auto bytes = writeDocument(tenThousandCells());
    for (auto _ : state) {
        // A new document per pass, so no cells from the pass before can count towards the 10,000.
        Document doc;
        DocumentHeader header;
        if (readDocument(bytes, doc, header) != kResultOk || doc.cells.size() != 10'000) {
            state.SkipWithError("document did not read back");
            break;
        }
        benchmark::DoNotOptimize(doc.cells.size());
    }
}

BENCHMARK(WriteDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDocument)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
