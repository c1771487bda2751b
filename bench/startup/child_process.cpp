/*
 * Runs a program as a child process and reads its memory and CPU figures from /proc while it
 * lives. The shared state is pid_: it is above 0 until the child is reaped, and running() and
 * stop() set it to -1 once waitpid has collected the child. The figures come back empty when /proc
 * has none for that id.
 */
#include "child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace tarvelo::bench {

ChildProcess::ChildProcess(std::span<char* const> arguments) {
    pid_ = fork();
    if (pid_ == 0) {
        // The list must end in a null pointer, as execvp gets no length. It returns only on
        // failure, and _exit then ends the child without flushing stdio buffers copied from the
        // parent.
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    stop();
}

bool ChildProcess::running() {
    if (pid_ <= 0) {
        return false;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // Once the child is reaped its id may go to another process, so it is forgotten here to
        // keep stop() from signalling a stranger.
        pid_ = -1;
        return false;
    }
    return true;
}

std::optional<ResidentMemory> ChildProcess::residentMemory() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::optional<long> peak, current;
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:" && status >> value) {
            peak = value;
        } else if (key == "VmRSS:" && status >> value) {
            current = value;
        }
    }
    if (!peak || !current) {
        return std::nullopt;
    }
    return ResidentMemory{.peakKibibytes = *peak, .currentKibibytes = *current};
}

std::optional<long long> ChildProcess::cpuNanoseconds() const {
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
    long long total = 0;
    bool any = false;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        // The first of schedstat's three numbers is the time spent on a CPU.
        std::ifstream schedstat(task.path() / "schedstat");
        long long onCpu = 0;
        if (schedstat >> onCpu) {
            total += onCpu;
            any = true;
        }
    }
    if (error || !any) {
        return std::nullopt;
    }
    return total;
}

void ChildProcess::stop() {
    if (!running()) {
        return;
    }
    kill(pid_, SIGTERM);
    for (int tries = 0; tries < 200; ++tries) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace tarvelo::bench
