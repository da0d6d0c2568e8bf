// A screen that includes the shell above it.
#include "plat/entry_keys.h"
#include "state/program.h"
#include "shell/entry_dispatch.h"
