// The save store on whatever bytes the save file holds: loading it, reading
// values, and a write followed by a read. Never a crash; a file that does not
// load (and has no backup) reads 0 everywhere and is never changed by a write.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <tinyxml2.h>

#include "core/ConfigXml.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// A scratch writable directory, in memory where possible (every write
// syncs), removed when the process ends.
struct ScratchDir {
    std::string path;
    ScratchDir() {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::string templ = std::string(base) + "/kelbo_fuzz_save_XXXXXX";
            if (mkdtemp(templ.data())) {
                path = templ;
                return;
            }
        }
        std::abort();
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& scratchDir() {
    static const ScratchDir dir;
    return dir.path;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

const char* const kProbes[][2] = {
    {"gMoney", "money"},         {"gPower", "power"},      {"gEnd", "end"},  {"gLevel", "level"},
    {"gPowerTime", "powerTime"}, {"gOther_1", "language"}, {"nope", "nope"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Clock::useVirtual(1797768000);
    engine::FileUtils::getInstance()->setWritablePath(scratchDir());
    ConfigXml::resetInstance();
    const std::string path = ConfigXml::configPath();
    // No backup from an earlier input: a file that does not load must read 0.
    std::filesystem::remove(ConfigXml::backupPath());
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(input.data(), std::streamsize(input.size()));
    }

    tinyxml2::XMLDocument reference;
    const bool loads = !input.empty() && reference.Parse(input.data(), input.size()) == tinyxml2::XML_SUCCESS &&
                       reference.RootElement() != nullptr;

    for (const auto& probe : kProbes) {
        const int v = ConfigXml::getProp(probe[0], probe[1]);
        if (!loads) check(v == 0);
    }
    // Every attribute of the file can be read.
    if (loads) {
        for (const tinyxml2::XMLElement* g = reference.RootElement()->FirstChildElement(); g;
             g = g->NextSiblingElement())
            for (const tinyxml2::XMLAttribute* a = g->FirstAttribute(); a; a = a->Next())
                (void)ConfigXml::getProp(g->Name(), a->Name());
    }

    ConfigXml::setProp("gMoney", "money", "123", false);
    const int after = ConfigXml::getProp("gMoney", "money");
    const std::string written = readAll(path);
    // The file after the write always loads, unless it was left untouched.
    tinyxml2::XMLDocument again;
    const bool loadsAfter = again.Parse(written.data(), written.size()) == tinyxml2::XML_SUCCESS && again.RootElement();
    check(loadsAfter || written == input);
    if (!loads) {
        check(written == input);
        check(after == 0);
    } else if (written != input) {
        int groups = 0;
        for (const tinyxml2::XMLElement* g = again.RootElement()->FirstChildElement("gMoney"); g;
             g = g->NextSiblingElement("gMoney"))
            ++groups;
        if (groups == 1) check(after == 123);
    }
    ConfigXml::resetInstance();
    return 0;
}
