// An arc file beside a plat, whatever its bytes: its first line read as the arc area.
#include <cmath>
#include <cstdlib>

#include "core/plat_file.h"
#include "fuzz/fuzz_input.h"

using namespace veldorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string platText = "N45 30E100.00\r\nS45 30W100.00\r\n";
    const auto& plt = fuzz::writeInput(
        "FUZZ.PLT", reinterpret_cast<const std::uint8_t*>(platText.data()), platText.size());
    const auto& arc = fuzz::writeInput("FUZZ.ARC", data, size);
    Plat plat;
    if (!readPlatFiles(plat, plt, arc)) std::abort();
    if (plat.list.count != 2) std::abort();
    (void)arcFileText(plat.arcAreaTotal);
    return 0;
}
