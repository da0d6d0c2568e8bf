#include "platform/platform.h"

namespace veldorin {

void Platform::write(std::string_view text) {
    // Bells are rung after the text is on the screen; none of the program's texts puts a bell
    // anywhere but first, so the order seen is the same.
    const int bells = screen_.write(text);
    for (int i = 0; i < bells; ++i)
        bell();
    wrote();
}

}  // namespace veldorin
