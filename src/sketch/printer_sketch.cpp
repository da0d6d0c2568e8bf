#include "sketch/printer_sketch.h"

#include "sketch/complete_sketch.h"
#include "sketch/corner_sketch.h"
#include "state/program.h"

namespace veldorin {

void choosePrinterSketch(Program& p) {
    Console& con = p.con;
    setForeground(con, 14);
    clearScreen(con);
    writeAt(con, 20, 10, "A.  Corners only (faster)");
    writeAt(con, 20, 11, "B.  Complete sketch");
    writeAt(con, 16, 12, "==>");
    if (readKeyInRange(con, 'A', 'B') == 'A')
        printCornerSketch(p);
    else
        printCompleteSketch(p);
}

}  // namespace veldorin
