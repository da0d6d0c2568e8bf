// POST /api/check: a plat as a line of `veldorin batch`, answered as batch answers it.
#include "cli/batch_plat.h"
#include "cli/batch_result.h"
#include "serve/api_answer.h"

namespace veldorin {

ApiAnswer answerCheck(const std::string& body, const Query& query) {
    if (const auto name = unknownParameter(query, {}))
        return refusal(kHttpBadRequest, "no query parameter \"" + *name +
                                            "\"; /api/check takes everything in its body");
    // Read once to tell a refusal from a result; the result is then the very line batch writes.
    Plat plat;
    BatchRequest request;
    if (const auto why = readBatchPlat(body, plat, request)) return refusal(kHttpBadRequest, *why);
    ApiAnswer a;
    a.body = batchResultLine(body);
    return a;
}

}  // namespace veldorin
