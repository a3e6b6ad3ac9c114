// The long road: from a fresh data folder a player bot plays through the
// first three chapters (levels 1-45, past the locks at 31 and 46) through the
// kelbo executable's automation interface only, every stage at least once,
// coming back hours later when energy runs out, spending what it earns.
// It fails when the player gets stuck, when an invariant breaks, or when the
// game dies. At the end it reports what the road took.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ConfigXml.h"
#include "engine/core/FileUtils.h"
#include "tests/support/CampaignPlayer.h"
#include "tests/support/TempDir.h"

namespace {

using kelbotest::CampaignPlayer;

std::string tempDir() {
    return kelbotest::makeTempDir("kelbo-campaign");
}

// Median milliseconds of one save write on a copy of the save at `path`.
double medianSaveWriteMs(const std::string& path) {
    const std::string dir = tempDir();
    std::filesystem::copy_file(path, dir + "/A_Kelbo_config.xml");
    engine::FileUtils::reset();
    engine::FileUtils::getInstance()->setWritablePath(dir);
    ConfigXml::resetInstance();
    ConfigXml::getProp("gMoney", "money");
    std::vector<double> ms;
    for (int i = 0; i < 21; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        ConfigXml::setProp("gMoney", "money", std::to_string(1000 + i).c_str(), false);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    ConfigXml::resetInstance();
    engine::FileUtils::reset();
    std::filesystem::remove_all(dir);
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

TEST(CampaignAcceptanceTest, ThreeChaptersFromAFreshInstall) {
    const std::string dir = tempDir();
    CampaignPlayer::Options o;
    o.exe = KELBO_EXE;
    o.resources = KELBO_RESOURCE_DIR;
    o.dataDir = dir + "/data";
    o.seed = 7;
#if defined(__SANITIZE_ADDRESS__)
    o.lastLevel = 3;  // ten times slower under the sanitizers: a shorter leg
#endif
    if (const char* last = std::getenv("KELBO_CAMPAIGN_LAST_LEVEL")) o.lastLevel = std::atoi(last);
    CampaignPlayer player(o);
    const auto t0 = std::chrono::steady_clock::now();
    const bool done = player.run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(player.finish(), 0) << "the game did not exit cleanly";

    if (FILE* f = std::fopen((dir + "/road.txt").c_str(), "w")) {
        for (auto& line : player.log()) std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
    std::string trail;
    const auto& log = player.log();
    for (size_t i = log.size() > 40 ? log.size() - 40 : 0; i < log.size(); ++i) trail += log[i] + "\n";
    EXPECT_TRUE(done) << "the road did not finish (every action in " << dir << "/road.txt); last actions:\n" << trail;
    for (const std::string& f : player.failures()) ADD_FAILURE() << f;

    // Every stage of every level was played at least once.
    for (int level = 1; level <= o.lastLevel; ++level)
        for (int stage = 1; stage <= 3; ++stage)
            EXPECT_TRUE(player.stagesPlayed().count({level, stage})) << level << "-" << stage << " never played";

    // The report.
    std::printf("campaign to level %d: %s in %.0f s wall, %.1f h of play, %d restarts\n", o.lastLevel,
                done ? "done" : "NOT done", wall, player.playSeconds() / 3600, player.restarts());
    std::printf("  shifts %d, replays %d, stars %d, achievements claimed %d\n", player.shifts(), player.replays(),
                player.totalStars(), player.claims());
    for (auto& [chapter, c] : player.chapters())
        std::printf("  chapter %d: %d shifts, %d replays, coins earned %lld, spent %lld\n", chapter, c.shifts,
                    c.replays, c.coinsEarned, c.coinsSpent);
    for (auto& p : player.purchases())
        std::printf("  at %.2f h (map level %d): %s\n", p.atHours, p.level, p.what.c_str());
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(player.savePath(), ec);
    if (!ec)
        std::printf("  save: %llu bytes, one write %.2f ms (median)\n", (unsigned long long)bytes,
                    medianSaveWriteMs(player.savePath()));
    if (done && player.failures().empty()) std::filesystem::remove_all(dir);
}

}  // namespace
