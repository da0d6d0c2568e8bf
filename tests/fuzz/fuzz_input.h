// What the fuzz targets share: the input as a file, since the readers read files by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace veldorin::fuzz {

// A file of this process's own, rewritten with each input.
inline std::filesystem::path inputFile(const char* name) {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("veldorin-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir / name;
}

inline std::filesystem::path writeInput(const char* name, const std::uint8_t* data,
                                        std::size_t size) {
    const auto file = inputFile(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace veldorin::fuzz
