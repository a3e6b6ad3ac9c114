// Texture decode against plain zlib inflate of the same data: the largest
// atlases the game ships, decoded as the renderer asks for them, and the
// same payload inflated into a fresh buffer (allocated, not filled), which
// is as fast as a decode can be. The ratio is inflate time / decode time
// (1 means decoding costs nothing beyond the inflate).

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"

namespace {

const char* const kAtlases[] = {"pvr/baike.pvr.ccz", "pvr/game_ui.pvr.ccz", "pvr/level_bg_8.pvr.ccz"};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

uint32_t rd32le(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

static void BM_TextureDecodeVsInflate(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> files;
    for (const char* name : kAtlases) {
        std::vector<uint8_t> data =
            engine::FileUtils::getInstance()->getDataFromFile(std::string(KELBO_RESOURCE_DIR) + "/" + name);
        if (data.size() < 20 || std::memcmp(data.data(), "KLBT", 4) != 0) {
            state.SkipWithError("atlas missing: build the resources first");
            return;
        }
        files.push_back(std::move(data));
    }
    std::vector<double> decodes, inflates;
    size_t bytes = 0;
    for (auto _ : state) {
        double decode = 0, inflate = 0;
        for (const auto& f : files) {
            auto t0 = std::chrono::steady_clock::now();
            engine::Image img;
            bool ok = engine::imagecodec::decodeKLBT(f, img);
            auto t1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(img.rgba.data());
            if (!ok) state.SkipWithError("decode failed");
            const uLongf size = uLongf(rd32le(&f[8])) * rd32le(&f[12]) * 4;
            auto t2 = std::chrono::steady_clock::now();
            std::unique_ptr<uint8_t[]> out(new uint8_t[size]);
            uLongf len = size;
            uncompress(out.get(), &len, f.data() + 20, uLong(rd32le(&f[16])));
            auto t3 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(out.get());
            decode += std::chrono::duration<double>(t1 - t0).count();
            inflate += std::chrono::duration<double>(t3 - t2).count();
            bytes += size;
        }
        decodes.push_back(decode);
        inflates.push_back(inflate);
    }
    const double d = median(decodes), i = median(inflates);
    state.counters["decode_ms"] = d * 1e3;
    state.counters["inflate_ms"] = i * 1e3;
    state.counters["decode_vs_inflate_speed"] = d > 0 ? i / d : 0;
    state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BM_TextureDecodeVsInflate)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
