#pragma once
// One run of the built engine as a child process in a fresh temporary working
// directory, driven through pipes: lines go to its standard input, its
// standard output is collected and searched with time-outs.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

// Generous time-outs: the tests also run under sanitizers, several times slower.
constexpr int DefaultTimeoutMs = 60000;

class EngineSession {
public:
    // Starts the engine; with iniText, a kestrada.ini holding it is written
    // into the working directory first.
    explicit EngineSession(const char* iniText = nullptr);
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    void Send(const std::string& text);
    // Reads until the unread output holds needle; returns the unread text up
    // to and including needle and marks it read. Nothing on a time-out.
    std::optional<std::string> ReadUntil(const std::string& needle, int timeoutMs = DefaultTimeoutMs);
    // Sends a command whose reply is known ("perft 0") and returns everything
    // the engine wrote before that reply: what the earlier lines produced.
    std::optional<std::string> Sync(int timeoutMs = DefaultTimeoutMs);
    void CloseInput();
    // The exit code, or -1 when the engine has not ended in time (or died by
    // a signal).
    int WaitExit(int timeoutMs = DefaultTimeoutMs);
    // Everything read so far, read or not.
    const std::string& Output() const { return output; }
    const std::string& Directory() const { return directory; }

private:
    // Reads what is available within timeoutMs; false at end of output.
    bool ReadSome(int timeoutMs);

    std::string directory;
    std::string output;
    size_t consumed = 0;
    pid_t child = -1;
    int toChild = -1;
    int fromChild = -1;
    bool exited = false;
    int exitCode = -1;
};

// Milliseconds of a steady clock, for measuring in tests.
int64_t NowMs();
