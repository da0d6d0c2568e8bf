// Running the entry editor headless on a plat set up by the test, and reading what it showed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/course_list.h"
#include "shell/main_menu.h"
#include "support/program_run.h"

namespace veldorin::test {

struct EntryRun : ProgramRun {
    AngleMode mode = AngleMode::Minutes;
    DistanceUnit unit = DistanceUnit::Feet;
    std::vector<std::string> courses;

    // A new plat with the courses, on a colour display, in the entry editor until the keys run
    // out or the editor is left.
    RunResult edit(std::string_view keys) {
        return runPart(keys, [this](Program& p) {
            prepare(p);
            runEntryEditor(p);
        });
    }
    void prepare(Program& p) {
        p.con.monitorType = "C";
        markArena(p.plat);
        clearPlat(p.plat.list);
        p.plat.angleMode = mode;
        p.plat.distanceUnit = unit;
        for (const auto& c : courses)
            appendCourse(p.plat, c);
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const CourseNode* n = program.plat.list.head; n && out.size() < 1000; n = n->next)
            out.push_back(n->text);
        return out;
    }
    int column() const { return io.screen().column(); }
    int cursorRow() const { return io.screen().row(); }
    // The line number shown at the start of a course-list row, 0 for a blank row.
    int listedLine(int row) const {
        const std::string t = text(43, row, 4);
        return t == "    " ? 0 : std::stoi(t);
    }
    // The tones, pauses, silences and bells in order, as "T200 P150 S B".
    std::string sounds() const {
        std::string out;
        for (const auto& e : io.events()) {
            if (!out.empty()) out += ' ';
            switch (e.kind) {
                case HeadlessEvent::Kind::Tone:
                    out += "T" + std::to_string(e.value);
                    break;
                case HeadlessEvent::Kind::Pause:
                    out += "P" + std::to_string(e.value);
                    break;
                case HeadlessEvent::Kind::Silence:
                    out += "S";
                    break;
                case HeadlessEvent::Kind::Bell:
                    out += "B";
                    break;
            }
        }
        return out;
    }
};

// n courses N 01 00 E with the distances 1, 2, 3 ... n, so that each shows its line number.
inline std::vector<std::string> numberedCourses(int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i)
        out.push_back("N0100E" + std::to_string(i));
    return out;
}

}  // namespace veldorin::test
