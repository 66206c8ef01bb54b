#pragma once
// Running other programs from a benchmark, and what the process itself spends: peak memory, CPU
// time, and the cost of fresh memory on this machine.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandTimes {
    double real = 0; // wall time, seconds
    double cpu = 0;  // the command's user and system time, seconds
};

// Runs the command (looked up on PATH) to its end with its output discarded; its times, or
// nothing when it could not run or failed.
std::optional<CommandTimes> TimeCommand(const std::vector<std::string> &argv);

// Runs the command to its end and returns what it wrote on standard output; nothing when it could
// not run or failed.
std::optional<std::string> CaptureCommand(const std::vector<std::string> &argv);

// The highest resident set size of this program so far, in bytes.
std::int64_t PeakResidentBytes();

// The wall time of mapping and touching `bytes` of fresh memory, in seconds: the least a reader
// that ends up holding that much has to spend on it.
double TouchFreshMemorySeconds(std::int64_t bytes);

// The user and system time of this process so far, in seconds.
double ProcessCpuSeconds();

// The path of this program, for running itself as a fresh child.
std::string SelfPath();
