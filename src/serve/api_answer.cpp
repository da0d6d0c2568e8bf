/*
 * Builds the answers the endpoints share and checks the query parameters they have in common. Both
 * checkers return nothing when all is well; unknownParameter otherwise returns the bare name, for
 * the caller to word, while platName returns a whole sentence ready for refusal.
 */
#include "serve/api_answer.h"

#include <cctype>
#include <string_view>

#include "version.h"

namespace veldorin {

ApiAnswer refusal(int status, const std::string& words) {
    ApiAnswer a;
    a.status = status;
    // The words may quote bytes of the request. With the replace handler, bytes that are not UTF-8
    // become U+FFFD; the default handler would make dump throw.
    a.body = Json{{"error", words}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    return a;
}

ApiAnswer jsonAnswer(const Json& json) {
    ApiAnswer a;
    a.body = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    return a;
}

std::optional<std::string> unknownParameter(const Query& query,
                                            std::initializer_list<const char*> known) {
    for (const auto& [name, value] : query) {
        bool found = false;
        for (const char* k : known)
            found = found || name == k;
        if (!found) return name;
    }
    return std::nullopt;
}

std::optional<std::string> platName(const Query& query, std::string& name) {
    const auto given = query.find("name");
    if (given == query.end()) {
        name = "PLAT";
        return std::nullopt;
    }
    // The characters F6 takes in a name, less the drive's colon and the directories' backslash:
    // the files are handed over, not put anywhere.
    constexpr std::string_view kAlso = "$&#%!@";
    name.clear();
    // "lot7" becomes "LOT7"; "lot 7" is refused at the space.
    for (const char c : given->second) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && kAlso.find(c) == std::string_view::npos)
            return "\"name\" may hold letters, digits and $ & # % ! @ only";
        name += static_cast<char>(std::toupper(u));
    }
    // A name given but empty is refused here; only an absent one becomes "PLAT".
    if (name.empty() || name.size() > 30) return "\"name\" must be 1 to 30 characters long";
    return std::nullopt;
}

ApiAnswer answerVersion() {
    return jsonAnswer(Json{{"program", "veldorin"}, {"version", std::string(kVersion)}});
}

}  // namespace veldorin
