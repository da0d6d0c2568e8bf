// The page's own files (its HTML, style sheet and script), carried inside the program so that the
// server reads no file and nothing is fetched from elsewhere.
#pragma once

#include <span>
#include <string_view>

namespace veldorin {

struct PageFile {
    std::string_view path;       // as requested: "/", "/page.css", ...
    std::string_view mediaType;  // text/html, text/css, text/javascript: all UTF-8
    std::string_view bytes;
};

std::span<const PageFile> pageFiles();

}  // namespace veldorin
