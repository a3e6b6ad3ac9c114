#include "tests/support/KelboProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

namespace kelbotest {

KelboProcess::KelboProcess(const std::string& gameExe, const std::vector<std::string>& args, bool headless) {
    // KELBO_GAME_PROGRAM names a program that stands in for the game and
    // answers the same commands (the web build's browser bridge).
    const char* standIn = std::getenv("KELBO_GAME_PROGRAM");
    const std::string exe = standIn && *standIn ? standIn : gameExe;
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) return;
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return;
    }
    std::vector<std::string> argv = {exe, "--script", "-"};
    if (headless) argv.insert(argv.begin() + 1, "--headless");
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        close(toChild[0]);
        close(toChild[1]);
        close(fromChild[0]);
        close(fromChild[1]);
        std::vector<char*> cargs;
        for (auto& a : argv) cargs.push_back(const_cast<char*>(a.c_str()));
        cargs.push_back(nullptr);
        execv(exe.c_str(), cargs.data());
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    if (pid_ < 0) {
        close(toChild[1]);
        close(fromChild[0]);
        return;
    }
    // A game that has gone must not kill the test with SIGPIPE on the next write.
    signal(SIGPIPE, SIG_IGN);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
}

KelboProcess::~KelboProcess() {
    if (pid_ > 0) {
        if (in_) std::fclose(in_);
        in_ = nullptr;
        int status = 0;
        // Give it the end of input; a game that does not stop is killed.
        for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10000);
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    if (out_) std::fclose(out_);
}

std::string KelboProcess::command(const std::string& line) {
    if (!running()) return "";
    if (std::fprintf(in_, "%s\n", line.c_str()) < 0 || std::fflush(in_) != 0) return "";
    std::string answer;
    char buf[65536];
    while (std::fgets(buf, sizeof buf, out_)) {
        answer += buf;
        if (!answer.empty() && answer.back() == '\n') {
            answer.pop_back();
            return answer;
        }
    }
    return answer;
}

namespace {
// Game time of a command: the runner steps 1/60 s frames.
double frames(double seconds) { return std::lround(seconds * 60) / 60.0; }
}  // namespace

bool KelboProcess::tap(float x, float y) {
    gameSeconds_ += 2.0 / 60;  // press and release each take a frame
    return command("tap " + std::to_string(x) + " " + std::to_string(y)) == "ok";
}

bool KelboProcess::wait(double seconds) {
    gameSeconds_ += frames(seconds);
    return command("wait " + std::to_string(seconds)) == "ok";
}

std::string KelboProcess::dump() { return command("dump -"); }

int KelboProcess::quit() {
    if (pid_ <= 0) return -1;
    if (in_) {
        std::fprintf(in_, "quit\n");
        std::fclose(in_);
        in_ = nullptr;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (out_) std::fclose(out_);
    out_ = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kelbotest
