#include "platform/headless.h"

#include <atomic>
#include <random>
#include <system_error>

#include "platform/graphics_png.h"
#include "platform/keys.h"

namespace veldorin {

namespace {

std::filesystem::path makePrivateDirectory() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto dir = base / ("veldorin-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
}

// A program that only polls for a key would spin forever on an empty script.
constexpr long long kMaxIdlePolls = 1'000'000;

}  // namespace

HeadlessPlatform::HeadlessPlatform() : Platform(makePrivateDirectory()) {
    ownsDirectory_ = true;
    graphics_.keepLog(true);
}

HeadlessPlatform::HeadlessPlatform(std::filesystem::path directory)
    : Platform(std::move(directory)) {
    graphics_.keepLog(true);
}

void HeadlessPlatform::writeFramebufferPng(const std::filesystem::path& file) const {
    writePng(framebufferImage(graphics_), file);
}

HeadlessPlatform::~HeadlessPlatform() {
    if (ownsDirectory_) {
        std::error_code ec;
        std::filesystem::remove_all(startDirectory(), ec);
    }
}

void HeadlessPlatform::type(std::string_view notation) {
    typeRaw(key::fromNotation(notation));
}

void HeadlessPlatform::typeRaw(std::string_view characters) {
    for (char c : characters)
        keys_.push_back(static_cast<unsigned char>(c));
}

int HeadlessPlatform::readKey() {
    if (keys_.empty()) throw ScriptExhausted{};
    if (keyHook_) keyHook_();
    idlePolls_ = 0;
    const int k = keys_.front();
    keys_.pop_front();
    return k;
}

bool HeadlessPlatform::keyWaiting() {
    if (!keys_.empty()) return true;
    if (++idlePolls_ > kMaxIdlePolls) throw ScriptExhausted{};
    return false;
}

void HeadlessPlatform::waitForKey() {
    if (keys_.empty()) throw ScriptExhausted{};
}

void HeadlessPlatform::delay(int milliseconds) {
    events_.push_back({HeadlessEvent::Kind::Pause, milliseconds, clockMs_, screen_});
    if (milliseconds > 0) clockMs_ += milliseconds;
}

void HeadlessPlatform::tone(int hertz) {
    events_.push_back({HeadlessEvent::Kind::Tone, hertz, clockMs_, screen_});
}

void HeadlessPlatform::silence() {
    events_.push_back({HeadlessEvent::Kind::Silence, 0, clockMs_, screen_});
}

void HeadlessPlatform::bell() {
    events_.push_back({HeadlessEvent::Kind::Bell, 0, clockMs_, screen_});
}

void HeadlessPlatform::printerWrite(PrinterChannel channel, std::string_view bytes) {
    const auto keep = [&](std::string_view taken) {
        printed_.append(taken);
        printedByChannel_.emplace_back(channel, std::string(taken));
    };
    if (port_) {
        const auto before = port_->bytesWritten();
        try {
            port_->write(bytes);
        } catch (...) {
            keep(bytes.substr(0, static_cast<std::size_t>(port_->bytesWritten() - before)));
            throw;
        }
        keep(bytes);
        return;
    }
    if (printerRoom_ && *printerRoom_ < bytes.size()) {
        keep(bytes.substr(0, *printerRoom_));
        printerRoom_ = 0;
        throw RuntimeError{kDeviceWriteFault, "PRINTER.PRN", printerFailure_};
    }
    if (printerRoom_) *printerRoom_ -= bytes.size();
    keep(bytes);
}

void HeadlessPlatform::beginPrintJob() {
    if (port_) port_->beginJob();
    ++printJobs_;
    inPrintJob_ = true;
}

void HeadlessPlatform::endPrintJob() noexcept {
    if (port_) port_->endJob();
    inPrintJob_ = false;
}

void HeadlessPlatform::failPrinterAfter(std::size_t bytes, std::string reason) {
    printerRoom_ = bytes;
    printerFailure_ = std::move(reason);
}

void HeadlessPlatform::printTo(PrinterPlaces places) {
    port_ = std::make_unique<PrinterPort>(std::move(places));
    port_->setWait([this](std::string_view why) {
        printerWaits_.emplace_back(why);
        if (!keys_.empty() && keys_.front() == key::kEsc) {
            keys_.pop_front();
            return false;
        }
        // About ten seconds of waits, at the port's pace.
        if (keys_.empty() || printerWaits_.size() > 200) throw ScriptExhausted{};
        return true;
    });
}

std::vector<int> HeadlessPlatform::pauses() const {
    std::vector<int> out;
    for (const auto& e : events_)
        if (e.kind == HeadlessEvent::Kind::Pause) out.push_back(e.value);
    return out;
}

std::string HeadlessPlatform::printed(PrinterChannel channel) const {
    std::string out;
    for (const auto& [c, bytes] : printedByChannel_)
        if (c == channel) out += bytes;
    return out;
}

}  // namespace veldorin
