/*
 * Forks the engine with pipes on its standard input and output and collects what it prints.
 * ReadSome is the one place that reads the pipe, appending to output; ReadUntil moves the consumed
 * mark through that buffer, and WaitExit keeps filling it while it polls for the child's end. Sync
 * is built from Send and two ReadUntil calls, so it too advances the mark. A child that WaitExit
 * has not reaped is killed by the destructor.
 */
#include "engine_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#ifndef KESTRADA_BINARY
#error "KESTRADA_BINARY must name the engine program"
#endif

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

EngineSession::EngineSession(const char* iniText) {
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/kestrada-e2e-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    directory = made;
    if (iniText != nullptr) {
        std::ofstream ini(directory + "/kestrada.ini");
        ini << iniText;
    }

    int input[2];
    int outputPipe[2];
    if (pipe(input) != 0 || pipe(outputPipe) != 0) {
        std::perror("pipe");
        std::abort();
    }
    // Writes to an engine that has ended must fail, not kill the test.
    signal(SIGPIPE, SIG_IGN);
    child = fork();
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(outputPipe[1], STDOUT_FILENO);
        close(input[0]);
        // If the child kept this write end, it would hold its own standard input open and never
        // see the end of it after CloseInput.
        close(input[1]);
        close(outputPipe[0]);
        close(outputPipe[1]);
        if (chdir(directory.c_str()) != 0) _exit(126);
        execl(KESTRADA_BINARY, KESTRADA_BINARY, static_cast<char*>(nullptr));
        // _exit skips the exit handlers and stdio buffers copied from the test process. A failed
        // start shows up in WaitExit as 126 or 127.
        _exit(127);
    }
    close(input[0]);
    // With a write end left open here, ReadSome would never get the zero-length read that marks
    // the end of output.
    close(outputPipe[1]);
    toChild = input[1];
    fromChild = outputPipe[0];
    fcntl(fromChild, F_SETFL, fcntl(fromChild, F_GETFL) | O_NONBLOCK);
}

EngineSession::~EngineSession() {
    if (toChild >= 0) close(toChild);
    // Once reaped, the process id may belong to another process, so exited guards the kill.
    if (!exited && child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    if (fromChild >= 0) close(fromChild);
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

void EngineSession::Send(const std::string& text) {
    if (toChild < 0) return;
    size_t written = 0;
    while (written < text.size()) {
        // A pipe may take only part of the text, hence the loop. An error drops the rest silently,
        // and the caller notices by the missing reply.
        const ssize_t n = write(toChild, text.data() + written, text.size() - written);
        if (n <= 0) return;
        written += static_cast<size_t>(n);
    }
}

bool EngineSession::ReadSome(int timeoutMs) {
    pollfd descriptor{fromChild, POLLIN, 0};
    const int ready = poll(&descriptor, 1, timeoutMs);
    // A time-out is not the end of output, so it returns true and the caller goes by its own
    // deadline.
    if (ready <= 0) return true;
    char buffer[65536];
    const ssize_t n = read(fromChild, buffer, sizeof buffer);
    if (n > 0) {
        output.append(buffer, static_cast<size_t>(n));
        return true;
    }
    if (n < 0 && errno == EAGAIN) return true;
    return false;
}

std::optional<std::string> EngineSession::ReadUntil(const std::string& needle, int timeoutMs) {
    const int64_t deadline = NowMs() + timeoutMs;
    for (;;) {
        const size_t found = output.find(needle, consumed);
        if (found != std::string::npos) {
            const size_t end = found + needle.size();
            std::string text = output.substr(consumed, end - consumed);
            consumed = end;
            return text;
        }
        const int64_t left = deadline - NowMs();
        if (left <= 0) return std::nullopt;
        if (!ReadSome(static_cast<int>(left < 100 ? left : 100))) {
            // End of output: nothing more will come.
            if (output.find(needle, consumed) == std::string::npos) return std::nullopt;
        }
    }
}

std::optional<std::string> EngineSession::Sync(int timeoutMs) {
    static const std::string marker = "Startintg perft...\n";
    Send("perft 0\n");
    std::optional<std::string> text = ReadUntil(marker, timeoutMs);
    if (!text) return std::nullopt;
    // Takes the rest of the perft reply out of the unread text, so the next read starts after it.
    // Each of the two waits has its own timeoutMs.
    if (!ReadUntil("sec\n", timeoutMs)) return std::nullopt;
    return text->substr(0, text->size() - marker.size());
}

void EngineSession::CloseInput() {
    if (toChild >= 0) close(toChild);
    toChild = -1;
}

int EngineSession::WaitExit(int timeoutMs) {
    const int64_t deadline = NowMs() + timeoutMs;
    while (!exited) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            exited = true;
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (NowMs() >= deadline) return -1;
        // Keep draining the output so that the engine never blocks on a full pipe.
        ReadSome(20);
    }
    // The child may have written more just before it ended; this empties the pipe until its end or
    // until nothing is pending.
    while (ReadSome(0) && output.size() > 0) {
        pollfd descriptor{fromChild, POLLIN, 0};
        if (poll(&descriptor, 1, 0) <= 0) break;
    }
    return exitCode;
}
