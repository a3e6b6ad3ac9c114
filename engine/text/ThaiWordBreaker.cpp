/*
 * Chooses a Thai word breaker at run time, with a dictionary-free fallback built on LineBreaker's
 * character tests.
 */
#include "engine/text/ThaiWordBreaker.h"

#include "engine/text/LineBreaker.h"

namespace engine {

std::vector<size_t> ClusterThaiWordBreaker::wordBoundaries(const std::u32string& run) {
    std::vector<size_t> out;
    for (size_t i = 1; i < run.size(); ++i) {
        bool thaiBefore = LineBreaker::isThai(run[i - 1]), thaiAfter = LineBreaker::isThai(run[i]);
        // Two neighbours that are both non-Thai get no boundary, so Latin words and numbers inside
        // the run stay whole.
        if ((thaiBefore || thaiAfter) && LineBreaker::isClusterBoundary(run, i)) out.push_back(i);
    }
    return out;
}

std::unique_ptr<ThaiWordBreaker> ThaiWordBreaker::createDefault() {
    if (auto libthai = createLibThai()) return libthai;
    return std::make_unique<ClusterThaiWordBreaker>();
}

#ifndef KELBO_HAS_LIBTHAI
std::unique_ptr<ThaiWordBreaker> ThaiWordBreaker::createLibThai() {
    return nullptr;
}
#endif

}  // namespace engine
