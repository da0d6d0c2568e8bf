// JSON written straight into a text, one value after another, as the command line writes its
// results: no tree is built. Numbers are written in their shortest form that reads back to the
// same double (a whole one with ".0", so that a real stays a real), infinities and NaN as null;
// text is escaped and a byte that is not UTF-8 becomes U+FFFD, as the JSON library the other
// reports use writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veldorin {

struct JsonOutput {
    // Room for the nesting of a result line, so that one line costs one allocation here.
    explicit JsonOutput(std::string& target) : text(&target) { holding.reserve(16); }
    std::string* text;
    // For each open array or object, whether it holds a value yet.
    std::vector<char> holding;
    bool afterKey = false;
};

void openObject(JsonOutput& out);
void closeObject(JsonOutput& out);
void openArray(JsonOutput& out);
void closeArray(JsonOutput& out);
// A member's name, one of the program's own (plain letters, written as they are); its value
// follows.
void key(JsonOutput& out, std::string_view name);
// A member's name from elsewhere, escaped as any text is.
void anyKey(JsonOutput& out, std::string_view name);

void number(JsonOutput& out, double value);
void integer(JsonOutput& out, long long value);
void whole(JsonOutput& out, std::uint64_t value);
void boolean(JsonOutput& out, bool value);
void text(JsonOutput& out, std::string_view value);
void null(JsonOutput& out);

// A member of the program's own name and its value.
inline void numberMember(JsonOutput& out, std::string_view name, double value) {
    key(out, name);
    number(out, value);
}
inline void integerMember(JsonOutput& out, std::string_view name, long long value) {
    key(out, name);
    integer(out, value);
}
inline void booleanMember(JsonOutput& out, std::string_view name, bool value) {
    key(out, name);
    boolean(out, value);
}
inline void textMember(JsonOutput& out, std::string_view name, std::string_view value) {
    key(out, name);
    text(out, value);
}

// The same, appended to a text of one's own.
void appendJsonNumber(std::string& out, double value);
void appendJsonText(std::string& out, std::string_view value);

}  // namespace veldorin
