#include "compute/results_report.h"

#include "shell/program.h"

namespace veldorin {

// Not built yet.
void showResults(Program&) {}
void printResults(Program&) {}

}  // namespace veldorin
