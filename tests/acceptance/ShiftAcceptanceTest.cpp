// The shift end to end through the kelbo executable: `--play LEVEL STAGE`
// starts it with the save of the data directory, guests come, and a shift
// left alone runs out, offers extra time once and ends in the level result.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>

#include <rapidjson/document.h>

#include "tests/support/TempDir.h"

namespace {

std::string tempDir() {
    return kelbotest::makeTempDir("kelbo-shift-acc");
}

int runKelbo(const std::string& dir, const std::string& script, const std::string& extra) {
    std::string path = dir + "/script.txt";
    std::ofstream(path) << script;
    std::string cmd = std::string(KELBO_EXE) + " --headless --resources " + KELBO_RESOURCE_DIR + " --data-dir " + dir +
                      "/data --script " + path + " " + extra + " > " + dir + "/out.txt 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

bool readJson(const std::string& path, rapidjson::Document& doc) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return !doc.Parse(ss.str().c_str()).HasParseError() && doc.IsObject();
}

int countClass(const rapidjson::Value& node, const std::string& cls) {
    int n = node.HasMember("class") && cls == node["class"].GetString() ? 1 : 0;
    if (node.HasMember("children"))
        for (const auto& c : node["children"].GetArray()) n += countClass(c, cls);
    return n;
}

TEST(ShiftAcceptanceTest, PlayStartsTheShiftAndGuestsArrive) {
    std::string dir = tempDir();
    // A tap closes the lucky-find intro when there is one.
    ASSERT_EQ(runKelbo(dir, "wait 3\ntap 320 700\nwait 6\ndump " + dir + "/d.json\nquit\n", "--seed 4 --play 5 1"), 0);
    rapidjson::Document d;
    ASSERT_TRUE(readJson(dir + "/d.json", d));
    EXPECT_EQ(countClass(d["scene"], "InGameScene"), 1);
    EXPECT_GE(countClass(d["scene"], "Guest"), 1);
    EXPECT_EQ(countClass(d["scene"], "FoodButton"), 4);  // base item, 101, 103 and 104 at level 5 stage 1
    EXPECT_EQ(d["state"]["currentLevel"].GetInt(), 5);
    EXPECT_EQ(d["state"]["levelStage"].GetInt(), 1);
    for (const auto& m : d["missingResources"].GetArray()) ADD_FAILURE() << m.GetString();
}

TEST(ShiftAcceptanceTest, ShiftLeftAloneEndsInTheResultAfterOneExtraTimeOffer) {
    std::string dir = tempDir();
    std::string script = "wait 3\ntap 320 700\nwait 150\ndump " + dir + "/offer.json\ntap 564 1032\nwait 5\ndump " +
                         dir + "/end.json\nquit\n";
    ASSERT_EQ(runKelbo(dir, script, "--seed 4 --play 7 2"), 0);
    rapidjson::Document offer, end;
    ASSERT_TRUE(readJson(dir + "/offer.json", offer));
    ASSERT_TRUE(readJson(dir + "/end.json", end));
    EXPECT_EQ(countClass(offer["scene"], "Guest"), 0);
    EXPECT_EQ(countClass(offer["scene"], "AddTime"), 1);
    EXPECT_EQ(countClass(end["scene"], "AddTime"), 0);
    // The level result lies on the scene beside the shift and has counted the shift's coins.
    int results = 0;
    for (const auto& c : end["scene"]["children"].GetArray())
        results += std::string(c["class"].GetString()) == "ClosingLayer";
    EXPECT_EQ(results, 1);
    EXPECT_EQ(end["state"]["shiftCoins"].GetInt(), 0);
}

TEST(ShiftAcceptanceTest, PlayOutOfRangeIsRefused) {
    std::string dir = tempDir();
    EXPECT_EQ(runKelbo(dir, "quit\n", "--play 631 1"), 2);
    EXPECT_EQ(runKelbo(dir, "quit\n", "--play 3 4"), 2);
}

}  // namespace
