#pragma once
// Starts a program of a benchmark with its standard input from /dev/null and its output thrown away, so
// that what it prints does not mix with the benchmark's report.
#include <sys/types.h>

#include <string>
#include <vector>

// The started process, or -1 when it could not be started.
pid_t SpawnQuiet(const std::vector<std::string>& argv);
