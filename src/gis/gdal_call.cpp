#include "gis/gdal_call.h"

#include <cpl_error.h>

#include <stdexcept>

namespace veldorin {

namespace {

void CPL_STDCALL collectMessage(CPLErr level, CPLErrorNum, const char* text) {
    auto* messages = static_cast<GdalCall::Messages*>(CPLGetErrorHandlerUserData());
    if (!messages || !text) return;
    if (level >= CE_Failure && messages->failure.empty()) messages->failure = text;
    if (level == CE_Warning && messages->warning.empty()) messages->warning = text;
}

}  // namespace

GdalCall::GdalCall() {
    CPLPushErrorHandlerEx(collectMessage, &messages_);
}

GdalCall::~GdalCall() {
    CPLPopErrorHandler();
}

void GdalCall::check(bool ok, const std::string& doing) const {
    if (!ok || !messages_.failure.empty())
        throw std::runtime_error(
            doing + ": " + (messages_.failure.empty() ? "GDAL gave no reason" : messages_.failure));
    if (!messages_.warning.empty()) throw std::runtime_error(doing + ": " + messages_.warning);
}

}  // namespace veldorin
