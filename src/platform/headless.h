// The headless face: keys from a script, a virtual clock, the screen as cells, printer bytes
// captured, and a private current directory. What tests run the program on.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/printer_port.h"

namespace veldorin {

// Thrown when the program asks for a key and the script has none left, so a test never hangs.
struct ScriptExhausted {};

// Something the machine did that has no trace on the screen.
struct HeadlessEvent {
    enum class Kind { Pause, Tone, Silence, Bell };
    Kind kind;
    int value = 0;       // milliseconds of a pause, hertz of a tone
    long long atMs = 0;  // virtual time when it happened
    TextScreen screen;   // the screen as it was when it happened
};

class HeadlessPlatform : public Platform {
  public:
    // Runs in a fresh private directory under the system's temporary directory, removed again
    // when the platform goes away, unless a directory is given.
    HeadlessPlatform();
    explicit HeadlessPlatform(std::filesystem::path directory);
    ~HeadlessPlatform() override;

    // Adds keys to the script, in the notation of key::fromNotation.
    void type(std::string_view notation);
    // Adds raw characters to the script.
    void typeRaw(std::string_view characters);
    std::size_t keysLeft() const { return keys_.size(); }
    // Called each time the program takes a key from the script, before it is handed out: lets a
    // test look at the run from inside at every key.
    void onKeyRead(std::function<void()> hook) { keyHook_ = std::move(hook); }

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

    long long elapsedMs() const { return clockMs_; }
    const std::vector<HeadlessEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // Pauses only, in order.
    std::vector<int> pauses() const;
    // All printer bytes in the order written, and those of one channel.
    const std::string& printed() const { return printed_; }
    std::string printed(PrinterChannel channel) const;
    // The printer takes that many bytes more, then fails with the reason (run-time error 160,
    // the printer named PRINTER.PRN).
    void failPrinterAfter(std::size_t bytes, std::string reason);
    // The printer bytes go to a real destination as the terminal face sends them, through a
    // printer port; printed() keeps what the port took. While the port waits, an Esc next in
    // the script stops the waiting (and is taken); keys run out, or about ten seconds pass,
    // and the script is exhausted.
    void printTo(PrinterPlaces places);
    PrinterPort* printerPort() { return port_.get(); }
    // Print jobs begun, and whether one is under way.
    int printJobs() const { return printJobs_; }
    bool inPrintJob() const { return inPrintJob_; }
    // The reasons the printer port waited for, one for each time it asked.
    const std::vector<std::string>& printerWaits() const { return printerWaits_; }
    // The graphics screen as drawn last (kept after graphics are closed), and every graphics
    // operation in order.
    const Framebuffer& framebuffer() const { return graphics_.framebuffer(); }
    const std::vector<std::string>& graphicsLog() const { return graphics_.log(); }
    // The framebuffer as a picture, for a person to look at when a test fails.
    void writeFramebufferPng(const std::filesystem::path& file) const;
    // The private directory the run started in.
    const std::filesystem::path& directory() const { return startDirectory(); }

  private:
    std::deque<unsigned char> keys_;
    std::function<void()> keyHook_;
    std::vector<HeadlessEvent> events_;
    std::string printed_;
    std::vector<std::pair<PrinterChannel, std::string>> printedByChannel_;
    std::optional<std::size_t> printerRoom_;
    std::string printerFailure_;
    std::unique_ptr<PrinterPort> port_;
    std::vector<std::string> printerWaits_;
    int printJobs_ = 0;
    bool inPrintJob_ = false;
    long long clockMs_ = 0;
    long long idlePolls_ = 0;
    bool ownsDirectory_ = false;
};

}  // namespace veldorin
