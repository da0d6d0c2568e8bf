// Any line handed to veldorin batch: a result line comes back, and it is JSON.
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "cli/batch_result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::string result = veldorin::batchResultLine(line);
    if (result.find('\n') != std::string::npos) std::abort();
    if (!nlohmann::json::accept(result)) std::abort();
    return 0;
}
