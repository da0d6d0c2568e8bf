// The one interface the program has to its machine: the text console, keyboard, timer, speaker,
// printer and disk of the PC it was written for. Two faces implement it: the terminal face for
// users (terminal.h) and the headless face for tests (headless.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/graphics_adapter.h"
#include "platform/runtime_error.h"
#include "platform/text_screen.h"

namespace veldorin {

// Ends the program from anywhere: thrown, caught only where the run began (main or a test).
struct ProgramExit {
    int code;
    // A line for the user once the terminal is given back (empty: none).
    std::string message = {};
};

// The printer's three ways in; every one of them reaches the same printer, byte for byte.
enum class PrinterChannel {
    Report,  // the operating system's "PRN" device
    Device,  // "LPT1", opened at start-up
    Raw,     // every byte 0-255 handed on unchanged
};

class Platform {
  public:
    virtual ~Platform() = default;

    // The screen model; the program writes only through the console operations below.
    TextScreen& screen() { return screen_; }
    const TextScreen& screen() const { return screen_; }
    // The graphics adapter; while it shows graphics, the faces show its framebuffer.
    GraphicsAdapter& graphics() { return graphics_; }
    const GraphicsAdapter& graphics() const { return graphics_; }

    // Writes text on the screen by the console's rules; each bell character rings the bell.
    void write(std::string_view text);
    // Writes text from outside the program: every byte as its character, none as a control.
    void writeGlyphs(std::string_view text) { screen_.writeGlyphs(text); }

    // Waits for and consumes one character 0-255; an extended key gives 0, then its scan code.
    virtual int readKey() = 0;
    // True when a character is waiting; consumes nothing.
    virtual bool keyWaiting() = 0;
    // Waits, idle, until a character is waiting; consumes nothing.
    virtual void waitForKey() = 0;

    // Pauses for the given milliseconds; the screen is shown first.
    virtual void delay(int milliseconds) = 0;
    // Starts the speaker at a frequency in hertz; it sounds until silence().
    virtual void tone(int hertz) = 0;
    virtual void silence() = 0;
    // The console's bell (character 7).
    virtual void bell() = 0;

    // Hands bytes to the printer in order. A printer that cannot take them, or that the user
    // stopped waiting for, is run-time error 160, with the printer's name as its detail and the
    // reason in words; the bytes before the failure were printed.
    virtual void printerWrite(PrinterChannel channel, std::string_view bytes) = 0;
    // A print job, a report or a sketch: between its start and its end the printer is this
    // program's, so another program printing to the same place prints before or after it. The
    // start may wait for the printer and fails as printerWrite does; the end never fails.
    virtual void beginPrintJob() = 0;
    virtual void endPrintJob() noexcept = 0;

    // Puts the screen model on the display now (the terminal face; a no-op headless).
    virtual void present() {}

    // The program's current directory; relative names resolve against it, never against the
    // process's own directory.
    const std::filesystem::path& currentDirectory() const { return currentDirectory_; }
    void setCurrentDirectory(std::filesystem::path dir) { currentDirectory_ = std::move(dir); }
    // The directory the program was started in (where PRINTER.PRN lives by default).
    const std::filesystem::path& startDirectory() const { return startDirectory_; }

  protected:
    // Called after every write to the screen model; a face may show the screen meanwhile.
    virtual void wrote() {}

    explicit Platform(std::filesystem::path startDirectory)
        : currentDirectory_(startDirectory), startDirectory_(std::move(startDirectory)) {}

    TextScreen screen_;
    GraphicsAdapter graphics_{screen_};

  private:
    std::filesystem::path currentDirectory_;
    std::filesystem::path startDirectory_;
};

}  // namespace veldorin
