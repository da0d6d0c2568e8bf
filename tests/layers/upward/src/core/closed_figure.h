// A computation that reaches up into the run's state and a screen: both includes are refused.
#pragma once

#include "core/course_list.h"
#include "plat/entry_screen.h"
#include "state/program.h"
