// Running a helper program for what it prints.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::host {

// Runs argv[0] (a host path) with the argument vector, no shell, and waits for it: its
// standard output when it exits with 0, else nullopt. Its standard error goes nowhere.
std::optional<std::string> ProgramOutput(const std::vector<std::string>& argv);

}  // namespace platform::host
