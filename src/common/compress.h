#pragma once
// One-shot zlib compression of request bodies.

#include <string>

class CompressHelper {
  public:
    // The process-wide helper; never destroyed.
    static CompressHelper* getInstance();

    // Appends `input` compressed as one zlib stream (default level) to `output`. Returns the
    // compressed length, or -1 with `output` unchanged. Stores zlib's code in `*zlibResult` if given.
    int compress(std::string& output, const std::string& input, int* zlibResult = nullptr);
};
