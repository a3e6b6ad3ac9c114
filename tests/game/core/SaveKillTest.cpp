// A process writing the save is killed at random moments: the file must
// always parse, and every key must read either the value of its last
// completed write or the value of the write that was under way. The same for
// the first start (no save, or the complete first-run save) and for batches
// (all of a batch's values, or none).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <tinyxml2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "SaveDirFixture.h"

namespace {

using kelbotest::SaveDirTest;

class SaveKillTest : public SaveDirTest {};

const char* const kKeys[] = {"money", "cash", "power"};
const char* const kGroups[] = {"gMoney", "gCash", "gPower"};
constexpr int kKeyCount = 3;

// The child: before each write it reports "B key value", after it "E".
[[noreturn]] void writeForever(int out, int firstValue) {
    for (int v = firstValue;; ++v) {
        const int k = v % kKeyCount;
        char line[64];
        int n = std::snprintf(line, sizeof(line), "B %d %d\n", k, v);
        if (::write(out, line, size_t(n)) != n) ::_exit(3);
        ConfigXml::setProp(kGroups[k], kKeys[k], std::to_string(v).c_str(), false);
        if (::write(out, "E\n", 2) != 2) ::_exit(3);
    }
}

TEST_F(SaveKillTest, KilledWritesNeverLeaveABrokenSave) {
    ASSERT_EQ(ConfigXml::getProp("gMoney", "money"), 200);
    std::map<int, int> committed = {{0, 200}, {1, 0}, {2, 18}};
    std::mt19937 rng(20261220);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    int nextValue = 1000;
    int roundsWithWrites = 0;

    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            writeForever(fds[1], nextValue);
        }
        ::close(fds[1]);
        ::usleep(useconds_t(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        std::string log;
        char buf[4096];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof(buf))) > 0;) log.append(buf, size_t(n));
        ::close(fds[0]);

        // Replay the log: completed writes are committed; at most one is open.
        std::istringstream in(log);
        std::string tag;
        int openKey = -1, openValue = 0;
        bool wrote = false;
        while (in >> tag) {
            if (tag == "B") {
                in >> openKey >> openValue;
                nextValue = openValue + 1;
            } else if (tag == "E" && openKey >= 0) {
                committed[openKey] = openValue;
                openKey = -1;
                wrote = true;
            }
        }

        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile(savePath().c_str()), tinyxml2::XML_SUCCESS) << "round " << round;
        ConfigXml::resetInstance();
        for (int k = 0; k < kKeyCount; ++k) {
            const int v = ConfigXml::getProp(kGroups[k], kKeys[k]);
            if (k == openKey && v == openValue) {
                committed[k] = v;  // the open write made it to the disk
                continue;
            }
            ASSERT_EQ(v, committed[k]) << "round " << round << " key " << kKeys[k];
        }
        roundsWithWrites += wrote;
        ASSERT_EQ(ConfigXml::getProp("gEnd", "end"), 1);
        ASSERT_EQ(ConfigXml::getProp("gLockLv", "lockLv"), 31);
    }
    // The writes really ran, and many rounds were killed after some of them.
    EXPECT_GT(roundsWithWrites, 50);
}

// Runs `run(ready)` in a child and kills it at a random moment, up to
// `maxDelayUs` after the child has called `ready` (or finished `run`).
template <class Run>
void runAndKill(std::mt19937& rng, int maxDelayUs, Run run) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        run([&] {
            if (fds[1] >= 0 && ::write(fds[1], "R", 1) != 1) ::_exit(3);
            ::close(fds[1]);
            fds[1] = -1;
        });
        if (fds[1] >= 0) ::close(fds[1]);
        for (;;) ::pause();
    }
    ::close(fds[1]);
    char c;
    (void)::read(fds[0], &c, 1);  // the child's ready, or its end
    ::close(fds[0]);
    ::usleep(useconds_t(std::uniform_int_distribution<int>(0, maxDelayUs)(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
}

int fileValue(const tinyxml2::XMLDocument& doc, const char* group, const char* key) {
    const tinyxml2::XMLElement* g = doc.RootElement()->FirstChildElement(group);
    const char* v = g ? g->Attribute(key) : nullptr;
    std::string text = v ? v : "";
    return std::atoi(ConfigXml::read(text).c_str());
}

TEST_F(SaveKillTest, AKilledFirstStartLeavesNoSaveOrTheWholeOne) {
    // The kills spread over a little more than the time a first start takes.
    const auto t0 = std::chrono::steady_clock::now();
    ConfigXml::getProp("gEnd", "end");
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    ConfigXml::resetInstance();
    const int spreadUs = int(took.count()) * 3 + 500;
    std::mt19937 rng(17);
    int complete = 0, absent = 0;
    for (int round = 0; round < 150; ++round) {
        std::filesystem::remove(savePath());
        std::filesystem::remove(ConfigXml::backupPath());
        // The child is killed from its start on, so some kills fall before the write.
        runAndKill(rng, spreadUs, [](auto ready) {
            ready();
            ConfigXml::getProp("gEnd", "end");
        });
        if (!std::filesystem::exists(savePath())) {
            ++absent;
            continue;
        }
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile(savePath().c_str()), tinyxml2::XML_SUCCESS) << "round " << round;
        ASSERT_EQ(fileValue(doc, "gEnd", "end"), 1) << "round " << round;
        ASSERT_EQ(fileValue(doc, "gMoney", "money"), 200) << "round " << round;
        ASSERT_EQ(fileValue(doc, "gLockLv", "lockLv"), 31) << "round " << round;
        ++complete;
    }
    // Both outcomes happened: the kills fell before and after the write.
    EXPECT_GT(complete, 0);
    EXPECT_GT(absent, 0);
}

TEST_F(SaveKillTest, AKilledBatchLeavesAllOrNoneOfItsValues) {
    ASSERT_EQ(ConfigXml::getProp("gMoney", "money"), 200);
    std::mt19937 rng(23);
    int lastSeen = 0, changes = 0;
    for (int round = 0; round < 100; ++round) {
        // Killed at any moment after the first batch reached the file.
        runAndKill(rng, 20000, [round](auto ready) {
            for (int v = round * 100000 + 1;; ++v) {
                {
                    ConfigXml::Batch batch;
                    for (int n = 100; n <= 238; ++n)
                        ConfigXml::setProp("gIngredients", ("ingredients_" + std::to_string(n)).c_str(),
                                           std::to_string(v).c_str(), false);
                }
                ready();
            }
        });
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile(savePath().c_str()), tinyxml2::XML_SUCCESS) << "round " << round;
        const int first = fileValue(doc, "gIngredients", "ingredients_100");
        for (int n = 101; n <= 238; ++n)
            ASSERT_EQ(fileValue(doc, "gIngredients", ("ingredients_" + std::to_string(n)).c_str()), first)
                << "round " << round << " key " << n;
        changes += first != lastSeen;
        lastSeen = first;
    }
    // Every round wrote at least one batch of its own.
    EXPECT_EQ(changes, 100);
}

}  // namespace
