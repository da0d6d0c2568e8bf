#include "console/print_job.h"

#include <string>

#include "console/console.h"
#include "platform/path_in_message.h"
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
    const std::string message = fitPathInMessage("Printing stopped (", name,
                                                 ": " + std::string(reason) + "). Press a key.");
    gotoXY(con, 1, 1);
    write(con, "\a");
    writeGlyphs(con, message);
    readAnswerKey(con);
    writeAt(con, 1, 1, std::string(message.size(), ' '));
}

}  // namespace veldorin
