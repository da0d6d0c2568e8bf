// The module's table, the one name the program looks up in it (see cli/serve_module.h).
#include "cli/serve_module.h"
#include "serve/serving.h"
#include "version.h"

extern "C" const veldorin::ServeEntryPoints veldorin_serve_entry_points{
    {veldorin::kVersion.data(), sizeof(veldorin::ServeEntryPoints)},
    veldorin::servePage,
};
