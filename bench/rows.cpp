// The rows of the table, each with its target.
#include "report.h"

namespace corvane::bench {

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {.what = "log line, callback + file + full upload buffer, 1 thread, vs bare write",
         .baseline = "BM_BareWrite/real_time",
         .ours = "BM_LogLine/real_time/threads:1",
         .target = "<= 1.3x",
         .maxRatio = 1.3},
        {.what = "log line, 1 thread, vs spdlog rotating, flushed",
         .baseline = "BM_SpdlogRotatingFlushed/real_time/threads:1",
         .ours = "BM_LogLine/real_time/threads:1",
         .target = "<= 1x",
         .maxRatio = 1.0},
        {.what = "log line, 4 threads, vs spdlog rotating, flushed",
         .baseline = "BM_SpdlogRotatingFlushed/real_time/threads:4",
         .ours = "BM_LogLine/real_time/threads:4",
         .target = "<= 1x",
         .maxRatio = 1.0},
    };
    return table;
}

}  // namespace corvane::bench
