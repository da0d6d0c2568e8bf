// What the plat-file commands keep.
#pragma once

namespace veldorin {

struct FileState {};

}  // namespace veldorin
