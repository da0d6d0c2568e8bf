// The numbers by which the PC's graphics library names its drivers and reports its results:
// plain constants, for the code that only needs to tell adapters apart.
#pragma once

namespace veldorin::graphics {

// Driver numbers as detection reports them; 0 asks for detection.
constexpr int kDetect = 0;
constexpr int kCga = 1;
constexpr int kMcga = 2;
constexpr int kEga = 3;
constexpr int kEga64 = 4;
constexpr int kEgaMono = 5;
constexpr int kIbm8514 = 6;
constexpr int kHercMono = 7;
constexpr int kAtt400 = 8;
constexpr int kVga = 9;
constexpr int kPc3270 = 10;

// Result codes of the graphics operations.
constexpr int kOk = 0;
constexpr int kNoInitGraph = -1;
constexpr int kNotDetected = -2;
constexpr int kFileNotFound = -3;
constexpr int kInvalidDriver = -4;
constexpr int kNoLoadMem = -5;
constexpr int kNoScanMem = -6;
constexpr int kNoFloodMem = -7;
constexpr int kFontNotFound = -8;
constexpr int kNoFontMem = -9;
constexpr int kInvalidMode = -10;
constexpr int kError = -11;
constexpr int kIoError = -12;
constexpr int kInvalidFont = -13;
constexpr int kInvalidFontNum = -14;
constexpr int kInvalidVersion = -18;

}  // namespace veldorin::graphics
