#pragma once
// The table that the benchmark ends with: each row's cost beside its baseline, measured in the same
// run, the ratio and whether the row's target holds.

#include <benchmark/benchmark.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace corvane::bench {

// One row. A value is a benchmark's time per iteration in ns, or its counter when `counter` is
// set; a baseline without a benchmark name is the fixed `baselineValue`. The row holds when the
// ratio lies within [`minRatio`, `maxRatio`] and, with `noAllocations`, the measured side allocated
// nothing (and, with `zeroCopy`, handed on the vendor's own memory). A row whose benchmark failed,
// or whose `required` counter is not 1, does not hold.
struct Row {
    const char* what;
    const char* baseline;
    const char* ours;
    const char* target;
    double maxRatio;
    // For "the same cost": a side that is much cheaper fails too. A difference may fall below 0.
    double minRatio = -std::numeric_limits<double>::infinity();
    bool noAllocations = false;
    bool zeroCopy = false;  // the measured side also reported the counter "zero_copy" as 1
    const char* counter = nullptr;
    const char* baselineCounter = nullptr;  // the baseline's counter, when it is not `counter`
    double baselineValue = 0;
    const char* required = nullptr;  // a counter of the measured side that says it did its work
};

// Every row, in the order printed.
const std::vector<Row>& rows();

// Keeps each benchmark's result as it is reported on the console.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    struct Result {
        double nsPerIteration = 0;
        std::map<std::string, double> counters;
        bool failed = false;  // the benchmark stopped with an error
    };

    explicit CollectingReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints the rows as a Markdown table; answers the number of rows that did not hold.
    int printTable() const;

  private:
    std::map<std::string, Result> m_results;
};

}  // namespace corvane::bench
