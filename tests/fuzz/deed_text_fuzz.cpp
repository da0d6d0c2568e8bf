// Any text given as a deed's description: read into calls, repaired where the closure decides,
// entered into a plat as the arc command would, and written as plat-file bytes. Every bearing and
// distance of the text is accounted for exactly once (a call, a commencement call, a tie or a
// part left out), before the repair and after it.
#include <cstdlib>
#include <string_view>

#include "core/deed_plat.h"
#include "core/deed_reader.h"
#include "core/deed_repair.h"
#include "core/plat_file.h"
#include "platform/runtime_error.h"
#include "support/deed_coverage.h"

using namespace veldorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DeedReading read = readDeed(text);
    if (!test::unaccountedFigure(text, read).empty()) std::abort();
    DeedRepairOptions repair;
    repair.maximumTrials = 64;  // enough to try a damaged call or two, quick enough to fuzz
    const DeedReading reading = repairDeed(read, repair);
    if (!test::unaccountedFigure(text, reading).empty()) std::abort();
    for (const DeedProblem& p : reading.problems)
        if (p.span.begin > p.span.end || p.span.end > size) std::abort();
    const DeedPlat deedPlat = platFromDeed(reading, 8);
    Plat plat;
    try {
        fillPlat(deedPlat, plat);
    } catch (const RuntimeError& e) {
        if (e.code != kHeapOverflow) std::abort();
        return 0;
    }
    for (const CourseNode* node = plat.list.head; node; node = node->next)
        if (node->text.size() > kCourseTextLength) std::abort();
    (void)platFileText(plat.list);
    return 0;
}
