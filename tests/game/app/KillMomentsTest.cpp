// The game is killed (SIGKILL) at random moments while the result counts the
// shift's coins into the balance and grants its awards, and while the daily
// sign-in pays its claim. After every kill the save parses, every value is
// either the old or the new one, nothing that was credited is lost, and no
// award or claim is recorded as given without its currency.
//
// The game runs in a forked child on the real classes; the child reports on
// a pipe when the moment of interest has passed in memory (after the frame
// that did it, so its writes have returned), and the parent kills it after a
// random delay around that moment.

#include <signal.h>
#include <sys/wait.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "map/SignInLayer.h"
#include "shift/ClosingLayer.h"
#include "tests/game/map/MapFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

struct KillFigures {
    int tries = 0;
    int failures = 0;
    int afterTheMoment = 0;  // kills that came after the child reported the moment
    int mixed = 0;           // kills that left some values old and some new
};

class KillMomentsTest : public kelbotest::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        ConfigXml::getProp("gEnd", "end");  // the first-run save
    }

    std::string savePath() const { return dir_ + "/A_Kelbo_config.xml"; }
    std::string readSave() const {
        std::ifstream in(savePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeSave(const std::string& bytes) const {
        std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << bytes;
        ConfigXml::resetInstance();
    }
    static int saved(const char* group, const char* key) { return ConfigXml::getProp(group, key); }

    // Forks a child that runs `play` (which steps frames and writes 'M' to
    // the pipe once the moment has passed) and kills it after `delay`.
    // Returns whether the child reported the moment before it died.
    bool runAndKill(const std::function<void(int)>& play, Clock::duration delay) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            play(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        ::usleep(useconds_t(std::chrono::duration_cast<std::chrono::microseconds>(delay).count()));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        char buf[64];
        bool moment = false;
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
            for (ssize_t i = 0; i < n; ++i) moment = moment || buf[i] == 'M';
        ::close(fds[0]);
        return moment;
    }

    // How long the child takes to reach the moment from the save `pristine`:
    // the middle of three runs.
    Clock::duration timeToMoment(const std::function<void(int)>& play, const std::string& pristine) {
        std::vector<Clock::duration> runs;
        for (int i = 0; i < 3; ++i) {
            writeSave(pristine);
            runs.push_back(timeOfOneRun(play));
        }
        std::sort(runs.begin(), runs.end());
        return runs[1];
    }
    Clock::duration timeOfOneRun(const std::function<void(int)>& play) {
        int fds[2];
        if (::pipe(fds) != 0) return std::chrono::milliseconds(50);
        const auto start = Clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            play(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != 'M') {
        }
        const auto took = Clock::now() - start;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(fds[0]);
        return took;
    }

    // Steps frames until `done`, reports the moment, runs a little longer
    // and waits to be killed.
    void playUntil(int out, const std::function<bool()>& done) {
        bool reported = false;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            step();
            if (!reported && done()) {
                reported = ::write(out, "M", 1) == 1;
                for (int more = 0; more < 30; ++more) step();
            }
        }
        ::pause();
    }

    // Kill delays: spread from the fork to past the moment and clustered
    // around it, scaled by how long the moment takes now: six kills in a row
    // on one side of it move the delays toward the other (a loaded machine
    // runs the child slower than the measurement).
    class Delays {
    public:
        Delays(Clock::duration moment, unsigned seed) : moment_(moment), rng_(seed) {}
        Clock::duration next(int round) {
            std::uniform_real_distribution<double> spread(0, 1.3), near(0.85, 1.15);
            const double f = round % 2 ? near(rng_) : spread(rng_);
            return std::chrono::duration_cast<Clock::duration>(moment_ * (f * scale_));
        }
        void saw(bool afterTheMoment) {
            int& streak = afterTheMoment ? after_ : before_;
            (afterTheMoment ? before_ : after_) = 0;
            if (++streak < 6) return;
            streak = 0;
            scale_ *= afterTheMoment ? 1 / 1.5 : 1.5;
        }

    private:
        Clock::duration moment_;
        std::mt19937 rng_;
        double scale_ = 1;
        int before_ = 0, after_ = 0;
    };

    static void report(const char* moment, const KillFigures& f, Clock::duration toMoment) {
        std::printf(
            "[ kills    ] %s: %d tries, %d failures, %d after the moment (%.1f ms in), %d left old and new values\n",
            moment, f.tries, f.failures, f.afterTheMoment, std::chrono::duration<double, std::milli>(toMoment).count(),
            f.mixed);
    }

#if defined(__SANITIZE_ADDRESS__)
    static constexpr int kRounds = 16;
#else
    static constexpr int kRounds = 60;
#endif
};

// An old value or a new one, for each key the moment writes.
struct Written {
    const char* group;
    const char* key;
    int before, after;
};

TEST_F(KillMomentsTest, KilledDuringTheResultsCountUpAndCreditingNothingCreditedIsLost) {
    GameData* g = GameData::getInstance();
    g->maxLevel = 2;  // level 1 replayed: its result records and awards
    g->money = 1000;
    g->cash = 5;
    g->power = 10;
    g->saveReady = true;
    g->saveData(GAME_DATA_ALL);
    const std::string pristine = readSave();
    const Written keys[] = {
        {"gMoney", "money", 1000, 1400},       {"gCash", "cash", 5, 6},        {"gPower", "power", 10, 12},
        {"gLevelStar", "levelStar_1_1", 0, 3}, {"gLevel", "smallLevel", 0, 1}, {"gAwardCash", "award_1_1", 0, 1},
        {"gAwardPower", "award_1_1", 0, 2},
    };
    auto play = [this, g](int out) {
        g->currentLevel = 1;
        g->levelStage = 1;
        g->gameScore(1, 1);
        g->shiftCoins = 400;
        auto result = ClosingLayer::create();
        scene()->addChild(result, ClosingLayer::kZOrder);
        result->initSkin(3, 20, 10, 0);
        playUntil(out, [g] { return g->money == 1400; });
    };

    const Clock::duration moment = timeToMoment(play, pristine);
    KillFigures f;
    Delays delays(moment, 20261220);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        writeSave(pristine);
        const bool credited = runAndKill(play, delays.next(round));
        delays.saw(credited);
        ++f.tries;
        f.afterTheMoment += credited;
        tinyxml2::XMLDocument doc;
        bool ok = doc.LoadFile(savePath().c_str()) == tinyxml2::XML_SUCCESS;
        EXPECT_TRUE(ok) << "the save does not parse";
        ConfigXml::resetInstance();
        int changed = 0;
        for (const Written& w : keys) {
            const int v = saved(w.group, w.key);
            const bool oldOrNew = v == w.before || v == w.after;
            EXPECT_TRUE(oldOrNew) << w.key << " = " << v;
            ok = ok && oldOrNew;
            changed += v == w.after;
        }
        f.mixed += changed != 0 && changed != int(std::size(keys));
        // Coins the child had credited are on the disk.
        if (credited) {
            EXPECT_EQ(saved("gMoney", "money"), 1400);
            ok = ok && saved("gMoney", "money") == 1400;
        }
        // No award is recorded as given without its currency.
        if (saved("gAwardCash", "award_1_1") == 1) {
            EXPECT_EQ(saved("gCash", "cash"), 6);
            ok = ok && saved("gCash", "cash") == 6;
        }
        if (saved("gAwardPower", "award_1_1") == 2) {
            EXPECT_EQ(saved("gPower", "power"), 12);
            ok = ok && saved("gPower", "power") == 12;
        }
        f.failures += !ok;
    }
    report("result count-up and crediting", f, moment);
    // The kills really fell on both sides of the moment.
    EXPECT_GT(f.afterTheMoment, 0);
    EXPECT_LT(f.afterTheMoment, f.tries);
}

TEST_F(KillMomentsTest, KilledDuringASignInClaimNoClaimIsRecordedUnpaid) {
    GameData* g = GameData::getInstance();
    g->cash = 30;
    g->saveReady = true;
    g->saveData(GAME_DATA_CASH);
    const int yesterday = saved("gDate", "date");  // the first-run value makes a claim due
    const std::string pristine = readSave();
    auto play = [this, g](int out) {
        SignInLayer::siginRedPoint();
        auto signIn = SignInLayer::create();
        scene()->addChild(signIn, 30, 70008);
        playUntil(out, [] { return !SignInLayer::canSignIn; });
    };
    const Clock::duration moment = timeToMoment(play, pristine);
    writeSave(pristine);
    SignInLayer::siginRedPoint();
    const int today = SignInLayer::nowDate;
    SignInLayer::resetStatics();
    ASSERT_LT(yesterday, today);

    KillFigures f;
    int paidButNotRecorded = 0;
    Delays delays(moment, 20261221);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        writeSave(pristine);
        SignInLayer::resetStatics();
        const bool claimed = runAndKill(play, delays.next(round));
        delays.saw(claimed);
        ++f.tries;
        f.afterTheMoment += claimed;
        tinyxml2::XMLDocument doc;
        bool ok = doc.LoadFile(savePath().c_str()) == tinyxml2::XML_SUCCESS;
        EXPECT_TRUE(ok) << "the save does not parse";
        ConfigXml::resetInstance();
        const int cash = saved("gCash", "cash"), date = saved("gDate", "date"), count = saved("gDate", "dayCount");
        const bool oldOrNew =
            (cash == 30 || cash == 32) && (date == yesterday || date == today) && (count == 0 || count == 1);
        EXPECT_TRUE(oldOrNew) << cash << " " << date << " " << count;
        ok = ok && oldOrNew;
        // A claim that is recorded was paid; a claim the child finished is on the disk.
        if (date == today || count == 1) {
            EXPECT_EQ(cash, 32);
            ok = ok && cash == 32;
        }
        if (claimed) {
            EXPECT_EQ(cash, 32);
            EXPECT_EQ(date, today);
            EXPECT_EQ(count, 1);
            ok = ok && cash == 32 && date == today && count == 1;
        }
        const bool allOld = cash == 30 && date == yesterday && count == 0;
        const bool allNew = cash == 32 && date == today && count == 1;
        f.mixed += !allOld && !allNew;
        paidButNotRecorded += cash == 32 && date == yesterday;
        f.failures += !ok;
    }
    report("sign-in claim", f, moment);
    // Paid but the claim not yet recorded would make the claim due again at
    // the next start: the award and its record are written together.
    EXPECT_EQ(paidButNotRecorded, 0);
    EXPECT_EQ(f.mixed, 0);
    EXPECT_GT(f.afterTheMoment, 0);
    EXPECT_LT(f.afterTheMoment, f.tries);
}

}  // namespace
