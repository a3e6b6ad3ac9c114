// Runs the kelbo executable headless through the automation interface.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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

TEST(RunnerAcceptance, ScriptedRunDumpsStateAndFindsEveryResource) {
    std::string dir = tempDir();
    ASSERT_EQ(runKelbo(dir, "wait 0.5\ntap 320 700\ntap 100 100\nwait 1\ndump " + dir + "/a.json\nquit\n",
                       "--seed 7 --dump-on-exit " + dir + "/exit.json"),
              0);
    rapidjson::Document a, exitDump;
    ASSERT_TRUE(readJson(dir + "/a.json", a));
    ASSERT_TRUE(readJson(dir + "/exit.json", exitDump));
    EXPECT_EQ(a["state"]["taps"].GetInt(), 2);
    EXPECT_EQ(a["missingResources"].Size(), 0u) << "missing resources in a scripted run";
    // 30 + 2 + 2 + 60 frames of 1/60 s.
    EXPECT_EQ(a["frame"].GetUint64(), 94u);
    EXPECT_TRUE(a["scene"].IsObject());
}

TEST(RunnerAcceptance, SameScriptSameDump) {
    std::string d1 = tempDir(), d2 = tempDir();
    const std::string script = "tap 50 50\nwait 2\nbackground\nwait 1\nforeground\nwait 0.25\n";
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

}  // namespace
