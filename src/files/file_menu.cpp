/*
 * Runs the file menu and the list of plat files. One key picks the action: recalling a plat leads
 * on to editing, while the other choices end at the main menu. The list covers the current
 * directory, so listing another path means changing to it first and changing back afterwards.
 * Typed text arrives in the console's shared inputText.
 */
#include "files/file_menu.h"

#include <string>

#include "console/console.h"
#include "core/number_text.h"
#include "files/plat_files.h"
#include "platform/cp437.h"
#include "platform/disk.h"
#include "state/program.h"

namespace veldorin {

namespace {

constexpr char kDoubleHorizontal = static_cast<char>(205);  // code page 437
constexpr int kPathLength = 30;
// Five names to an 80-column row.
constexpr int kNameColumn = 16;

bool equalsPltIgnoringCase(std::string_view three) {
    // Only a to z are shifted, so 'p' (112) becomes 'P' (80); the size test comes first and guards
    // the three indexes.
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    return three.size() == 3 && upper(three[0]) == 'P' && upper(three[1]) == 'L' &&
           upper(three[2]) == 'T';
}

}  // namespace

// Looks at up to three characters after the first point, or at the first three of a name without
// one. LOT.PLT and lot.plt match; A.B.PLT yields "B.P" and does not. A point at the very end
// yields an empty text, which does not match.
bool isPlatEntry(std::string_view name) {
    const auto point = name.find('.');
    const std::string_view three =
        point == std::string_view::npos ? name.substr(0, 3) : name.substr(point + 1, 3);
    return equalsPltIgnoringCase(three);
}

AfterFileMenu fileManagementMenu(Program& p) {
    Console& con = p.con;
    textCyanOnBlack(con);
    clearScreen(con);
    newLines(con, 6);
    writeCentred(con, "  FILE MANAGEMENT", 80);
    newLines(con, 1);
    // A full row ends in the last column and the cursor moves on to the next row by itself.
    write(con, std::string(80, kDoubleHorizontal));
    newLines(con, 1);
    for (const char* choice :
         {"        1. Recall a Plat File to Memory", "        2. Erase A File                ",
          "        3. List Plat Files             ", "        4. Return to Main Menu         "}) {
        writeCentred(con, choice, 80);
        newLines(con, 2);
    }
    newLines(con, 1);
    write(con, std::string(80, kDoubleHorizontal));
    newLines(con, 1);
    saveCursor(con);
    write(con, "   Select : ");
    const char choice = readKeyInRange(con, '1', '4');
    write(con, std::string(1, choice));
    switch (choice) {
        case '1':
            // No plat is being edited here: a recall that finds none starts a new one.
            if (!loadPlat(p)) emptyNewPlat(p.plat);
            // Editing follows whether the recall succeeded or a new plat was started.
            return AfterFileMenu::EditPlat;
        case '2':
            erasePlat(p);
            resetEditingState(p);
            break;
        case '3':
            listPlatsInPath(p);
            break;
        default:
            break;
    }
    return AfterFileMenu::MainMenu;
}

void listPlatsInPath(Program& p) {
    Console& con = p.con;
    newLines(con, 1);
    writeAt(con, 1, 1, "Enter Path (<Enter> only if Current Path): ");
    readTextField(con, kPathLength);
    if (con.inputText.empty()) {
        listPlats(p);
        resetEditingState(p);
        return;
    }
    // Noted before the first attempt to change, so that the way back is known.
    const auto noted = p.io.currentDirectory();
    while (!changeDirectory(p.io, con.inputText)) {
        writeAt(con, 1, 1, "\a     Incorrect Path - Please Enter Again : ");
        readTextField(con, kPathLength);
    }
    // Must run between the change and the restore, since it reads whichever directory is current.
    listPlats(p);
    resetEditingState(p);
    restoreDirectory(p.io, noted);
}

void listPlats(Program& p) {
    Console& con = p.con;
    textMode(con);
    textCyanOnBlack(con);
    clearScreen(con);
    // Host names are UTF-8; the screen shows code page 437.
    write(con, "     Plats on file : ");
    writeGlyphs(con, utf8ToCp437(p.io.currentDirectory().string()));
    newLines(con, 2);
    setForeground(con, 7);
    for (const auto& name : listDirectory(p.io.currentDirectory())) {
        // Converted before padding, because code page 437 has one byte to a glyph while UTF-8 may
        // take several: LOT.PLT gets nine blanks to fill its 16 columns.
        if (isPlatEntry(name)) writeGlyphs(con, padLeft(utf8ToCp437(name), kNameColumn));
    }
    textCyanOnBlack(con);
    pressAnyKey(con);
}

}  // namespace veldorin
