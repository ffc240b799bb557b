#pragma once
// Whether a process of the machine still runs, known by its number.
#include <sys/types.h>

namespace plat::win {

// True while the process exists, also when it belongs to another user.
bool ProcessAlive(pid_t pid);

} // namespace plat::win
