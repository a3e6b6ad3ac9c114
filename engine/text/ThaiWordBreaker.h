#pragma once
// Finds the word boundaries inside a run of Thai, which is written without
// spaces between words. The line breaker asks it where a Thai run may be
// broken; it breaks nowhere else inside the run (except when a single word
// is wider than a whole line).
//
// createDefault() gives libthai's dictionary breaker when the build has
// libthai (KELBO_HAS_LIBTHAI) and its dictionary loads, otherwise the
// cluster breaker below. A platform with a segmenter of its own (a browser)
// can install that one with LineBreaker::setThaiWordBreaker.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ThaiWordBreaker {
public:
    virtual ~ThaiWordBreaker() = default;
    // Offsets in (0, run.size()) before which a word starts, ascending.
    // `run` is a piece of text without spaces that holds Thai; other
    // characters in it (digits, brackets, Latin) are words of their own
    // for the breaker to place.
    virtual std::vector<size_t> wordBoundaries(const std::u32string& run) = 0;
    // "libthai" or "clusters": which rules are in use.
    virtual const char* name() const = 0;

    static std::unique_ptr<ThaiWordBreaker> createDefault();
    // libthai's breaker; null when the build has no libthai or its dictionary is missing.
    static std::unique_ptr<ThaiWordBreaker> createLibThai();
};

// The fallback without a dictionary: a boundary before every Thai character
// cluster (a consonant with its vowel and tone marks; a leading vowel stays
// with the consonant after it, a following vowel with the one before) and
// where Thai meets another script. It keeps clusters whole but cannot tell
// words apart.
class ClusterThaiWordBreaker : public ThaiWordBreaker {
public:
    std::vector<size_t> wordBoundaries(const std::u32string& run) override;
    const char* name() const override { return "clusters"; }
};

}  // namespace engine
