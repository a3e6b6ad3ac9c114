#pragma once
// A fixture for tests of the save store and the state record: a fresh
// temporary writable directory, the resources as search path, a virtual
// clock, and every game singleton back at its first use.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "core/ReadJson.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"

namespace kelbotest {

// 2026-12-20 12:00 UTC.
constexpr int64_t kTestEpoch = 1797768000;

inline void resetGameSingletons() {
    ConfigXml::resetInstance();
    GameData::resetInstance();
    ReadJson::resetInstance();
    PlatfromBridge::resetInstance();
}

class SaveDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/kelbo_save_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        engine::FileUtils::reset();
        engine::AudioEngine::reset();
        engine::FileUtils::getInstance()->setWritablePath(dir_);
        // The texts are content data; the generated resources may not carry them.
        engine::FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR, KELBO_SOURCE_DIR "/content"});
        engine::Clock::useVirtual(kTestEpoch);
        resetGameSingletons();
    }
    void TearDown() override {
        resetGameSingletons();
        engine::FileUtils::reset();
        engine::AudioEngine::reset();
        std::filesystem::remove_all(dir_);
    }

    std::string savePath() const { return dir_ + "/A_Kelbo_config.xml"; }
    std::string saveText() const {
        std::ifstream in(savePath(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void writeSave(const std::string& text) const {
        std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
        out << text;
    }

    std::string dir_;
};

}  // namespace kelbotest
