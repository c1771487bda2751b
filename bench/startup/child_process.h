// The measured program as a child process: started at a known instant, its resident memory read
// from /proc, and ended when the measurement is done.
#pragma once

#include <sys/types.h>

#include <optional>
#include <span>
#include <string>

namespace tarvelo::bench {

struct ResidentMemory {
    long peakKibibytes;     // VmHWM: the most the process has held resident so far
    long currentKibibytes;  // VmRSS
};

class ChildProcess {
public:
    // Starts `arguments[0]` with the remaining arguments; check running() afterwards.
    explicit ChildProcess(std::span<char* const> arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running();
    std::optional<ResidentMemory> residentMemory() const;
    // CPU time used so far by all of the process's threads, in nanoseconds (from schedstat).
    std::optional<long long> cpuNanoseconds() const;
    // Asks the process to end (SIGTERM), then kills it if it has not ended within two seconds.
    void stop();

private:
    pid_t pid_ = -1;
};

}  // namespace tarvelo::bench
