// The whole state of one run of the program. A test creates a fresh one on a headless platform;
// nothing of the program lives in process globals.
#pragma once

#include "console/console.h"
#include "core/course_list.h"
#include "core/printer_file.h"
#include "platform/platform.h"
#include "state/arc_state.h"
#include "state/compute_state.h"
#include "state/entry_state.h"
#include "state/file_state.h"
#include "state/sketch_state.h"

namespace veldorin {

// Flags of the editing session; the main menu clears them all before every action.
struct EditingState {
    bool returnToMenu = false;
    bool examineOnly = false;
    bool arcAborted = false;
    int lineNumber = 0;  // a 16-bit value as typed at a line-number prompt
    bool correcting = false;
    bool inserting = false;
};

struct Program {
    explicit Program(Platform& platform) : io(platform), con(platform) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Platform& io;
    Console con;
    Plat plat;
    EditingState editing;
    EntryState entry;
    ComputeState compute;
    ArcState arcs;
    SketchState sketch;
    PrinterSettings printer;
    FileState files;
};

// Clears the editing session's line number and flags (returnToMenu aside).
inline void resetEditingState(Program& p) {
    p.editing.lineNumber = 0;
    p.editing.correcting = false;
    p.editing.inserting = false;
    p.editing.arcAborted = false;
    p.editing.examineOnly = false;
}

}  // namespace veldorin
