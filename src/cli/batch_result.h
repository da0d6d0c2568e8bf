// One line of veldorin batch: a plat as JSON in, its result line out.
#pragma once

#include <string>

namespace veldorin {

// The result line of one input line, without its line end; never throws for bad input.
std::string batchResultLine(const std::string& input);

}  // namespace veldorin
