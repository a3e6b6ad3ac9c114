/*
 * Finds resource files by name along an ordered list of directories, reads them whole, and works
 * out where the program may write. Names are resolved in fullPathForFilename, which the existence
 * test and both readers go through. Search paths are made absolute and given a trailing slash on
 * entry, so a lookup is plain concatenation.
 */
#include "engine/core/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace engine {
namespace {
std::unique_ptr<FileUtils>& instance() {
    // The function returns the pointer by reference, so reset can destroy the object and the next
    // getInstance builds a new one. Pointers obtained before a reset must not be used after it.
    static std::unique_ptr<FileUtils> p;
    return p;
}
bool regularFile(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
std::string withSlash(std::string p) {
    // An empty path stays empty; adding a slash would turn it into the root directory.
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}
// A search path as an absolute directory: a resolved name is then absolute
// too, and resolving it again (callers pass resolved names on to the
// readers) finds the same file instead of looking below the search path.
std::string searchDirectory(const std::string& p) {
    if (p.empty() || p.front() == '/') return withSlash(p);
    char cwd[4096];
    // With the working directory /opt/game, "res" becomes "/opt/game/res/". If the directory
    // cannot be read, the path stays relative.
    if (!::getcwd(cwd, sizeof cwd)) return withSlash(p);
    return withSlash(std::string(cwd) + "/" + p);
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!instance()) instance() = std::make_unique<FileUtils>();
    return instance().get();
}

void FileUtils::reset() { instance().reset(); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (auto& p : paths) searchPaths_.push_back(searchDirectory(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = searchDirectory(path);
    // A path that is already listed keeps its place, even when front is true. The comparison works
    // on the normalized form, so "/a" and "/a/" count as the same.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), p) != searchPaths_.end()) return;
    if (front)
        searchPaths_.insert(searchPaths_.begin(), p);
    else
        searchPaths_.push_back(p);
}

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withSlash(path); }

std::string FileUtils::getWritablePath() const {
    if (!writablePath_.empty()) return writablePath_;
    // The XDG data folder; a relative XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        std::string base = xdg;
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        // The root is handled apart because the loop above leaves its single slash, and appending
        // to it would double the slash.
        return withSlash(base == "/" ? "/kelbo" : base + "/kelbo");
    }
    const char* home = std::getenv("HOME");
    return withSlash(std::string(home ? home : ".") + "/.local/share/kelbo");
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolutePath(name)) return regularFile(name) ? name : std::string();
    // The first hit wins, so a file in an earlier directory hides one of the same name further
    // back. Directories and other non-regular files do not count as hits.
    for (auto& sp : searchPaths_) {
        std::string p = sp + name;
        if (regularFile(p)) return p;
    }
    if (searchPaths_.empty() && regularFile(name)) return name;
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

// An empty result can mean a missing file or an empty one; isFileExist tells them apart. Nothing
// is recorded as missing here.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string p = fullPathForFilename(name);
    if (p.empty()) return {};
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string p = fullPathForFilename(name);
    if (p.empty()) return {};
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    // The path is used as given, without the search paths. Opening replaces an existing file but
    // does not create directories, so the folder must exist.
    std::ofstream f(fullPath, std::ios::binary | std::ios::trunc);
    f.write(data.data(), std::streamsize(data.size()));
    return bool(f);
}

void FileUtils::recordMissing(const std::string& what) {
    if (std::find(missing_.begin(), missing_.end(), what) == missing_.end()) missing_.push_back(what);
}

}  // namespace engine
