// Makes a process count as the machine's processors those it may run on, as on a machine with only
// those processors. Benches restricted to two processors (taskset) load it into both programs they
// compare, so that a peer that sizes its decoder's threads by the machine's processor count (sysconf)
// decodes with as many threads, and holds as many pictures, as it would on a two-processor machine.
#include <dlfcn.h>
#include <sched.h>
#include <unistd.h>

extern "C" __attribute__((visibility("default"))) long sysconf(int name) noexcept {
    if (name == _SC_NPROCESSORS_CONF || name == _SC_NPROCESSORS_ONLN) {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0) {
            return CPU_COUNT(&set);
        }
    }
    using Sysconf = long (*)(int);
    static const auto next = reinterpret_cast<Sysconf>(dlsym(RTLD_NEXT, "sysconf"));
    return next != nullptr ? next(name) : -1;
}
