// POST /api/plat?name=NAME: a plat as a line of `veldorin batch` handed over as the files F6
// saves, NAME.PLT and (for a plat with arcs) NAME.ARC, in one zip archive.
#include <zip.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/batch_plat.h"
#include "core/plat_file.h"
#include "serve/api_answer.h"

namespace veldorin {

namespace {

struct NamedBytes {
    std::string name;
    std::string bytes;
};

std::runtime_error zipFailure(const char* what, zip_error_t* error) {
    return std::runtime_error(std::string(what) + ": " + zip_error_strerror(error));
}

// The archive, made in memory: nothing is written anywhere.
std::string zipOf(const std::vector<NamedBytes>& files) {
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, void (*)(zip_error_t*)> errorKept(&error, zip_error_fini);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!memory) throw zipFailure("the archive cannot be made", &error);
    // Kept past zip_close, which would otherwise free it with the archive.
    zip_source_keep(memory);
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> memoryKept(memory,
                                                                            zip_source_free);
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    if (!archive) throw zipFailure("the archive cannot be made", &error);
    for (const NamedBytes& f : files) {
        zip_source_t* source = zip_source_buffer(archive, f.bytes.data(), f.bytes.size(), 0);
        if (!source || zip_file_add(archive, f.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source) zip_source_free(source);
            const std::string why = zip_strerror(archive);
            zip_discard(archive);
            throw std::runtime_error(f.name + " cannot be put in the archive: " + why);
        }
    }
    if (zip_close(archive) < 0) {
        const std::string why = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("the archive cannot be finished: " + why);
    }
    if (zip_source_open(memory) < 0)
        throw zipFailure("the archive cannot be read", zip_source_error(memory));
    std::string bytes;
    char block[1 << 14];
    for (zip_int64_t n; (n = zip_source_read(memory, block, sizeof block)) > 0;)
        bytes.append(block, static_cast<std::size_t>(n));
    zip_source_close(memory);
    return bytes;
}

}  // namespace

ApiAnswer answerPlatFiles(const std::string& body, const Query& query) {
    if (const auto name = unknownParameter(query, {"name"}))
        return refusal(kHttpBadRequest,
                       "no query parameter \"" + *name + "\"; /api/plat takes name");
    std::string name;
    if (const auto why = platName(query, name)) return refusal(kHttpBadRequest, *why);
    Plat plat;
    BatchRequest request;
    if (const auto why = readBatchPlat(body, plat, request)) return refusal(kHttpBadRequest, *why);
    // As F6 saves: the arc file only for a plat with arcs.
    std::vector<NamedBytes> files{{name + ".PLT", platFileText(plat.list)}};
    if (plat.arcAreaTotal != 0) files.push_back({name + ".ARC", arcFileText(plat.arcAreaTotal)});
    ApiAnswer a;
    a.mediaType = "application/zip";
    a.fileName = name + ".zip";
    try {
        a.body = zipOf(files);
    } catch (const std::runtime_error& e) {
        return refusal(kHttpServerFault, e.what());
    }
    return a;
}

}  // namespace veldorin
