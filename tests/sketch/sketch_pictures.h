// Readings of the graphics framebuffer that the sketch tests share.
#pragma once

#include <algorithm>

#include "platform/graphics_adapter.h"

namespace veldorin::test {

// The lit pixels' bounding box within columns left..right-1 and rows top..bottom-1; left and top
// are past right and bottom when none is lit.
struct Box {
    int left, top, right, bottom;
};

inline Box litBox(const Framebuffer& fb, int left, int top, int right, int bottom) {
    Box box{right, bottom, left - 1, top - 1};
    for (int y = std::max(top, 0); y < std::min(bottom, fb.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, fb.width); ++x)
            if (fb.lit(x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

inline bool anyLit(const Framebuffer& fb, int left, int top, int right, int bottom) {
    const Box b = litBox(fb, left, top, right, bottom);
    return b.left <= b.right;
}

}  // namespace veldorin::test
