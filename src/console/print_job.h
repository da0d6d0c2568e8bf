// One print job of the program (a report, a sketch), and what the user is told when the printer
// fails in it.
#pragma once

#include <functional>
#include <string_view>

namespace veldorin {

struct Console;

// Runs the job with the printer held for it from its first byte to its last, so that another
// program printing to the same place prints before or after it, whole. A printer that fails
// (run-time error 160) stops the job where it is: row 1 says why until a key is pressed, and the
// program goes on with the plat as it was. Returns whether the job ran to its end.
bool printJob(Console& con, const std::function<void()>& job);

// "Printing stopped (NAME: reason). Press a key." on row 1, with the bell; the key that ends it
// is read (an extended key whole), and the row is blanked again.
void showPrinterFailure(Console& con, std::string_view name, std::string_view reason);

}  // namespace veldorin
