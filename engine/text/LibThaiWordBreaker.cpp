// libthai's dictionary word breaker behind ThaiWordBreaker; built only when
// the build found libthai (KELBO_HAS_LIBTHAI).

#ifdef KELBO_HAS_LIBTHAI

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include "engine/text/ThaiWordBreaker.h"

namespace engine {
namespace {

class LibThaiWordBreaker : public ThaiWordBreaker {
public:
    explicit LibThaiWordBreaker(ThBrk* brk) : brk_(brk) {}
    ~LibThaiWordBreaker() override { th_brk_delete(brk_); }
    LibThaiWordBreaker(const LibThaiWordBreaker&) = delete;
    LibThaiWordBreaker& operator=(const LibThaiWordBreaker&) = delete;

    std::vector<size_t> wordBoundaries(const std::u32string& run) override {
        std::vector<size_t> out;
        if (run.size() < 2) return out;
        std::vector<thwchar_t> wide(run.begin(), run.end());
        wide.push_back(0);
        // There are fewer boundaries than characters.
        std::vector<int> pos(run.size());
        int n = th_brk_wc_find_breaks(brk_, wide.data(), pos.data(), pos.size());
        for (int k = 0; k < n; ++k)
            if (pos[size_t(k)] > 0 && size_t(pos[size_t(k)]) < run.size()) out.push_back(size_t(pos[size_t(k)]));
        return out;
    }
    const char* name() const override { return "libthai"; }

private:
    ThBrk* brk_;
};

}  // namespace

std::unique_ptr<ThaiWordBreaker> ThaiWordBreaker::createLibThai() {
    // The dictionary that libthai-data installs.
    ThBrk* brk = th_brk_new(nullptr);
    if (!brk) return nullptr;
    return std::make_unique<LibThaiWordBreaker>(brk);
}

}  // namespace engine

#endif
