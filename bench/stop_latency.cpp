// Stop latency: how long the engine takes to stop a running analysis. Starts
// the engine, runs "analyze" on varied positions, and once a thinking line of
// iteration 4 or deeper has appeared (plus a varying delay) sends "exit"
// followed by "xboard"; the reply "feature done=0" can only come after the
// analysis thread has been stopped and joined. Prints the median and the
// maximum over many runs.
//
//   stop_latency [ENGINE_PATH] [RUNS]
//
// ENGINE_PATH defaults to the kestrada program beside this one.

#include <cstdint>
#include <cstdio>

#if defined(_WIN32)

int main() {
    std::printf("stop_latency: runs on POSIX systems only\n");
    return 0;
}

#else

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/test_positions.h"

namespace {

int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class Engine {
public:
    explicit Engine(const std::string& path) {
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0) std::abort();
        child = fork();
        if (child == 0) {
            dup2(input[0], 0);
            dup2(output[1], 1);
            close(input[1]);
            close(output[0]);
            if (chdir("/tmp") != 0) _exit(126);
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        toEngine = input[1];
        fromEngine = output[0];
    }

    ~Engine() {
        Send("quit\n");
        close(toEngine);
        int status = 0;
        waitpid(child, &status, 0);
        close(fromEngine);
    }

    void Send(const std::string& text) {
        if (write(toEngine, text.data(), text.size()) < 0) std::perror("write");
    }

    // Reads until the unread output holds the needle; false after timeoutMs.
    bool WaitFor(const std::string& needle, int timeoutMs) {
        const int64_t deadline = NowUs() + static_cast<int64_t>(timeoutMs) * 1000;
        for (;;) {
            // A needle that begins a line may follow the newline just read.
            const size_t from = (needle[0] == '\n' && consumed > 0) ? consumed - 1 : consumed;
            const size_t found = buffer.find(needle, from);
            if (found != std::string::npos) {
                consumed = found + needle.size();
                return true;
            }
            const int64_t left = (deadline - NowUs()) / 1000;
            if (left <= 0) return false;
            pollfd descriptor{fromEngine, POLLIN, 0};
            if (poll(&descriptor, 1, static_cast<int>(left)) <= 0) continue;
            char chunk[65536];
            const ssize_t n = read(fromEngine, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(n));
        }
    }

    // Keeps only the unread output, so the buffer does not grow without end.
    // (The last character read stays: it may be the newline that a needle
    // beginning a line starts with.)
    void Compact() {
        if (consumed < 2) return;
        buffer.erase(0, consumed - 1);
        consumed = 1;
    }

private:
    pid_t child = -1;
    int toEngine = -1;
    int fromEngine = -1;
    std::string buffer;
    size_t consumed = 0;
};

std::string DefaultEnginePath() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "./kestrada";
    self[n] = '\0';
    std::string path(self);
    return path.substr(0, path.rfind('/') + 1) + "kestrada";
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = argc > 1 ? argv[1] : DefaultEnginePath();
    // The engine runs in /tmp, so its path must not be relative.
    char resolved[4096];
    if (realpath(path.c_str(), resolved) != nullptr) path = resolved;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 200;
    signal(SIGPIPE, SIG_IGN);
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    Engine engine(path);
    engine.Send("xboard\n");
    if (!engine.WaitFor("feature done=0\n", 30000)) {
        std::printf("stop_latency: no reply from %s\n", path.c_str());
        return 1;
    }

    std::vector<int64_t> latencies;
    int positions = 0;
    while (ProfilePositions[positions][0] != '\0') ++positions;
    for (int run = 0; run < runs; ++run) {
        engine.Compact();
        engine.Send(std::string("setboard ") + ProfilePositions[run % positions] + "\n");
        engine.Send("analyze\n");
        // A thinking line of depth d >= 4 starts with "  " and d in two columns.
        const bool deep = engine.WaitFor("\n   4 ", 60000) || engine.WaitFor("\n   5 ", 1000);
        if (!deep) {
            std::printf("stop_latency: run %d saw no iteration 4\n", run);
            continue;
        }
        // Stop at varying points of the iterations that follow.
        usleep(static_cast<useconds_t>((run * 37) % 300) * 1000);
        const int64_t start = NowUs();
        engine.Send("exit\nxboard\n");
        if (!engine.WaitFor("feature done=0\n", 60000)) {
            std::printf("stop_latency: run %d did not stop\n", run);
            return 1;
        }
        latencies.push_back(NowUs() - start);
    }
    if (latencies.empty()) return 1;
    std::sort(latencies.begin(), latencies.end());
    const int64_t median = latencies[latencies.size() / 2];
    const int64_t maximum = latencies.back();
    std::printf("stop latency over %zu runs: median %.2f ms, maximum %.2f ms\n", latencies.size(),
                static_cast<double>(median) / 1000.0, static_cast<double>(maximum) / 1000.0);
    return 0;
}

#endif
