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
    printed_.append(bytes);
    printedByChannel_.emplace_back(channel, std::string(bytes));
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
