#pragma once
// The kelbo executable run as a separate process and driven through its
// interactive automation interface ("--script -"): every command is a line on
// its standard input and is answered by one line on its standard output.

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kelbotest {

class KelboProcess {
public:
    // Starts `exe --headless --script - ARGS...` (without --headless when
    // `headless` is false: the desktop platform, which can take screenshots).
    // The environment's KELBO_GAME_PROGRAM, when set, is started instead of
    // `exe` with the same arguments (the web build in a browser,
    // tests/web/kelbo_web.py).
    KelboProcess(const std::string& exe, const std::vector<std::string>& args, bool headless = true);
    ~KelboProcess();
    KelboProcess(const KelboProcess&) = delete;
    KelboProcess& operator=(const KelboProcess&) = delete;

    bool running() const { return pid_ > 0 && in_ && out_; }

    // Sends one command and returns its answer line ("" when the game has gone).
    std::string command(const std::string& line);
    bool tap(float x, float y);
    bool wait(double seconds);
    // The automation dump of the screen now.
    std::string dump();

    // Sends quit, closes the pipes and returns the exit code (-1 if killed).
    int quit();

    // Game time that the commands so far have run, in seconds.
    double gameSeconds() const { return gameSeconds_; }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;   // our end of the game's standard input
    FILE* out_ = nullptr;  // our end of the game's standard output
    double gameSeconds_ = 0;
};

}  // namespace kelbotest
