// The tables that give the calls of the sides a drawing shows by number: one of lines (number,
// bearing, distance) and one of arcs (number, radius, central angle, length, chord bearing,
// chord), set in columns down a part of the page and carried on to the next column or page.
#pragma once

#include <string>
#include <vector>

#include "export/page_items.h"
#include "export/text_metrics.h"

namespace veldorin {

struct CallTable {
    std::string title;
    std::vector<std::string> heads;
    std::vector<Align> aligns;
    std::vector<std::vector<std::string>> rows;
    // Filled by measureTable: each column's width, and the whole table's.
    std::vector<double> columnWidths;
    double width = 0;
};

constexpr double kTableTextSize = 7;
constexpr double kTableTitleSize = 8;
constexpr double kTableRowPitch = 9;

void measureTable(CallTable& table, TextMeasure& measure);

// Where a flow of tables stands: the next row of the table.
struct TableCursor {
    std::size_t table = 0;
    std::size_t row = 0;
    friend bool operator==(const TableCursor&, const TableCursor&) = default;
};

// What one region of a page takes of the tables.
struct TableFlow {
    std::vector<PageText> texts;
    std::vector<PagePath> rules;  // under the column heads
    double width = 0;             // of the columns set
    TableCursor end;              // the first row not set
};

// Sets the tables from `from` on in columns from (left, top), each `height` points tall, as many
// as `maxWidth` holds (always one), and says where it stopped.
TableFlow flowTables(const std::vector<CallTable>& tables, TableCursor from, double left,
                     double top, double maxWidth, double height);

// Whether the flow has set every row.
bool flowDone(const std::vector<CallTable>& tables, TableCursor at);
// The rows from `at` to the end.
std::size_t rowsLeft(const std::vector<CallTable>& tables, TableCursor at);

// Moves what a flow set by dx across the page.
void shiftFlow(TableFlow& flow, double dx);

}  // namespace veldorin
