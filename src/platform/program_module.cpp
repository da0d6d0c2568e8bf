#include "platform/program_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace veldorin {

namespace fs = std::filesystem;

namespace {

// The directory of the program's own file, as the kernel knows it: not argv[0], which a shell
// or a symbolic link may have given otherwise.
fs::path programDirectory() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&programDirectory), &info) && info.dli_fname)
        return fs::absolute(info.dli_fname, error).parent_path();
    return {};
}

std::string dlopenWords() {
    const char* words = dlerror();
    return words ? words : "the dynamic loader gave no reason";
}

}  // namespace

ProgramModule loadProgramModule(const std::string& fileName, const char* symbol) {
    ProgramModule out;
    const fs::path directory = programDirectory();
    const std::vector<fs::path> places{
        directory / fileName,
        (directory / VELDORIN_MODULES_FROM_PROGRAM / fileName).lexically_normal()};
    std::string missing;
    for (const fs::path& place : places) {
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const std::string words = dlopenWords();
            std::error_code error;
            if (!fs::exists(place, error)) {
                missing = words;
                continue;
            }
            out.failure = place.string() + " cannot be loaded: " + words;
            return out;
        }
        dlerror();
        out.symbol = dlsym(module, symbol);
        if (!out.symbol)
            out.failure = place.string() + " is not this program's module: " + dlopenWords();
        return out;
    }
    out.failure = fileName + " is missing: it is neither beside the program (" +
                  places.front().string() + ") nor where it is installed (" +
                  places.back().string() + "): " + missing;
    return out;
}

}  // namespace veldorin
