#include "support/shell_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace veldorin::test {

namespace {

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "veldorin-test.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch directory");
    path = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

ShellResult runShell(const std::string& command, const std::filesystem::path& directory,
                     const std::string& input) {
    static int serial = 0;
    const std::string tag = std::to_string(getpid()) + "." + std::to_string(++serial);
    const auto tmp = std::filesystem::temp_directory_path();
    const auto in = tmp / ("veldorin-in." + tag);
    const auto out = tmp / ("veldorin-out." + tag);
    const auto err = tmp / ("veldorin-err." + tag);
    {
        std::ofstream f(in, std::ios::binary);
        f << input;
    }
    const std::string full = "cd " + quote(directory.string()) + " && ( " + command + " ) <" +
                             quote(in.string()) + " >" + quote(out.string()) + " 2>" +
                             quote(err.string());
    const int raw = std::system(full.c_str());
    ShellResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    std::error_code ec;
    std::filesystem::remove(in, ec);
    std::filesystem::remove(out, ec);
    std::filesystem::remove(err, ec);
    return r;
}

std::string veldorinBinary() {
    return VELDORIN_BINARY;
}

}  // namespace veldorin::test
