// How long the default junk types take to test one name: the scan does this for every file.
#include <benchmark/benchmark.h>

#include "TEngine.h"
#include "TWildcard.h"

static void DefaultTypesAgainstOneName(benchmark::State& state, const char* name) {
    std::vector<TWildcard> patterns;
    for (const TJunkType& t : TEngine::DefaultTypes())
        if (t.checked)
            patterns.emplace_back(t.pattern);
    for (auto _ : state) {
        bool any = false;
        for (const TWildcard& p : patterns)
            any |= p.matches(name);
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK_CAPTURE(DefaultTypesAgainstOneName, ordinary, "quarterly-report-final.docx");
BENCHMARK_CAPTURE(DefaultTypesAgainstOneName, junk, "~WRL0003.tmp");
BENCHMARK_CAPTURE(DefaultTypesAgainstOneName, non_ascii, "résumé-été.pdf");
BENCHMARK_MAIN();
