#include "cli/plat_paths.h"

#include <algorithm>
#include <system_error>

namespace veldorin {

namespace fs = std::filesystem;

namespace {

bool namesPlatFile(const std::string& name) {
    constexpr std::string_view kExtension = ".PLT";
    if (name.size() < kExtension.size()) return false;
    const std::string_view end = std::string_view(name).substr(name.size() - kExtension.size());
    return std::equal(end.begin(), end.end(), kExtension.begin(), [](char a, char b) {
        return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
    });
}

struct Entry {
    std::string name;
    bool directory = false;  // a directory itself, not a link to one
};

// One directory being walked: its entries that matter, in name order, and the next to visit.
struct Listing {
    fs::path directory;
    std::string key;  // the directory below the one named, "" for that one
    std::vector<Entry> entries;
    std::size_t next = 0;
};

// The directories and plat files of one directory; `error` says why a listing is cut short.
std::vector<Entry> entriesOf(const fs::path& directory, std::error_code& error) {
    std::vector<Entry> out;
    fs::directory_iterator it(directory, error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        const fs::file_status own = it->symlink_status(ignored);
        if (fs::is_directory(own)) {
            out.push_back({name, true});
        } else if (namesPlatFile(name)) {
            // A link to a directory is neither walked nor read; a broken link is a plat that
            // cannot be read.
            if (fs::is_symlink(own) && fs::is_directory(it->status(ignored))) continue;
            out.push_back({name, false});
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

void walkDirectory(const std::string& top, bool recursive,
                   const std::function<void(const PlatPath&)>& plat,
                   const std::function<void(const InputProblem&)>& problem) {
    std::vector<Listing> stack;
    long found = 0;
    bool problems = false;
    bool below = false;  // a directory below the top was passed over
    auto enter = [&](fs::path directory, std::string key) {
        std::error_code error;
        std::vector<Entry> entries = entriesOf(directory, error);
        if (error) {
            problems = true;
            problem({directory.string(), 0, "cannot be read: " + error.message()});
        }
        stack.push_back({std::move(directory), std::move(key), std::move(entries), 0});
    };
    enter(fs::path(top), "");
    while (!stack.empty()) {
        Listing& l = stack.back();
        if (l.next == l.entries.size()) {
            stack.pop_back();
            continue;
        }
        const Entry& e = l.entries[l.next++];
        fs::path path = l.directory / e.name;
        std::string key = l.key.empty() ? e.name : l.key + "/" + e.name;
        if (!e.directory) {
            ++found;
            plat({std::move(path), std::move(key)});
        } else if (recursive) {
            enter(std::move(path), std::move(key));  // `l` is not used again
        } else {
            below = true;
        }
    }
    if (found == 0 && !problems)
        problem({top, 0,
                 std::string(recursive ? "no plat file (.PLT) in it or below it"
                                       : "no plat file (.PLT) in it") +
                     (below ? "; -r looks in the directories below it too" : "")});
}

}  // namespace

void forEachPlatPath(const std::vector<std::string>& names, bool recursive,
                     const std::function<void(const PlatPath&)>& plat,
                     const std::function<void(const InputProblem&)>& problem) {
    for (const std::string& name : names) {
        std::error_code error;
        if (fs::is_directory(name, error))
            walkDirectory(name, recursive, plat, problem);
        else
            plat({fs::path(name), name});
    }
}

PlatPaths platPathsOf(const std::vector<std::string>& names, bool recursive) {
    PlatPaths out;
    forEachPlatPath(
        names, recursive, [&](const PlatPath& p) { out.plats.push_back(p); },
        [&](const InputProblem& p) { out.problems.push_back(p); });
    return out;
}

}  // namespace veldorin
