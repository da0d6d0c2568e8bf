/*
 * Turns one line of JSON into a plat with its review options, or into the words that say why it
 * cannot, and writes parsed values such as ids back out as JSON. readBatchLine copies the line
 * into a padded buffer, parses it, collects the known members, checks them one by one and then
 * fills the plat, by refillPlat when the texts allow it and otherwise by readCourseTexts.
 * BatchLineReader keeps the parser, buffer, course views and plat from line to line so that their
 * memory is used again. The id and the course views point into the parser's document, so they must
 * be used before the next parse and before afterBatchLine.
 */
#include "cli/batch_plat.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>

#include "cli/plat_input.h"
#include "core/course_text.h"
#include "core/number_text.h"
#include "core/plat_file.h"

namespace veldorin {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Past this the parser's buffers, sized for the longest line so far, are let go after the line.
constexpr std::size_t kLongLine = std::size_t{1} << 20;

// Leaves reader.parser null when the allocation fails; readBatchLine tests for that and refuses
// the line, and the next line tries again.
void startParser(BatchLineReader& reader) {
    reader.parser = std::make_unique<simdjson::dom::parser>();
    // The limit keeps a line of brackets from exhausting the stack of whatever walks the values;
    // the parser itself refuses deeper lines.
    if (reader.parser->allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, kDeepestBatchNesting) !=
        simdjson::SUCCESS)
        reader.parser.reset();
}

// The parser gives a number one of three types by how it is written and how large it is: 5 is
// INT64, 5.0 is DOUBLE, and UINT64 is for whole numbers too large for INT64.
bool isNumber(element e) {
    const element_type t = e.type();
    return t == element_type::INT64 || t == element_type::UINT64 || t == element_type::DOUBLE;
}

// The type is tested first because value_unsafe checks nothing. The match is exact, so "Feet" is
// not "feet".
bool isText(element e, std::string_view wanted) {
    return e.type() == element_type::STRING && e.get_string().value_unsafe() == wanted;
}

// The members a plat may have; of a name given twice, the last.
struct PlatMembers {
    // An empty optional means the member was not given. One given as null is present, and its
    // check refuses it like any other wrong type.
    std::optional<element> courses, angles, units, arcArea, blunders, top, adjust, minPrecision,
        compact;
};

// The courses into the plat as readCourseTexts puts them when every one is a course text, the
// nodes of the plats before written over: a stream of plats then allocates nothing once its
// longest plat has been read. False, the plat untouched, when any text needs the full reading
// (which also says what is wrong).
bool refillPlat(Plat& plat, const std::vector<std::string_view>& courses, AngleMode mode,
                DistanceUnit unit, double arcArea) {
    if (courses.size() > static_cast<std::size_t>(kMostCourses)) return false;
    // Every text is checked before the plat is touched, which is what lets a false return promise
    // an unchanged plat.
    for (const std::string_view text : courses)
        if (text.size() > kCourseTextLength || courseFault(text, mode) != CourseFault::None)
            return false;
    std::deque<CourseNode>& nodes = plat.arena.nodes;
    // The nodes only grow in number. After a plat of 200 courses, one of 5 uses the first 5 nodes
    // and leaves the other 195 outside the list.
    if (nodes.size() < courses.size()) nodes.resize(courses.size());
    plat.arena.markedAt = 0;
    plat.list = CourseList{};
    plat.angleMode = mode;
    plat.distanceUnit = unit;
    plat.arcAreaTotal = arcArea;
    // The list is already empty at this point, and nodes.front() below must not be called on a
    // deque that may have no nodes.
    if (courses.empty()) return true;
    CourseList& list = plat.list;
    auto node = nodes.begin();
    CourseNode* before = nullptr;
    for (const std::string_view text : courses) {
        node->text.assign(text);
        // Clears the link left by an earlier plat; without this the last course of a shorter plat
        // would still lead on to old nodes.
        node->next = nullptr;
        if (before) before->next = &*node;
        before = &*node++;
    }
    list.head = list.firstCourse = &nodes.front();
    list.tail = list.lastCourse = list.current = before;
    // The cast relies on the limit tested at the top: kMostCourses must not exceed 32,767, or the
    // count would not fit.
    list.count = static_cast<std::int16_t>(courses.size());
    return true;
}

}  // namespace

// Calls itself for nested values, so its stack use follows the depth of the value. Each unchecked
// getter is valid only because the switch has already settled the type.
void writeJsonValue(JsonOutput& out, element value) {
    switch (value.type()) {
        case element_type::ARRAY:
            openArray(out);
            // Building the array as a value of its own keeps it alive for the whole loop; the
            // result that get_array returns ends with the range expression. The object loops do
            // the same.
            for (const element item : simdjson::dom::array(value.get_array().value_unsafe()))
                writeJsonValue(out, item);
            closeArray(out);
            return;
        case element_type::OBJECT:
            openObject(out);
            for (const auto field : simdjson::dom::object(value.get_object().value_unsafe())) {
                anyKey(out, field.key);
                writeJsonValue(out, field.value);
            }
            closeObject(out);
            return;
        // Whole numbers have their own cases so that they do not pass through a double, which
        // would turn an id of 9007199254740993 into 9007199254740992.
        case element_type::INT64:
            integer(out, value.get_int64().value_unsafe());
            return;
        case element_type::UINT64:
            whole(out, value.get_uint64().value_unsafe());
            return;
        case element_type::DOUBLE:
            number(out, value.get_double().value_unsafe());
            return;
        case element_type::STRING:
            text(out, value.get_string().value_unsafe());
            return;
        case element_type::BOOL:
            boolean(out, value.get_bool().value_unsafe());
            return;
        case element_type::NULL_VALUE:
            null(out);
            return;
    }
}

// The shift drops any part of a MiB, so the two figures agree only while the limit is a whole
// number of them: 16,777,216 bytes would give 16.
std::string tooLongLineWords() {
    return "the line is longer than " + std::to_string(kLongestBatchLine >> 20) + " MiB (" +
           withThousandsSeparators(std::to_string(kLongestBatchLine)) + " bytes); it was not read";
}

// Call this only once the line's result is written, since dropping the parser ends the values that
// line.id and reader.courses point to. The swap gives the buffer's memory back, where clear()
// would keep it. A line of exactly 1,048,576 bytes still keeps both.
void afterBatchLine(BatchLineReader& reader, std::size_t lineSize) {
    if (lineSize > kLongLine) {
        reader.parser.reset();
        std::string().swap(reader.padded);
    }
}

// Returns nothing when the plat was read, otherwise the reason for the refusal. The id is stored
// before the other members are checked, so a line that is valid JSON but a bad plat can still be
// answered under its id.
std::optional<std::string> readBatchLine(BatchLineReader& reader, std::string_view input,
                                         BatchLine& line) {
    if (input.size() > kLongestBatchLine) return tooLongLineWords();
    if (!reader.parser) startParser(reader);
    if (!reader.parser) return "out of memory for the line";
    // The line and the padding after it, over what the last line left: the text grows only
    // for a line longer than any before.
    const std::size_t padded = input.size() + simdjson::SIMDJSON_PADDING;
    if (reader.padded.size() < padded) reader.padded.resize(padded);
    std::memcpy(reader.padded.data(), input.data(), input.size());
    // The parser may read past the end of the text, and a longer line before this one may have
    // left its bytes there, so the padding is written anew each time.
    std::memset(reader.padded.data() + input.size(), ' ', simdjson::SIMDJSON_PADDING);
    // The length is that of the line without its padding; false tells the parser that the padding
    // is there and no copy of its own is needed.
    const auto parsed = reader.parser->parse(reader.padded.data(), input.size(), false);
    if (parsed.error() == simdjson::DEPTH_ERROR)
        return "arrays and objects nest more than " + std::to_string(kDeepestBatchNesting) +
               " deep";
    if (parsed.error()) return std::string("not JSON: ") + simdjson::error_message(parsed.error());
    const element root = parsed.value_unsafe();
    if (root.type() != element_type::OBJECT) return "a plat is a JSON object";

    PlatMembers m;
    // Names not listed here are passed over without a refusal.
    for (const auto field : simdjson::dom::object(root.get_object().value_unsafe())) {
        const std::string_view name = field.key;
        if (name == "id")
            line.id = field.value;
        else if (name == "courses")
            m.courses = field.value;
        else if (name == "angles")
            m.angles = field.value;
        else if (name == "units")
            m.units = field.value;
        else if (name == "arc_area")
            m.arcArea = field.value;
        else if (name == "blunders")
            m.blunders = field.value;
        else if (name == "top")
            m.top = field.value;
        else if (name == "adjust")
            m.adjust = field.value;
        else if (name == "min_precision")
            m.minPrecision = field.value;
        else if (name == "compact")
            m.compact = field.value;
    }

    const std::string_view kCourses = "\"courses\" must be an array of course texts";
    if (!m.courses || m.courses->type() != element_type::ARRAY) return std::string(kCourses);
    std::vector<std::string_view>& courses = reader.courses;
    courses.clear();
    for (const element c : simdjson::dom::array(m.courses->get_array().value_unsafe())) {
        if (c.type() != element_type::STRING) return std::string(kCourses);
        courses.push_back(c.get_string().value_unsafe());
    }
    // Without "angles" the first course text decides the mode, and a plat without courses is in
    // minutes. A given "angles" overrides this.
    AngleMode mode = courses.empty() ? AngleMode::Minutes : angleModeOfFirstLine(courses[0]);
    if (m.angles) {
        if (isText(*m.angles, "minutes"))
            mode = AngleMode::Minutes;
        else if (isText(*m.angles, "seconds"))
            mode = AngleMode::Seconds;
        else
            return "\"angles\" must be \"minutes\" or \"seconds\"";
    }
    DistanceUnit unit = DistanceUnit::Feet;
    if (m.units) {
        if (isText(*m.units, "chains"))
            unit = DistanceUnit::Chains;
        else if (!isText(*m.units, "feet"))
            return "\"units\" must be \"feet\" or \"chains\"";
    }
    double arcArea = 0;
    if (m.arcArea) {
        if (!isNumber(*m.arcArea)) return "\"arc_area\" must be a number";
        // get_double converts whole numbers too, so 250 and 250.0 give the same area.
        arcArea = m.arcArea->get_double().value_unsafe();
    }

    // Options not given keep what the line held on entry, so each input line needs a new
    // BatchLine. The test of "adjust" also counts on this: a value that is not a string skips the
    // lookup and is refused because review.adjust is still empty.
    ReviewOptions& review = line.review;
    if (m.blunders) {
        if (m.blunders->type() != element_type::BOOL) return "\"blunders\" must be true or false";
        review.blunders = m.blunders->get_bool().value_unsafe();
    }
    if (m.top) {
        // A whole number written as one: 1.0 and 1e0 are reals, as a negative number is not
        // unsigned; one past int is refused before it is cut.
        const element_type t = m.top->type();
        const bool whole = t == element_type::INT64 || t == element_type::UINT64;
        // Values of the wrong kind become 0, so one range test refuses them all: -3, 1.0 and a
        // string each give 0. 4294967297 keeps its value and fails the upper bound, where a cast
        // to int would have made it 1.
        const std::uint64_t top =
            !whole                      ? 0
            : t == element_type::UINT64 ? m.top->get_uint64().value_unsafe()
            : m.top->get_int64().value_unsafe() < 0
                ? 0
                : static_cast<std::uint64_t>(m.top->get_int64().value_unsafe());
        if (top < 1 || top > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return "\"top\" must be a whole number from 1 to 2,147,483,647";
        review.top = static_cast<int>(top);
    }
    if (m.adjust) {
        if (m.adjust->type() == element_type::STRING)
            review.adjust =
                adjustmentMethodNamed(std::string(m.adjust->get_string().value_unsafe()));
        if (!review.adjust)
            return "\"adjust\" must be \"compass\", \"transit\" or \"least-squares\"";
    }
    if (m.minPrecision) {
        if (!isNumber(*m.minPrecision) || !(m.minPrecision->get_double().value_unsafe() > 0))
            return "\"min_precision\" must be a positive number";
        review.minimumPrecision = m.minPrecision->get_double().value_unsafe();
    }
    if (m.compact) {
        if (m.compact->type() != element_type::BOOL) return "\"compact\" must be true or false";
        // Stays empty when not given, which lets answerLine fall back on the setting of the whole
        // batch.
        line.compact = m.compact->get_bool().value_unsafe();
    }

    // A false return is not yet a refusal: readCourseTexts then reads the same courses in full,
    // and only the problems it finds refuse the plat. The first of them is the one reported.
    if (refillPlat(reader.plat, courses, mode, unit, arcArea)) return std::nullopt;
    const auto problems = readCourseTexts(courses, mode, unit, arcArea, reader.plat);
    if (!problems.empty()) return problemText(problems.front());
    return std::nullopt;
}

// Reads a single plat with a reader of its own. The id is written out and parsed again into
// request.id because the element would not outlive the reader's parser.
std::optional<std::string> readBatchPlat(const std::string& input, Plat& plat,
                                         BatchRequest& request) {
    BatchLineReader reader;
    BatchLine line;
    auto why = readBatchLine(reader, input, line);
    if (line.id) {
        std::string id;
        JsonOutput out(id);
        writeJsonValue(out, *line.id);
        request.id = Json::parse(id);
    }
    request.review = line.review;
    // Happens on a refusal too, so the caller's former plat is replaced either way. The list
    // points at nodes in the plat's own deque; a plain member-by-member copy would still point at
    // the reader's nodes, which end with this function.
    plat = std::move(reader.plat);
    return why;
}

}  // namespace veldorin
