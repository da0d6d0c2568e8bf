#include "core/printer_bands.h"

#include <array>
#include <cstdio>

namespace veldorin {

namespace {

constexpr int kPins = 8;
constexpr unsigned kTopPin = 128;

}  // namespace

std::string bandEntryText(const BandEntry& e) {
    char text[16];
    std::snprintf(text, sizeof text, "%04u%04u%c", static_cast<unsigned>(e.column),
                  static_cast<unsigned>(e.row), e.kind);
    return text;
}

std::vector<BandTable> codeBands(const std::vector<Dot>& ordered, Dot lastPoint) {
    std::vector<BandTable> bands;
    if (ordered.empty()) return bands;
    BandTable table;
    auto endBand = [&] {
        bands.push_back(std::move(table));
        table.clear();
    };
    Dot p = ordered.front();
    // A drawing of one dot is that dot alone.
    if (ordered.size() == 1 && p == lastPoint) {
        table.push_back({p.column, p.row, 'S'});
        endBand();
        return bands;
    }
    bool inRun = false;
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        const Dot q = ordered[i];
        if (q.row == p.row && q.column == p.column + 1) {
            if (!inRun) table.push_back({p.column, p.row, 'C'});
            inRun = true;
        } else {
            table.push_back({p.column, p.row, 'S'});
            inRun = false;
        }
        // A band is eight rows from a multiple of 8: each row keeps its own pin, whatever row
        // the figure starts on. Bands without a dot still move the paper.
        if (q.row / kPins != p.row / kPins) {
            endBand();
            for (int skipped = p.row / kPins + 1; skipped < q.row / kPins; ++skipped)
                bands.emplace_back();
        }
        if (q == lastPoint) {
            table.push_back({q.column, q.row, 'S'});
            endBand();
        }
        p = q;
    }
    return bands;
}

std::string bandColumnBytes(const BandTable& band) {
    std::string bytes(kDotColumns, '\0');
    if (band.empty()) return bytes;
    unsigned c1 = band.front().column, c2 = c1;
    for (const BandEntry& e : band) {
        c1 = std::min<unsigned>(c1, e.column);
        c2 = std::max<unsigned>(c2, e.column);
    }
    // The entries of each column, in table order.
    std::array<std::vector<const BandEntry*>, kDotColumns> byColumn;
    for (const BandEntry& e : band)
        if (e.column < kDotColumns) byColumn[e.column].push_back(&e);
    std::array<unsigned, kPins> openRun{};
    for (unsigned c = c1; c <= c2 && c < kDotColumns; ++c) {
        unsigned byte = 0;
        for (const BandEntry* e : byColumn[c]) {
            const unsigned pin = e->row % kPins;
            const unsigned bit = kTopPin >> pin;
            byte |= bit;
            openRun[pin] = e->kind == 'C' ? bit : 0;
        }
        for (unsigned bit : openRun)
            byte |= bit;
        bytes[c] = static_cast<char>(byte);
    }
    return bytes;
}

std::string bandBytes(const BandTable& band) {
    std::string bytes;
    bytes.reserve(kBandLineSpacing.size() + kLineEnd.size() + kGraphicsLine.size() + kDotColumns);
    bytes += kBandLineSpacing;
    bytes += kLineEnd;
    bytes += kGraphicsLine;
    bytes += bandColumnBytes(band);
    return bytes;
}

void printBands(const std::vector<Dot>& ordered, Dot lastPoint,
                const std::function<void(std::string_view)>& send) {
    for (const BandTable& band : codeBands(ordered, lastPoint))
        send(bandBytes(band));
    send(std::string(kTextLineSpacing) + std::string(kLineEnd));
}

std::string completeSketchBytes(const std::vector<Dot>& ordered, Dot lastPoint) {
    std::string bytes;
    printBands(ordered, lastPoint, [&](std::string_view b) { bytes += b; });
    return bytes;
}

std::string scaleCaptionBytes(long scale) {
    std::string bytes;
    bytes += kEmphasisedOn;
    bytes += kLineEnd;
    bytes += kDoubleWidthLine;
    bytes += "        Scale : " + std::to_string(scale) + " feet per inch.";
    bytes += kLineEnd;
    bytes += kEmphasisedOff;
    return bytes;
}

}  // namespace veldorin
