#pragma once
// Access to packaged resources (searched in the search paths, in order) and
// to the writable directory. Every resource that was asked for and not found
// is recorded once in the missing-resources list shown by the automation dump.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    static void reset();

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void setWritablePath(const std::string& path);
    // Always ends with '/'. Unless set: $XDG_DATA_HOME/kelbo/ when that is an
    // absolute path, else ~/.local/share/kelbo/.
    std::string getWritablePath() const;

    // Absolute paths are used as they are; others are looked up in the
    // search paths. Empty when not found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isAbsolutePath(const std::string& p) const { return !p.empty() && p[0] == '/'; }
    // Whole-file reads; empty when the file is missing.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;

    // The list of resources that were needed and not found (or unreadable).
    void recordMissing(const std::string& what);
    const std::vector<std::string>& getMissingResources() const { return missing_; }
    void clearMissingResources() { missing_.clear(); }

    // Resources still on their way into the search paths (a browser page
    // downloads them while the first screens run); 0 when all are there.
    // A screen that is about to load everything waits while this is not 0.
    void setResourcesArriving(int count) { arriving_ = count > 0 ? count : 0; }
    int getResourcesArriving() const { return arriving_; }

private:
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::vector<std::string> missing_;
    int arriving_ = 0;
};

}  // namespace engine
