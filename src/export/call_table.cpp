/*
 * Sets tables of calls as positioned texts and rules, filling columns down a region from left to
 * right. Each table must go through measureTable first, because cells are placed by the column
 * widths it stores and a table without them sets no cells. flowTables then takes a cursor and
 * returns the one where it stopped, which the next call takes up to carry the rows on in another
 * region. A finished flow can still be moved sideways as a whole.
 */
#include "export/call_table.h"

#include <algorithm>
#include <cmath>

namespace veldorin {

namespace {

constexpr double kCellGap = 8;
constexpr double kColumnGap = 14;

// Afterwards the cursor is either on a row that exists or past the last table, so flowTables can
// index rows[at.row] without a further check.
void skipEmpty(const std::vector<CallTable>& tables, TableCursor& at) {
    while (at.table < tables.size() && at.row >= tables[at.table].rows.size()) {
        ++at.table;
        at.row = 0;
    }
}

// The texts of one row of cells, on the baseline y, from x.
void setCells(std::vector<PageText>& texts, const CallTable& table,
              const std::vector<std::string>& cells, double x, double y, bool bold) {
    double cellLeft = x;
    for (std::size_t c = 0; c < cells.size() && c < table.columnWidths.size(); ++c) {
        PageText t;
        t.text = cells[c];
        t.size = kTableTextSize;
        t.bold = bold;
        t.y = y;
        // A column without an alignment of its own is set left.
        const Align align = c < table.aligns.size() ? table.aligns[c] : Align::Left;
        t.align = align;
        // x is the anchor the alignment refers to: the cell's right edge, middle or left edge.
        t.x = align == Align::Right    ? cellLeft + table.columnWidths[c]
              : align == Align::Centre ? cellLeft + table.columnWidths[c] / 2
                                       : cellLeft;
        texts.push_back(std::move(t));
        cellLeft += table.columnWidths[c] + kCellGap;
    }
}

}  // namespace

// The heads decide the number of columns; cells beyond them are neither measured here nor set by
// setCells.
void measureTable(CallTable& table, TextMeasure& measure) {
    table.columnWidths.assign(table.heads.size(), 0);
    for (std::size_t c = 0; c < table.heads.size(); ++c)
        table.columnWidths[c] = measure.width(table.heads[c], kTableTextSize, true);
    for (const auto& row : table.rows)
        for (std::size_t c = 0; c < row.size() && c < table.columnWidths.size(); ++c)
            table.columnWidths[c] =
                std::max(table.columnWidths[c], measure.width(row[c], kTableTextSize));
    double sum = 0;
    for (double w : table.columnWidths)
        sum += w;
    // Gaps stand only between columns: widths 20, 30 and 40 give 90 + 2 * 8 = 106. Without the
    // check, size() - 1 would wrap around for a table with no heads.
    if (!table.columnWidths.empty())
        sum += kCellGap * static_cast<double>(table.columnWidths.size() - 1);
    // Measured with the longer title, so the width also holds where the table carries on in
    // another column.
    const double title = measure.width(table.title + ", continued", kTableTitleSize, true);
    table.width = std::max(sum, title);
}

bool flowDone(const std::vector<CallTable>& tables, TableCursor at) {
    skipEmpty(tables, at);
    return at.table >= tables.size();
}

std::size_t rowsLeft(const std::vector<CallTable>& tables, TableCursor at) {
    std::size_t left = 0;
    // The min keeps the unsigned subtraction from wrapping when the cursor is past its table's
    // end.
    for (std::size_t t = at.table; t < tables.size(); ++t)
        left +=
            tables[t].rows.size() - (t == at.table ? std::min(at.row, tables[t].rows.size()) : 0);
    return left;
}

TableFlow flowTables(const std::vector<CallTable>& tables, TableCursor from, double left,
                     double top, double maxWidth, double height) {
    TableFlow flow;
    skipEmpty(tables, from);
    // A height of 60 gives floor(60 / 9) = 6 slots: title, heads and four rows.
    const auto slots = static_cast<std::size_t>(std::max(0.0, std::floor(height / kTableRowPitch)));
    double x = left;
    while (from.table < tables.size()) {
        // The column is built on a copy of the cursor and kept only once its width is known to
        // fit.
        TableCursor at = from;
        std::vector<PageText> texts;
        std::vector<PagePath> rules;
        double width = 0;
        std::size_t slot = 0;
        auto baseline = [&](std::size_t s) {
            return top + static_cast<double>(s + 1) * kTableRowPitch - 2;
        };
        while (at.table < tables.size() && slot < slots) {
            const CallTable& table = tables[at.table];
            if (slot == 0 || at.row == 0) {
                // A table's title and heads, with at least one of its rows under them.
                if (slot + 3 > slots) break;
                PageText title;
                title.text = at.row == 0 ? table.title : table.title + ", continued";
                title.size = kTableTitleSize;
                title.bold = true;
                title.x = x;
                title.y = baseline(slot);
                texts.push_back(std::move(title));
                setCells(texts, table, table.heads, x, baseline(slot + 1), true);
                PagePath rule;
                rule.width = 0.5;
                moveTo(rule, x, baseline(slot + 1) + 2.5);
                lineTo(rule, x + table.width, baseline(slot + 1) + 2.5);
                rules.push_back(std::move(rule));
                slot += 2;
                width = std::max(width, table.width);
            }
            setCells(texts, table, table.rows[at.row], x, baseline(slot), false);
            ++slot;
            ++at.row;
            if (at.row == table.rows.size()) {
                skipEmpty(tables, at);
                ++slot;  // a blank row between two tables
            }
        }
        // Nothing fits a column this short; and a column past the width is not set.
        if (at == from) break;
        // The first column is exempt, however wide. A rejected column leaves `from` unmoved, so
        // its rows open the next flow.
        if (x > left && x + width - left > maxWidth) break;
        flow.texts.insert(flow.texts.end(), texts.begin(), texts.end());
        flow.rules.insert(flow.rules.end(), rules.begin(), rules.end());
        flow.width = x + width - left;
        x += width + kColumnGap;
        from = at;
    }
    flow.end = from;
    return flow;
}

void shiftFlow(TableFlow& flow, double dx) {
    for (PageText& t : flow.texts)
        t.x += dx;
    for (PagePath& p : flow.rules)
        for (PathPiece& piece : p.pieces)
            piece.x += dx;
}

}  // namespace veldorin
