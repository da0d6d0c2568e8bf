// Any text given as a deed's description: read into calls, entered into a plat as the arc command
// would, and written as plat-file bytes; every call and problem points into the text.
#include <cstdlib>
#include <string_view>

#include "core/deed_plat.h"
#include "core/deed_reader.h"
#include "core/plat_file.h"
#include "platform/runtime_error.h"

using namespace veldorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DeedReading reading = readDeed(text);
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
