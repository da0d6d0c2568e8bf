// What the page's API answers: a status, a media type and the bytes; every refusal is JSON,
// {"error": "..."}, saying in words what was wrong.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "cli/plat_json.h"

namespace veldorin {

// The most a request's body may hold; a longer one is refused with 413 before it is read.
constexpr std::size_t kLargestRequestBody = std::size_t{1} << 20;  // 1 MiB
// The most an answer may hold. A request within its bound makes far less (a plat of the most
// courses checked, with every course, comes to about 10 MB); past this it is refused.
constexpr std::size_t kLargestAnswer = std::size_t{64} << 20;  // 64 MiB

// HTTP statuses the API gives.
constexpr int kHttpOk = 200;
constexpr int kHttpBadRequest = 400;
constexpr int kHttpForbidden = 403;
constexpr int kHttpNotFound = 404;
constexpr int kHttpMethodNotAllowed = 405;
constexpr int kHttpTooLarge = 413;
// Only for a fault of the server itself (memory run out); never for anything a request holds.
constexpr int kHttpServerFault = 500;

struct ApiAnswer {
    int status = kHttpOk;
    std::string mediaType = "application/json";
    std::string body;
    // The name a browser saves the answer under; none for an answer shown, not saved.
    std::string fileName;
};

// The query's parameters, by name.
using Query = std::map<std::string, std::string>;

ApiAnswer refusal(int status, const std::string& words);
ApiAnswer jsonAnswer(const Json& json);

// A query parameter that is not among those a request takes, or none.
std::optional<std::string> unknownParameter(const Query& query,
                                            std::initializer_list<const char*> known);

// The base name of the plat's files and drawings: the query's `name`, upper-cased, as F6 asks for
// one (letters, digits and $ & # % ! @, at most 30), "PLAT" when none is given; otherwise why not.
std::optional<std::string> platName(const Query& query, std::string& name);

// The answers, each with its query: /api/import, /api/check, /api/plot, /api/plat, /api/version.
ApiAnswer answerImport(const std::string& body, const Query& query);
ApiAnswer answerCheck(const std::string& body, const Query& query);
ApiAnswer answerPlot(const std::string& body, const Query& query);
ApiAnswer answerPlatFiles(const std::string& body, const Query& query);
ApiAnswer answerVersion();

}  // namespace veldorin
