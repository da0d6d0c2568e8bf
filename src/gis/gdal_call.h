// Calls into GDAL with what it says collected, in place of its printing it on standard error: a
// failure it reports, and a warning (a value cut to fit, say: something would be lost), become
// an exception with its words.
#pragma once

#include <string>

namespace veldorin {

class GdalCall {
  public:
    GdalCall();
    ~GdalCall();
    GdalCall(const GdalCall&) = delete;
    GdalCall& operator=(const GdalCall&) = delete;

    // Throws std::runtime_error, "doing: GDAL's words", when `ok` is false or GDAL reported a
    // failure or a warning since the call began.
    void check(bool ok, const std::string& doing) const;

    struct Messages {
        std::string failure;
        std::string warning;
    };

  private:
    Messages messages_;
};

}  // namespace veldorin
