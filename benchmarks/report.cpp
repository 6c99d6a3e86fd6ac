#include "report.h"

#include <cstdio>
#include <optional>

namespace corvane::bench {
namespace {

std::optional<double> valueOf(const std::map<std::string, CollectingReporter::Result>& results,
                              const char* name, const char* counter) {
    const auto found = results.find(name);
    if (found == results.end()) {
        return std::nullopt;
    }
    if (counter == nullptr) {
        return found->second.nsPerIteration;
    }
    const auto value = found->second.counters.find(counter);
    if (value == found->second.counters.end()) {
        return std::nullopt;
    }
    return value->second;
}

std::optional<double> allocationsOf(const std::map<std::string, CollectingReporter::Result>& results,
                                    const char* name) {
    return valueOf(results, name, "allocs");
}

// Whether the named benchmark stopped with an error; a fixed baseline (no name) never does.
bool failedRun(const std::map<std::string, CollectingReporter::Result>& results, const char* name) {
    if (name == nullptr) {
        return false;
    }
    const auto found = results.find(name);
    return found != results.end() && found->second.failed;
}

}  // namespace

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration) {
            continue;
        }
        Result result;
        result.failed = run.error_occurred || run.iterations == 0;
        if (!result.failed) {
            result.nsPerIteration = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
        }
        for (const auto& [name, counter] : run.counters) {
            result.counters[name] = counter.value;
        }
        // A benchmark that runs several of its units an iteration reports per unit.
        if (const auto per = result.counters.find("per"); per != result.counters.end() && per->second > 0) {
            result.nsPerIteration /= per->second;
            if (const auto allocations = result.counters.find("allocs");
                allocations != result.counters.end()) {
                allocations->second /= per->second;
            }
        }
        // Of repeated runs the fastest stands: the others met more of the machine's other work. A run
        // that failed spoils them all.
        const auto [kept, added] = m_results.try_emplace(run.benchmark_name(), result);
        if (!added && (result.failed ||
                       (!kept->second.failed && result.nsPerIteration < kept->second.nsPerIteration))) {
            kept->second = result;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

int CollectingReporter::printTable() const {
    int failed = 0;
    std::printf("\n| what | baseline | ours | ratio | allocations | target | held |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Row& row : rows()) {
        const std::optional<double> base =
            row.baseline != nullptr
                ? valueOf(m_results, row.baseline,
                          row.baselineCounter != nullptr ? row.baselineCounter : row.counter)
                : row.baselineValue;
        const std::optional<double> ours = valueOf(m_results, row.ours, row.counter);
        if (!base || !ours || *base <= 0 || failedRun(m_results, row.baseline) ||
            failedRun(m_results, row.ours)) {
            ++failed;
            std::printf("| %s | - | - | - | - | %s | not run |\n", row.what, row.target);
            continue;
        }
        const double ratio = *ours / *base;
        const std::optional<double> allocations = allocationsOf(m_results, row.ours);
        const std::optional<double> zeroCopy = valueOf(m_results, row.ours, "zero_copy");
        const std::optional<double> done =
            row.required != nullptr ? valueOf(m_results, row.ours, row.required) : 1.0;
        const bool held = ratio <= row.maxRatio && ratio >= row.minRatio &&
                          (!row.noAllocations || (allocations && *allocations == 0)) &&
                          (!row.zeroCopy || (zeroCopy && *zeroCopy == 1)) && done && *done == 1;
        failed += held ? 0 : 1;
        char allocationText[32] = "-";
        if (allocations) {
            std::snprintf(allocationText, sizeof allocationText, "%.3g", *allocations);
        }
        std::printf("| %s | %.4g | %.4g | %.4g | %s | %s | %s |\n", row.what, *base, *ours, ratio,
                    allocationText, row.target, held ? "yes" : "no");
    }
    return failed;
}

}  // namespace corvane::bench
