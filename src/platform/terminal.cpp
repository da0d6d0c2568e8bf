#include "platform/terminal.h"

#include <stdexcept>

namespace veldorin {

struct TerminalPlatform::State {};

TerminalPlatform::TerminalPlatform() : Platform(std::filesystem::current_path()) {
    throw std::runtime_error("the terminal face is not built yet");
}
TerminalPlatform::~TerminalPlatform() = default;
int TerminalPlatform::readKey() { return 0; }
bool TerminalPlatform::keyWaiting() { return false; }
void TerminalPlatform::waitForKey() {}
void TerminalPlatform::delay(int) {}
void TerminalPlatform::tone(int) {}
void TerminalPlatform::silence() {}
void TerminalPlatform::bell() {}
void TerminalPlatform::printerWrite(PrinterChannel, std::string_view) {}
void TerminalPlatform::present() {}
void TerminalPlatform::restore() {}

}  // namespace veldorin
