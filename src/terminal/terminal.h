// The terminal face: the screen model drawn with ncursesw, keys decoded to the PC's codes, real
// time, the terminal bell for the speaker, the host's files and printer output.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/printer_port.h"

namespace veldorin {

class TerminalPlatform : public Platform {
  public:
    // Takes over the terminal. Throws std::runtime_error (with a one-line reason) when standard
    // input or output is not a terminal.
    TerminalPlatform();
    // Restores the terminal as it was.
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    int readKey() override;
    bool keyWaiting() override;
    void waitForKey() override;
    void delay(int milliseconds) override;
    void tone(int hertz) override;
    void silence() override;
    void bell() override;
    void printerWrite(PrinterChannel channel, std::string_view bytes) override;
    void beginPrintJob() override;
    void endPrintJob() noexcept override;
    void present() override;

    // Gives the terminal back early (before printing a last message); safe to call twice.
    void restore();

    // How the pages beside the printer output are drawn; without a writer there are none.
    void setPagesWriter(PagesWriter writer);
    // Brings the pages up to date now (the program waits for a key, or ends). A failure never
    // stops the program: its message is shown once on the top row while the terminal is ours,
    // and returned. While another program prints to the same place the pages wait for the next
    // time; at the end (last) they wait for it, until Esc or Control-C.
    std::optional<std::string> updatePages(bool last = false);
    // The program and arguments that draw the pages from the printer output's file, given the
    // options --from BYTE, the file and the PDF: run when a signal ends the program while the
    // pages are behind.
    void setPagesCommand(std::vector<std::string> command);

  protected:
    void wrote() override;

  private:
    // After the printer was written to or waited for.
    void printerWaitOver();

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace veldorin
