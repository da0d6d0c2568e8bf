#include "console/print_job.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "platform/runtime_error.h"

namespace veldorin {

bool printJob(Console& con, const std::function<void()>& job) {
    try {
        con.io.beginPrintJob();
        struct Held {
            Platform& io;
            ~Held() { io.endPrintJob(); }
        } held{con.io};
        job();
    } catch (const RuntimeError& e) {
        if (e.code != kDeviceWriteFault) throw;
        // Told once the printer is given back: another program may print meanwhile.
        showPrinterFailure(con, e.detail, e.reason);
        return false;
    }
    return true;
}

void showPrinterFailure(Console& con, std::string_view name, std::string_view reason) {
    const std::string before = "Printing stopped (";
    const std::string after = ": " + std::string(reason) + "). Press a key.";
    std::string shown(name);
    // A long path loses its beginning: the end names the file, and the reason is kept whole.
    const std::size_t room =
        TextScreen::kColumns -
        std::min<std::size_t>(TextScreen::kColumns, before.size() + after.size());
    if (shown.size() > room)
        shown = room > 3 ? "..." + shown.substr(shown.size() - (room - 3)) : "";
    const std::string message = (before + shown + after).substr(0, TextScreen::kColumns);
    gotoXY(con, 1, 1);
    write(con, "\a");
    writeGlyphs(con, message);
    readAnswerKey(con);
    writeAt(con, 1, 1, std::string(message.size(), ' '));
}

}  // namespace veldorin
