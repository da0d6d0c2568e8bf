/*
 * Decides damaged calls by trying them. repairDeed enters the figure once for each combination of
 * candidate readings, measures how closely each figure closes, and accepts a combination only if
 * it is the single one within the minimum precision. withCandidates builds the calls of a
 * combination and precisionOf turns them into a plat and a closure ratio. The same merged order of
 * calls is used for the trials and for the result, so the repair notes can be attached by position
 * afterwards. When nothing is decided, the calls stay as they were and the problems carry the
 * reason.
 */
#include "core/deed_repair.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/closure.h"
#include "core/closure_ratio.h"
#include "core/deed_plat.h"
#include "core/number_text.h"
#include "platform/runtime_error.h"

namespace veldorin {

namespace {

// A figure that closes exactly has no finite N; it stands above every other.
constexpr double kExact = 1e15;

// The N of 1:N with which the figure of the reading closes, 0 when it cannot be entered whole.
double precisionOf(const DeedReading& reading, int arcPoints) {
    // Anything that keeps the figure from being entered whole gives 0, the lowest score, so such a
    // reading can never win against one that closes.
    const DeedPlat deedPlat = platFromDeed(reading, arcPoints);
    if (!deedPlat.problems.empty() || deedPlat.entries.empty()) return 0;
    Plat plat;
    try {
        fillPlat(deedPlat, plat);
    } catch (const RuntimeError&) {
        return 0;
    }
    PlatMeasures state;
    measureClosure(state, plat);
    const TraverseResult& r = state.result;
    // Comparing by multiples of the length avoids a division by a zero gap and also caps the
    // ratio: a gap below one part in 1e15 is rounding, not a worse closure.
    if (r.gapInClosure <= r.traverseLength / kExact) return kExact;
    return r.traverseLength / r.gapInClosure;
}

// The calls with the chosen candidates in the places of their problems.
std::vector<DeedCall> withCandidates(const std::vector<DeedCall>& calls,
                                     const std::vector<const DeedProblem*>& damaged,
                                     const std::vector<std::size_t>& choice) {
    // A position counts the undamaged calls before the problem, so it refers to the list without
    // insertions. With calls A, B and two problems x, y both at position 1, the result is A, x, y,
    // B. The loop runs one step past the last call to place a problem at the end. The problems
    // must come in ascending position, or the later ones are dropped.
    std::vector<DeedCall> out;
    out.reserve(calls.size() + damaged.size());
    std::size_t next = 0;
    for (std::size_t k = 0; k <= calls.size(); ++k) {
        while (next < damaged.size() && damaged[next]->position == k) {
            out.push_back(damaged[next]->candidates[choice[next]].call);
            ++next;
        }
        if (k < calls.size()) out.push_back(calls[k]);
    }
    return out;
}

std::string precisionText(double precision) {
    if (precision <= 0) return "not at all";
    return closureRatioText(precision);
}

}  // namespace

std::string describeTrial(const DeedTrial& trial) {
    return trial.reading + ": closes " + precisionText(trial.precision);
}

DeedReading repairDeed(DeedReading reading, const DeedRepairOptions& options) {
    // These pointers lead into reading.problems, so that vector must not grow, shrink or be
    // replaced while they are in use.
    std::vector<const DeedProblem*> damaged;
    bool otherLeftOut = false;
    for (const DeedProblem& p : reading.problems) {
        if (p.inCommencement) continue;
        if (p.candidates.empty())
            otherLeftOut = true;
        else
            damaged.push_back(&p);
    }
    if (damaged.empty()) return reading;
    auto explain = [&](const std::string& why) {
        for (DeedProblem& p : reading.problems)
            if (!p.inCommencement && !p.candidates.empty()) p.message += "; " + why;
    };
    if (otherLeftOut) {
        explain("its readings cannot be told apart by the closure while another call is left out");
        return reading;
    }
    std::size_t trials = 1;
    for (const DeedProblem* p : damaged) {
        trials *= p->candidates.size();
        // Checked after every factor, so the product stops growing as soon as it passes a limit.
        if (trials > options.maximumTrials ||
            trials * (reading.calls.size() + damaged.size()) > options.maximumCallsEntered) {
            explain("too many readings to try");
            return reading;
        }
    }

    // Every combination of the candidates, with the closure it gives.
    std::vector<std::vector<double>> best(damaged.size());
    for (std::size_t k = 0; k < damaged.size(); ++k)
        best[k].assign(damaged[k]->candidates.size(), 0);
    std::vector<std::size_t> choice(damaged.size(), 0);
    std::vector<std::size_t> bestChoice;
    // Below any real score, so the first combination is taken even if it scores 0; on a tie the
    // earlier one stays.
    double bestPrecision = -1;
    std::size_t closing = 0;  // combinations that close within the minimum precision
    DeedReading trial = reading;
    trial.problems.erase(std::remove_if(trial.problems.begin(), trial.problems.end(),
                                        [](const DeedProblem& p) { return !p.inCommencement; }),
                         trial.problems.end());
    for (std::size_t n = 0; n < trials; ++n) {
        // n is read as a number with one digit per problem, whose base is its count of candidates.
        // With 2 and 3 candidates, n = 3 gives the choices 1 and 1, and n = 4 gives 0 and 2.
        std::size_t rest = n;
        for (std::size_t k = 0; k < damaged.size(); ++k) {
            choice[k] = rest % damaged[k]->candidates.size();
            rest /= damaged[k]->candidates.size();
        }
        trial.calls = withCandidates(reading.calls, damaged, choice);
        const double precision = precisionOf(trial, options.arcPointCount);
        // A candidate is credited with the best closure of all combinations it takes part in.
        for (std::size_t k = 0; k < damaged.size(); ++k)
            best[k][choice[k]] = std::max(best[k][choice[k]], precision);
        if (precision >= options.minimumPrecision) ++closing;
        if (precision > bestPrecision) {
            bestPrecision = precision;
            bestChoice = choice;
        }
    }

    auto trialsOf = [&](std::size_t k) {
        std::vector<DeedTrial> out;
        for (std::size_t c = 0; c < damaged[k]->candidates.size(); ++c)
            out.push_back({damaged[k]->candidates[c].how, best[k][c]});
        return out;
    };
    // Combinations are counted, not candidates: if two of them close, nothing is repaired, even
    // where both agree on one of the calls.
    if (closing != 1 || bestPrecision < options.minimumPrecision) {
        const std::string minimum = closureRatioText(options.minimumPrecision);
        const std::string why = closing == 0
                                    ? "no reading closes the figure within " + minimum
                                    : "more than one reading closes the figure within " + minimum;
        std::vector<std::vector<DeedTrial>> kept;
        for (std::size_t k = 0; k < damaged.size(); ++k)
            kept.push_back(trialsOf(k));
        std::size_t k = 0;
        for (DeedProblem& p : reading.problems) {
            if (p.inCommencement || p.candidates.empty()) continue;
            p.trials = kept[k++];
            p.message += "; " + why;
        }
        return reading;
    }

    // One reading alone closes the figure: the calls are read so, and say why.
    std::vector<DeedCall> calls = withCandidates(reading.calls, damaged, bestChoice);
    std::size_t next = 0;
    std::size_t inserted = 0;
    for (std::size_t k = 0; k < calls.size() && next < damaged.size(); ++k) {
        // Each call already inserted shifts the later ones by one: two problems at position 1 are
        // found at 1 and 2.
        if (k != damaged[next]->position + inserted) continue;
        DeedRepair repair;
        repair.words =
            damaged[next]->damaged.empty() ? damaged[next]->words : damaged[next]->damaged;
        repair.reading = damaged[next]->candidates[bestChoice[next]].how;
        repair.trials = trialsOf(next);
        calls[k].repair = std::move(repair);
        ++next;
        ++inserted;
    }
    reading.calls = std::move(calls);
    // Only the problems of the commencement remain. This ends the life of what damaged points to,
    // so it comes after its last use.
    reading.problems = std::move(trial.problems);
    if (reading.closing && !reading.closing->hasCourse && !reading.calls.empty() &&
        reading.calls.back().endsAtBeginning &&
        reading.calls.back().span.begin == reading.closing->span.begin)
        reading.closing->hasCourse = true;
    return reading;
}

}  // namespace veldorin
