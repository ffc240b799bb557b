/*
 * Probes with signal 0, which sends nothing; EPERM still means the process exists.
 */
#include "platform/win/ProcessAlive.h"

#include <cerrno>
#include <signal.h>

namespace plat::win {

bool ProcessAlive(pid_t pid) {
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

} // namespace plat::win
