// The benchmark's entry: `--brief` runs every benchmark for as short a time as it can (for
// continuous integration; nothing is judged by its times), the other arguments are Google
// Benchmark's own. Ends with the table of rows; the exit code says only whether the run worked.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "report.h"

namespace {
constexpr const char* kFirst = "BM_IdleJoinedEngineMemory";
}  // namespace

int main(int argc, char** argv) {
    static char briefTime[] = "--benchmark_min_time=0.005";
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--brief") == 0) {
            corvane::bench::setBrief(true);
            arguments.push_back(briefTime);
        } else {
            arguments.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 2;
    }
    corvane::bench::stopUploads();
    corvane::bench::installQuietLog();
    // Colours only on a terminal, so that a log of the run stays plain text.
    corvane::bench::CollectingReporter reporter(::isatty(STDOUT_FILENO) != 0
                                                    ? benchmark::ConsoleReporter::OO_ColorTabular
                                                    : benchmark::ConsoleReporter::OO_Tabular);
    // A whole run measures the engine's memory first, over a process that has had no engine yet:
    // an engine's process-wide objects stay when it goes, and would count as the host's.
    const std::string filter = benchmark::GetBenchmarkFilter();
    if (filter.empty() || filter == "." || filter == "all") {
        benchmark::RunSpecifiedBenchmarks(&reporter, kFirst);
        benchmark::RunSpecifiedBenchmarks(&reporter, std::string("-") + kFirst);
    } else {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    reporter.printTable();
    benchmark::Shutdown();
    return 0;
}
