// Runs the kelbo executable headless through the automation interface.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/KelboProcess.h"
#include "tests/support/TempDir.h"

namespace {

std::string tempDir() {
    return kelbotest::makeTempDir("kelbo-acc");
}

// Writes `script` to a file, runs the game on it through the shell and blocks until it ends, then
// gives the exit code. `dir` must already exist. The save lives in `dir`/data, so a second call
// with the same `dir` plays on from the first one's save, while script.txt and out.txt are
// overwritten each time. `extra` is pasted in unquoted, so the shell splits it into separate
// arguments.
int runKelbo(const std::string& dir, const std::string& script, const std::string& extra = "") {
    std::string path = dir + "/script.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game reads it.
    std::ofstream(path) << script;
    std::string cmd = std::string(KELBO_EXE) + " --headless --resources " + KELBO_RESOURCE_DIR + " --data-dir " + dir +
                      "/data --script " + path + " " + extra + " > " + dir + "/out.txt 2>&1";
    // `system` gives a wait status, not an exit code: on Linux an exit with 2 arrives as 512. The
    // macros unpack it, and -1 stands for a shell that did not exit normally.
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// A file that cannot be opened leaves the text empty, which is a parse error, so a dump never
// written gives false just like a broken one. A top-level array is refused too, because the
// callers go on to look up members by name.
bool readJson(const std::string& path, rapidjson::Document& doc) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return !doc.Parse(ss.str().c_str()).HasParseError() && doc.IsObject();
}

// How many nodes of `cls` the dumped tree holds.
int countClass(const rapidjson::Value& node, const char* cls) {
    // The whole `&&` is the condition of the `?:`, so a node without a class counts 0 instead of
    // being read. The node itself is counted before its children, and a node without children ends
    // the recursion.
    int n = node.HasMember("class") && std::string(node["class"].GetString()) == cls ? 1 : 0;
    if (node.HasMember("children"))
        for (const auto& c : node["children"].GetArray()) n += countClass(c, cls);
    return n;
}

// How many nodes tagged `tag` the dumped tree holds.
int countTag(const rapidjson::Value& node, int tag) {
    // Same walk as countClass, with the root included; a tag must be an integer for GetInt to be
    // allowed.
    int n = node.HasMember("tag") && node["tag"].GetInt() == tag ? 1 : 0;
    if (node.HasMember("children"))
        for (const auto& c : node["children"].GetArray()) n += countTag(c, tag);
    return n;
}

// One run leaves three dumps: before any tap, after the settings are closed, and after the tap
// that starts the game. A second run on the same folder then shows what the save remembers.
TEST(RunnerAcceptance, FirstStartOpensTheSettingsOnceAndATapStartsTheGame) {
    std::string dir = tempDir();
    // The settings' close button is at (579, 923); a tap anywhere else starts.
    ASSERT_EQ(runKelbo(dir,
                       "wait 0.5\ndump " + dir + "/a.json\ntap 579 923\nwait 0.5\ndump " + dir +
                           "/b.json\ntap 320 300\nwait 3\ndump " + dir + "/c.json\nquit\n",
                       "--seed 7 --dump-on-exit " + dir + "/exit.json"),
              0);
    rapidjson::Document a, b, c, exitDump;
    ASSERT_TRUE(readJson(dir + "/a.json", a));
    ASSERT_TRUE(readJson(dir + "/b.json", b));
    ASSERT_TRUE(readJson(dir + "/c.json", c));
    ASSERT_TRUE(readJson(dir + "/exit.json", exitDump));
    // The data folder is new, so these are the values a fresh save starts with: language 1 and 200
    // coins.
    EXPECT_EQ(a["state"]["language"].GetInt(), 1);
    EXPECT_TRUE(a["state"]["saveReady"].GetBool());
    EXPECT_EQ(a["state"]["money"].GetInt(), 200);
    EXPECT_EQ(countClass(a["scene"], "WelcomeScene"), 1);
    EXPECT_EQ(countClass(a["scene"], "SettingSoundLayer"), 1);
    // The dump comes after `wait 0.5`, and the game steps 60 frames a second: 0.5 x 60 = 30.
    EXPECT_EQ(a["frame"].GetUint64(), 30u);
    EXPECT_EQ(countClass(b["scene"], "SettingSoundLayer"), 0);
    EXPECT_EQ(countClass(b["scene"], "WelcomeScene"), 1);
    // Loading took 2 s, the textures a frame, and 0.5 s more: the level map
    // (its layer tagged 1000) is up.
    EXPECT_EQ(countClass(c["scene"], "WelcomeScene"), 0);
    EXPECT_EQ(countClass(c["scene"], "LoadingScene"), 0);
    // At least one, since a tag need not be unique in the tree.
    EXPECT_GE(countTag(c["scene"], 1000), 1);
    // The loop goes over pointers because a rapidjson Document cannot be copied into a list.
    for (const rapidjson::Document* d : {&a, &b, &c, &exitDump})
        EXPECT_EQ((*d)["missingResources"].Size(), 0u) << "missing resources in a scripted run";
    EXPECT_TRUE(std::ifstream(dir + "/data/A_Kelbo_config.xml").good());

    // The next start of the same installation opens no settings.
    ASSERT_EQ(runKelbo(dir, "wait 0.5\ndump " + dir + "/d.json\nquit\n"), 0);
    rapidjson::Document d;
    ASSERT_TRUE(readJson(dir + "/d.json", d));
    // This script has no tap, so the settings are absent because of the save kept in `dir`, not
    // because something closed them.
    EXPECT_EQ(countClass(d["scene"], "WelcomeScene"), 1);
    EXPECT_EQ(countClass(d["scene"], "SettingSoundLayer"), 0);
    EXPECT_EQ(d["state"]["language"].GetInt(), 1);
}

TEST(RunnerAcceptance, AWatchedVideoOnTheMapPaysCoinsAndEnergy) {
    std::string dir = tempDir();
    // Past the settings and the loading scene onto the map, then the host
    // reports a watched video; the map's next update opens the reward.
    ASSERT_EQ(runKelbo(dir,
                       "wait 0.5\ntap 579 923\nwait 0.3\ntap 320 300\nwait 3.5\nhost {\"cmd\":\"videoCallback\"}\n"
                       "wait 1\ndump " +
                           dir + "/a.json\ntap 320 650\nwait 1\ndump " + dir + "/b.json\nquit\n",
                       "--seed 3"),
              0);
    rapidjson::Document a, b;
    ASSERT_TRUE(readJson(dir + "/a.json", a));
    ASSERT_TRUE(readJson(dir + "/b.json", b));
    EXPECT_EQ(countClass(a["scene"], "FreeLayer"), 1);
    // One second after the host's report the flag is already down again: the map has used it up by
    // opening the reward.
    EXPECT_FALSE(a["state"]["videoFinished"].GetBool());
    EXPECT_EQ(countClass(b["scene"], "FreeLayer"), 0);
    // Energy is at its cap of 18 on a fresh save and stays there.
    EXPECT_EQ(b["state"]["power"].GetInt(), 18);
    // The reward may come as coins, which lifts the money above the starting 200, or as a single
    // cash, so either one passes.
    bool paid = b["state"]["money"].GetInt() > 200 || b["state"]["cash"].GetInt() == 1;
    EXPECT_TRUE(paid);
    EXPECT_EQ(b["missingResources"].Size(), 0u);
}

TEST(RunnerAcceptance, NoVideoCommandOpensOneNotice) {
    std::string dir = tempDir();
    // The two commands follow each other with no wait between them, so the second arrives while
    // the first notice is due or open and must not add another.
    ASSERT_EQ(runKelbo(dir, "wait 0.5\nhost {\"cmd\":\"noVideo\"}\nhost {\"cmd\":\"noVideo\"}\nwait 0.5\ndump " + dir +
                                "/a.json\nquit\n"),
              0);
    rapidjson::Document a;
    ASSERT_TRUE(readJson(dir + "/a.json", a));
    EXPECT_EQ(countClass(a["scene"], "FreeLayer"), 1);
    EXPECT_EQ(a["missingResources"].Size(), 0u);
}

// The runs use separate data folders and the dumps are compared byte for byte. Anything that
// varies between runs, such as the real time or the folder's own path, would break this test if it
// got into the dump.
TEST(RunnerAcceptance, SameScriptSameDump) {
    std::string d1 = tempDir(), d2 = tempDir();
    const std::string script = "wait 0.2\ntap 579 923\ntap 50 50\nwait 2\nbackground\nwait 1\nforeground\nwait 0.25\n";
    ASSERT_EQ(runKelbo(d1, script + "dump " + d1 + "/x.json\n"), 0);
    ASSERT_EQ(runKelbo(d2, script + "dump " + d2 + "/x.json\n"), 0);
    std::ifstream f1(d1 + "/x.json"), f2(d2 + "/x.json");
    std::stringstream s1, s2;
    s1 << f1.rdbuf();
    s2 << f2.rdbuf();
    // Two missing files would compare as equal, so the first dump must be shown to hold something.
    EXPECT_FALSE(s1.str().empty());
    EXPECT_EQ(s1.str(), s2.str());
}

TEST(RunnerAcceptance, BadScriptOrArgumentsFailWithAMessage) {
    std::string dir = tempDir();
    // A tap needs two coordinates; one that lacks the second stops the run with code 2, and the
    // message names the script line.
    EXPECT_EQ(runKelbo(dir, "tap 1\n"), 2);
    std::ifstream out(dir + "/out.txt");
    std::stringstream ss;
    ss << out.rdbuf();
    EXPECT_NE(ss.str().find("line 1"), std::string::npos) << ss.str();
    // The window needs a width and a height, as in 540x1168; a lone number is refused with the
    // same code 2.
    EXPECT_EQ(runKelbo(dir, "quit\n", "--window 12"), 2);
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(RunnerAcceptance, RelativeDataDirKeepsEveryWrite) {
    // The shell changes folder before it starts the game, so KELBO_EXE and KELBO_RESOURCE_DIR must
    // be absolute paths. The script, the output and the dump are all relative to `dir`.
    const std::string dir = tempDir();
    // From inside `dir`, with the data folder given relative to it: the save
    // used to be looked for among the resources, so it seemed absent.
    const std::string cmd = "cd " + dir + " && " + KELBO_EXE + " --headless --resources " + KELBO_RESOURCE_DIR +
                            " --data-dir data/./save --script script.txt > out.txt 2>&1";
    std::ofstream(dir + "/script.txt") << "wait 0.5\ndump a.json\nquit\n";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << readText(dir + "/out.txt");
    rapidjson::Document a;
    ASSERT_TRUE(readJson(dir + "/a.json", a));
    EXPECT_TRUE(a["state"]["saveReady"].GetBool());
    EXPECT_EQ(a["state"]["money"].GetInt(), 200);
    EXPECT_EQ(countClass(a["scene"], "SettingSoundLayer"), 1);  // the first start's language choice
    EXPECT_TRUE(std::ifstream(dir + "/data/save/A_Kelbo_config.xml").good());
    // The second start reads the save: the language choice is not shown again.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << readText(dir + "/out.txt");
    // The second run has overwritten a.json, and parsing into `a` again replaces the first run's
    // tree.
    ASSERT_TRUE(readJson(dir + "/a.json", a));
    EXPECT_TRUE(a["state"]["saveReady"].GetBool());
    EXPECT_EQ(countClass(a["scene"], "SettingSoundLayer"), 0);
}

TEST(RunnerAcceptance, PlayOnAStageThatIsNotOpenSaysSoAtStart) {
    const std::string dir = tempDir();
    // A stage that is not open is no error: the run still starts and ends with 0, and only the
    // message and the `unrecordedShift` flag tell of it.
    ASSERT_EQ(runKelbo(dir, "wait 0.5\ndump " + dir + "/a.json\nquit\n", "--play 5 2"), 0);
    EXPECT_NE(readText(dir + "/out.txt").find("level 5 stage 2 is not open in this save; the shift records nothing"),
              std::string::npos)
        << readText(dir + "/out.txt");
    rapidjson::Document a;
    ASSERT_TRUE(readJson(dir + "/a.json", a));
    EXPECT_TRUE(a["state"]["unrecordedShift"].GetBool());
    // Level 1 stage 1 is open on a fresh save: nothing said.
    ASSERT_EQ(runKelbo(dir, "wait 0.5\ndump " + dir + "/a.json\nquit\n", "--play 1 1"), 0);
    // The shell empties out.txt at the start of each run, so the message from the run before
    // cannot be found here.
    EXPECT_EQ(readText(dir + "/out.txt").find("not open"), std::string::npos) << readText(dir + "/out.txt");
    ASSERT_TRUE(readJson(dir + "/a.json", a));
    EXPECT_FALSE(a["state"]["unrecordedShift"].GetBool());
}

TEST(RunnerAcceptance, OutOfRangeNumbersFailWithAClearMessage) {
    const std::string dir = tempDir();
    // 1e20 is a readable number but far beyond what an int holds, so the range has to be checked
    // before any conversion. Each output is read before the next run overwrites it.
    EXPECT_EQ(runKelbo(dir, "quit\n", "--play 1e20 1"), 2);
    EXPECT_NE(readText(dir + "/out.txt").find("--play needs a level 1..630 and a stage 1..3"), std::string::npos);
    EXPECT_EQ(runKelbo(dir, "quit\n", "--epoch 1e300"), 2);
    EXPECT_NE(readText(dir + "/out.txt").find("--epoch needs whole seconds"), std::string::npos);
    EXPECT_EQ(runKelbo(dir, "drag 1 2 3 4 100000000\nquit\n"), 2);
    EXPECT_NE(readText(dir + "/out.txt").find("the drag's seconds must be from 0 to 60"), std::string::npos)
        << readText(dir + "/out.txt");
}

TEST(RunnerAcceptance, DumpToAFifoFailsNamingItInsteadOfBlocking) {
    const std::string dir = tempDir();
    const std::string fifo = dir + "/pipe.json";
    // Opening a FIFO for writing normally blocks until someone reads it, and nobody does here, so
    // a plain open would hang the game.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    {
        kelbotest::KelboProcess game(KELBO_EXE, {"--resources", KELBO_RESOURCE_DIR, "--data-dir", dir + "/data"});
        ASSERT_TRUE(game.running());
        // `rfind(text, 0) == 0` means "starts with": the search may match at position 0 only, so
        // whatever follows the prefix is left open.
        EXPECT_EQ(game.command("dump " + fifo).rfind("error: dump " + fifo + ": cannot open for writing", 0), 0u);
        EXPECT_EQ(game.command("dump " + dir + "/no/such/dir/a.json")
                      .rfind("error: dump " + dir + "/no/such/dir/a.json: cannot open for writing", 0),
                  0u);
        // A good dump after two failed ones shows that the session goes on; the failures still
        // decide the exit code below.
        EXPECT_EQ(game.command("dump " + dir + "/a.json"), "ok");
        EXPECT_EQ(game.quit(), 1);  // a command failed
    }
    // The dump at exit too.
    EXPECT_EQ(runKelbo(dir, "wait 0.1\n", "--dump-on-exit " + fifo), 1);
    EXPECT_NE(readText(dir + "/out.txt").find("dump " + fifo + ": cannot open for writing"), std::string::npos)
        << readText(dir + "/out.txt");
}

TEST(RunnerAcceptance, ScreenshotErrorOnTheDesktopNamesThePathAndNotHeadless) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const std::string dir = tempDir();
    kelbotest::KelboProcess game(KELBO_EXE, {"--resources", KELBO_RESOURCE_DIR, "--data-dir", dir + "/data"},
                                 /*headless=*/false);
    ASSERT_TRUE(game.running());
    EXPECT_EQ(game.command("wait 0.2"), "ok");
    // The parent folders do not exist, so the file cannot be created whatever the picture holds.
    const std::string bad = dir + "/no/such/dir/shot.png";
    const std::string answer = game.command("screenshot " + bad);
    EXPECT_EQ(answer.rfind("error: screenshot " + bad + ": cannot open for writing", 0), 0u) << answer;
    EXPECT_EQ(answer.find("headless"), std::string::npos) << answer;
    EXPECT_EQ(game.command("screenshot " + dir + "/shot.png"), "ok");
    EXPECT_TRUE(std::ifstream(dir + "/shot.png").good());
    game.quit();
}

// Commands on standard input are answered one line each, so that a program
// can look before it taps; a bad line is answered with an error and the run
// goes on; the clock in the dump follows the game time run.
TEST(RunnerAcceptanceTest, InteractiveScriptAnswersEveryLine) {
    const std::string dir = tempDir();
    kelbotest::KelboProcess game(
        KELBO_EXE, {"--resources", KELBO_RESOURCE_DIR, "--data-dir", dir + "/data", "--epoch", "1767261600"});
    ASSERT_TRUE(game.running());
    EXPECT_EQ(game.command("wait 2"), "ok");
    EXPECT_EQ(game.command("# a comment"), "ok");
    // The input line counts everything sent so far, the comment included: the wait was 1, the
    // comment 2, this tap 3.
    EXPECT_EQ(game.command("tap 10"), "error: input line 3: script line 1: cannot read \"tap 10\"");
    EXPECT_EQ(game.command("tap 320 700"), "ok");
    rapidjson::Document d;
    const std::string dump = game.dump();
    ASSERT_FALSE(d.Parse(dump.c_str()).HasParseError()) << dump.substr(0, 200);
    ASSERT_TRUE(d.IsObject());
    // The clock starts at the given epoch and moves by the game time waited: 1767261600 + 2. The
    // commands after the wait add no whole second.
    EXPECT_EQ(d["clock"].GetInt64(), 1767261602);
    EXPECT_EQ(countClass(d["scene"], "WelcomeScene"), 1);
    // The unreadable tap above does not spoil the exit code, unlike the failed dumps in
    // DumpToAFifoFailsNamingItInsteadOfBlocking, which make it 1.
    EXPECT_EQ(game.quit(), 0);
}

}  // namespace

namespace {

// Keeps the two output streams apart, where runKelbo mixes them, so a test can tell which one a
// text went to.
struct ProcessRun {
    int rc = -1;
    std::string out, err;
};

// Runs kelbo with `args` under `env` (prefix of assignments for kelbotest::envText(1)).
ProcessRun runWith(const std::string& args, const std::string& env = "") {
    std::string dir = tempDir();
    // `env` takes assignments, `-u NAME` to remove a variable, and even a command such as `timeout
    // 60` to put before the game; left empty, it just runs the game. Input from /dev/null ends at
    // once, so a run that reads it cannot wait for the terminal.
    std::string cmd = "env " + env + " " + std::string(KELBO_EXE) + " " + args + " > " + dir + "/o.txt 2> " + dir +
                      "/e.txt < /dev/null";
    ProcessRun r;
    int rc = std::system(cmd.c_str());
    r.rc = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream o(dir + "/o.txt"), e(dir + "/e.txt");
    std::stringstream so, se;
    so << o.rdbuf();
    se << e.rdbuf();
    r.out = so.str();
    r.err = se.str();
    return r;
}

TEST(RunnerAcceptance, HelpVersionAndUnknownOptions) {
    ProcessRun help = runWith("--help");
    EXPECT_EQ(help.rc, 0);
    for (const char* option : {"--headless", "--data-dir", "--resources", "--seed", "--epoch", "--script", "--window",
                               "--dump-on-exit", "--play", "--help", "--version", "XDG_DATA_HOME"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << " in\n" << help.out;
    EXPECT_EQ(help.err, "");

    ProcessRun version = runWith("--version");
    EXPECT_EQ(version.rc, 0);
    EXPECT_EQ(version.out.rfind("kelbo ", 0), 0u) << version.out;
    // Longer than the bare name, space and line end, so some version text must stand between them.
    EXPECT_GT(version.out.size(), std::string("kelbo \n").size());

    // The last case is a known option whose value is missing; it must fail like the unknown ones,
    // with the usage on the error stream and nothing on the output.
    for (const char* bad : {"--fullscreen", "-x", "stray", "--seed"}) {
        ProcessRun r = runWith(bad);
        EXPECT_EQ(r.rc, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_NE(r.err.find("usage: kelbo"), std::string::npos) << bad << ": " << r.err;
    }
}

// Without a display the game says so and stops instead of running unseen.
TEST(RunnerAcceptance, NoWindowIsAnErrorNotAnInvisibleGame) {
    const std::string dir = tempDir();
    std::ofstream(dir + "/quit.txt") << "quit\n";
    // The x11 driver is forced while DISPLAY is removed, so no window can be opened.
    // KELBO_RESOURCE_DIR is a string literal, which is why it joins the text around it without a
    // plus.
    ProcessRun r =
        runWith("--resources " KELBO_RESOURCE_DIR " --data-dir " + dir + "/data --script " + dir + "/quit.txt",
                "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_NE(r.rc, 0);
    EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << r.err;
    // Played by hand (no script), SDL would fall back to drawing off screen.
    ProcessRun played = runWith("--resources " KELBO_RESOURCE_DIR " --data-dir " + dir + "/data",
                                "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60");
    EXPECT_NE(played.rc, 0);
    // `timeout` ends with 124 when it had to stop the game. That is not 0 either, so the check
    // above alone would accept a game that kept running.
    EXPECT_NE(played.rc, 124) << "still running after a minute";
    EXPECT_NE(played.err.find("no display"), std::string::npos) << played.err;
}

// Without --data-dir the save goes to $XDG_DATA_HOME/kelbo.
TEST(RunnerAcceptance, TheSaveGoesToTheXdgDataFolder) {
    const std::string dir = tempDir();
    std::ofstream(dir + "/quit.txt") << "wait 0.5\nquit\n";
    // HOME points into the temporary folder too, so a save that ignored XDG_DATA_HOME would land
    // where the last check looks, not in the home of whoever runs the tests.
    ProcessRun r = runWith("--headless --resources " KELBO_RESOURCE_DIR " --script " + dir + "/quit.txt",
                           "XDG_DATA_HOME=" + dir + "/xdg HOME=" + dir + "/home");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_TRUE(std::ifstream(dir + "/xdg/kelbo/A_Kelbo_config.xml").good());
    EXPECT_FALSE(std::ifstream(dir + "/home/.local/share/kelbo/A_Kelbo_config.xml").good());
}

}  // namespace
