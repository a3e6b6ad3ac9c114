// Runs the kelbo executable headless through the automation interface.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/KelboProcess.h"

namespace {

std::string tempDir() {
    char tmpl[] = "/tmp/kelbo-acc-XXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? d : "/tmp";
}

int runKelbo(const std::string& dir, const std::string& script, const std::string& extra = "") {
    std::string path = dir + "/script.txt";
    std::ofstream(path) << script;
    std::string cmd = std::string(KELBO_EXE) + " --headless --resources " + KELBO_RESOURCE_DIR + " --data-dir " +
                      dir + "/data --script " + path + " " + extra + " > " + dir + "/out.txt 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

bool readJson(const std::string& path, rapidjson::Document& doc) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return !doc.Parse(ss.str().c_str()).HasParseError() && doc.IsObject();
}

// How many nodes of `cls` the dumped tree holds.
int countClass(const rapidjson::Value& node, const char* cls) {
    int n = node.HasMember("class") && std::string(node["class"].GetString()) == cls ? 1 : 0;
    if (node.HasMember("children"))
        for (const auto& c : node["children"].GetArray()) n += countClass(c, cls);
    return n;
}

// How many nodes tagged `tag` the dumped tree holds.
int countTag(const rapidjson::Value& node, int tag) {
    int n = node.HasMember("tag") && node["tag"].GetInt() == tag ? 1 : 0;
    if (node.HasMember("children"))
        for (const auto& c : node["children"].GetArray()) n += countTag(c, tag);
    return n;
}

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
    EXPECT_EQ(a["state"]["language"].GetInt(), 1);
    EXPECT_TRUE(a["state"]["saveReady"].GetBool());
    EXPECT_EQ(a["state"]["money"].GetInt(), 200);
    EXPECT_EQ(countClass(a["scene"], "WelcomeScene"), 1);
    EXPECT_EQ(countClass(a["scene"], "SettingSoundLayer"), 1);
    EXPECT_EQ(a["frame"].GetUint64(), 30u);
    EXPECT_EQ(countClass(b["scene"], "SettingSoundLayer"), 0);
    EXPECT_EQ(countClass(b["scene"], "WelcomeScene"), 1);
    // Loading took 2 s, the textures a frame, and 0.5 s more: the level map
    // (its layer tagged 1000) is up.
    EXPECT_EQ(countClass(c["scene"], "WelcomeScene"), 0);
    EXPECT_EQ(countClass(c["scene"], "LoadingScene"), 0);
    EXPECT_GE(countTag(c["scene"], 1000), 1);
    for (const rapidjson::Document* d : {&a, &b, &c, &exitDump})
        EXPECT_EQ((*d)["missingResources"].Size(), 0u) << "missing resources in a scripted run";
    EXPECT_TRUE(std::ifstream(dir + "/data/A_Kelbo_config.xml").good());

    // The next start of the same installation opens no settings.
    ASSERT_EQ(runKelbo(dir, "wait 0.5\ndump " + dir + "/d.json\nquit\n"), 0);
    rapidjson::Document d;
    ASSERT_TRUE(readJson(dir + "/d.json", d));
    EXPECT_EQ(countClass(d["scene"], "WelcomeScene"), 1);
    EXPECT_EQ(countClass(d["scene"], "SettingSoundLayer"), 0);
    EXPECT_EQ(d["state"]["language"].GetInt(), 1);
}

TEST(RunnerAcceptance, AWatchedVideoOnTheMapPaysCoinsAndEnergy) {
    std::string dir = tempDir();
    // Past the settings and the loading scene onto the map, then the host
    // reports a watched video; the map's next update opens the reward.
    ASSERT_EQ(runKelbo(dir, "wait 0.5\ntap 579 923\nwait 0.3\ntap 320 300\nwait 3.5\nhost {\"cmd\":\"videoCallback\"}\n"
                            "wait 1\ndump " + dir + "/a.json\ntap 320 650\nwait 1\ndump " + dir + "/b.json\nquit\n",
                       "--seed 3"),
              0);
    rapidjson::Document a, b;
    ASSERT_TRUE(readJson(dir + "/a.json", a));
    ASSERT_TRUE(readJson(dir + "/b.json", b));
    EXPECT_EQ(countClass(a["scene"], "FreeLayer"), 1);
    EXPECT_FALSE(a["state"]["videoFinished"].GetBool());
    EXPECT_EQ(countClass(b["scene"], "FreeLayer"), 0);
    // Energy is at its cap of 18 on a fresh save and stays there.
    EXPECT_EQ(b["state"]["power"].GetInt(), 18);
    bool paid = b["state"]["money"].GetInt() > 200 || b["state"]["cash"].GetInt() == 1;
    EXPECT_TRUE(paid);
    EXPECT_EQ(b["missingResources"].Size(), 0u);
}

TEST(RunnerAcceptance, NoVideoCommandOpensOneNotice) {
    std::string dir = tempDir();
    ASSERT_EQ(runKelbo(dir, "wait 0.5\nhost {\"cmd\":\"noVideo\"}\nhost {\"cmd\":\"noVideo\"}\nwait 0.5\ndump " +
                                dir + "/a.json\nquit\n"),
              0);
    rapidjson::Document a;
    ASSERT_TRUE(readJson(dir + "/a.json", a));
    EXPECT_EQ(countClass(a["scene"], "FreeLayer"), 1);
    EXPECT_EQ(a["missingResources"].Size(), 0u);
}

TEST(RunnerAcceptance, SameScriptSameDump) {
    std::string d1 = tempDir(), d2 = tempDir();
    const std::string script = "wait 0.2\ntap 579 923\ntap 50 50\nwait 2\nbackground\nwait 1\nforeground\nwait 0.25\n";
    ASSERT_EQ(runKelbo(d1, script + "dump " + d1 + "/x.json\n"), 0);
    ASSERT_EQ(runKelbo(d2, script + "dump " + d2 + "/x.json\n"), 0);
    std::ifstream f1(d1 + "/x.json"), f2(d2 + "/x.json");
    std::stringstream s1, s2;
    s1 << f1.rdbuf();
    s2 << f2.rdbuf();
    EXPECT_FALSE(s1.str().empty());
    EXPECT_EQ(s1.str(), s2.str());
}

TEST(RunnerAcceptance, BadScriptOrArgumentsFailWithAMessage) {
    std::string dir = tempDir();
    EXPECT_EQ(runKelbo(dir, "tap 1\n"), 2);
    std::ifstream out(dir + "/out.txt");
    std::stringstream ss;
    ss << out.rdbuf();
    EXPECT_NE(ss.str().find("line 1"), std::string::npos) << ss.str();
    EXPECT_EQ(runKelbo(dir, "quit\n", "--window 12"), 2);
}

// Commands on standard input are answered one line each, so that a program
// can look before it taps; a bad line is answered with an error and the run
// goes on; the clock in the dump follows the game time run.
TEST(RunnerAcceptanceTest, InteractiveScriptAnswersEveryLine) {
    const std::string dir = tempDir();
    kelbotest::KelboProcess game(KELBO_EXE, {"--resources", KELBO_RESOURCE_DIR, "--data-dir", dir + "/data", "--epoch",
                                             "1767261600"});
    ASSERT_TRUE(game.running());
    EXPECT_EQ(game.command("wait 2"), "ok");
    EXPECT_EQ(game.command("# a comment"), "ok");
    EXPECT_EQ(game.command("tap 10"), "error: input line 3: script line 1: cannot read \"tap 10\"");
    EXPECT_EQ(game.command("tap 320 700"), "ok");
    rapidjson::Document d;
    const std::string dump = game.dump();
    ASSERT_FALSE(d.Parse(dump.c_str()).HasParseError()) << dump.substr(0, 200);
    ASSERT_TRUE(d.IsObject());
    EXPECT_EQ(d["clock"].GetInt64(), 1767261602);
    EXPECT_EQ(countClass(d["scene"], "WelcomeScene"), 1);
    EXPECT_EQ(game.quit(), 0);
}

}  // namespace
