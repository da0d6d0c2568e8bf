// A plat file as found on a disk, whatever its bytes: read into the plat, walked for its closure,
// searched for the call most likely wrong, written back and read again to the same courses.
#include <cstdlib>

#include "core/blunder_search.h"
#include "core/closure.h"
#include "core/plat_file.h"
#include "fuzz/fuzz_input.h"
#include "platform/runtime_error.h"

using namespace veldorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& file = fuzz::writeInput("FUZZ.PLT", data, size);
    Plat plat;
    try {
        if (!readPlatFiles(plat, file, std::nullopt)) std::abort();
    } catch (const RuntimeError& e) {
        if (e.code != kHeapOverflow) std::abort();
        return 0;
    }
    for (DistanceUnit unit : {DistanceUnit::Feet, DistanceUnit::Chains}) {
        plat.distanceUnit = unit;
        PlatMeasures measures;
        measureClosure(measures, plat);
        measureExtents(measures, plat, false);
        restoreEnteredOrder(plat.list);
    }
    // Every change named is on a line of the plat, or just after its last.
    for (const BlunderCandidate& c : searchBlunders(plat, {}))
        if (c.line < 1 || c.line > plat.list.count + 1) std::abort();
    const std::string text = platFileText(plat.list);
    const auto& again = fuzz::writeInput(
        "AGAIN.PLT", reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    Plat reread;
    if (!readPlatFiles(reread, again, std::nullopt)) std::abort();
    if (platFileText(reread.list) != text) std::abort();
    return 0;
}
