// POST /api/import: a description in words read into a plat, as `veldorin import --json` reports
// it, with the plat as a line of `veldorin batch` for the other requests.
#include <charconv>
#include <cmath>
#include <string>

#include "cli/import_report.h"
#include "core/course_list.h"
#include "serve/api_answer.h"

namespace veldorin {

namespace {

// Fills settings from the query, or returns the words of the refusal. Settings read before a bad
// value stay changed, so the caller must drop them on a refusal, as answerImport does.
std::optional<std::string> settingsOf(const Query& query, ImportSettings& settings) {
    if (const auto name = unknownParameter(query, {"name", "arc_points", "vara_inches",
                                                   "us_survey_foot", "strict", "azimuths_from"}))
        return "no query parameter \"" + *name +
               "\"; /api/import takes name, arc_points, vara_inches, us_survey_foot, strict and "
               "azimuths_from";
    // "name" passes through without a branch of its own: platName checks it afterwards.
    for (const auto& [name, value] : query) {
        if (name == "arc_points") {
            int points = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), points);
            // The whole value must be used up: "12x" parses as 12 but stops at the x, so it is
            // refused. An empty value, or one too large for an int, sets error.
            if (error != std::errc() || end != value.data() + value.size() || points < 1 ||
                points > 1000)
                return "\"arc_points\" must be a whole number from 1 to 1,000";
            settings.arcPoints = points;
        } else if (name == "vara_inches") {
            double inches = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), inches);
            // from_chars also reads "inf" and "nan" as numbers, hence the test for a finite value.
            if (error != std::errc() || end != value.data() + value.size() ||
                !std::isfinite(inches) || !(inches > 0))
                return "\"vara_inches\" must be a positive number of inches";
            settings.varaInches = inches;
        } else if (name == "us_survey_foot" || name == "strict") {
            if (value != "true" && value != "false")
                return "\"" + name + "\" must be true or false";
            (name == "strict" ? settings.strict : settings.usSurveyFoot) = value == "true";
        } else if (name == "azimuths_from") {
            if (value != "north" && value != "south")
                return "\"azimuths_from\" must be north or south";
            settings.azimuthsFrom = value;
        }
    }
    return std::nullopt;
}

}  // namespace

ApiAnswer answerImport(const std::string& body, const Query& query) {
    ImportSettings settings;
    if (const auto why = settingsOf(query, settings)) return refusal(kHttpBadRequest, *why);
    std::string name;
    if (const auto why = platName(query, name)) return refusal(kHttpBadRequest, *why);
    Plat plat;
    // From here on deed tells how the reading went and plat holds the courses; both go into the
    // one answer.
    const ImportedDeed deed = importDeed(body, settings, plat);
    if (deed.refusal) {
        // What could not be read tells why no call was found.
        Json j{{"error", *deed.refusal + " in the description"}};
        // Made an array explicitly, so that with nothing left out the field is [] and not null.
        Json left = Json::array();
        for (const DeedProblem& p : deed.leftOut)
            left.push_back(deedProblemJson(p));
        j["left_out"] = left;
        // refusal() carries only the error's words, so the answer is made as a successful one and
        // its status changed after.
        ApiAnswer a = jsonAnswer(j);
        a.status = kHttpBadRequest;
        return a;
    }
    // Nothing is written: the names are those /api/plat gives the files.
    Json j = importJson(deed, nullptr, name + ".PLT", name + ".ARC");
    // An array even when the list is empty, as for left_out above.
    Json courses = Json::array();
    // Follows the links from the head, so the courses keep the order of the list.
    for (const CourseNode* n = plat.list.head; n != nullptr; n = n->next)
        courses.push_back(std::string(n->text));
    // These fields let the caller send the plat on to the other requests. Each mode has two words:
    // anything but Seconds is given as "minutes", anything but Chains as "feet".
    j["plat"] = Json{{"angles", plat.angleMode == AngleMode::Seconds ? "seconds" : "minutes"},
                     {"units", plat.distanceUnit == DistanceUnit::Chains ? "chains" : "feet"},
                     {"courses", courses},
                     {"arc_area", plat.arcAreaTotal}};
    return jsonAnswer(j);
}

}  // namespace veldorin
