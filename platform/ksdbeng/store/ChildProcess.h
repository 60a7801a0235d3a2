// Test support: a child process forked to work on a database beside the
// test, with a line channel each way. The child runs its body and leaves
// with _exit, so nothing of the test's own shutdown runs twice.
//
// Fork before the parent opens a database: a child inherits the parent's
// open files, and with them the locks the parent holds.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng::test {

class ChildProcess {
public:
    explicit ChildProcess(const std::function<int(ChildProcess&)>& body)
    {
        int down[2], up[2];
        if (::pipe(down) != 0 || ::pipe(up) != 0)
            std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(down[1]);
            ::close(up[0]);
            in_ = down[0];
            out_ = up[1];
            int code = body(*this);
            ::_exit(code);
        }
        ::close(down[0]);
        ::close(up[1]);
        in_ = up[0];
        out_ = down[1];
    }

    ~ChildProcess()
    {
        if (pid_ > 0)
            Kill();
        ::close(in_);
        ::close(out_);
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // A line to the other side; lines shorter than a pipe's atomic write
    // arrive whole or not at all.
    void Send(const std::string& line)
    {
        std::string text = line + "\n";
        if (::write(out_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            std::abort();
    }

    // The next line from the other side; none when it does not come in time
    // or the other side has gone.
    std::optional<std::string> Receive(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (auto line = TakeLine())
                return line;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{in_, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(std::max<int64_t>(left.count(), 0))) <= 0)
                return std::nullopt;
            char chunk[4096];
            ssize_t got = ::read(in_, chunk, sizeof chunk);
            if (got <= 0)
                return std::nullopt;
            pending_.append(chunk, static_cast<size_t>(got));
        }
    }

    // Ends the child at once, as a crash would, and answers every whole
    // line it had sent.
    std::vector<std::string> Kill()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        std::vector<std::string> lines;
        while (auto line = Receive(std::chrono::milliseconds(0)))
            lines.push_back(*line);
        return lines;
    }

    // The child's exit code once it ends by itself.
    int Wait()
    {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t Pid() const { return pid_; }

private:
    std::optional<std::string> TakeLine()
    {
        size_t end = pending_.find('\n');
        if (end == std::string::npos)
            return std::nullopt;
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string pending_;
};

}  // namespace eng::test
