#pragma once
// Small things the acceptance tests share: a fresh folder for one test's
// save and files, and the text of an environment variable.

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelbotest {

// A new, empty folder "/tmp/PREFIX-XXXXXX". Throws when none can be made:
// a test must never fall back to writing into /tmp itself beside others.
inline std::string makeTempDir(const std::string& prefix) {
    const std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder like " + pattern);
    return name.data();
}

// The variable's text, or "" when it is not set.
inline std::string envText(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace kelbotest
