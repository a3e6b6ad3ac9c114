// The generated sounds as the game decodes and plays them: through SDL_mixer at
// the device format SdlAudioBackend opens. Every sound starts on its first
// samples (no encoder delay or leading silence before a tap's click), the loops
// are whole cycles whose end joins their start without a gap or a click, the
// music loops sample-exactly through the mixer, and no two effects sound alike.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/desktop/SdlAudioBackend.h"

using engine::SdlAudioBackend;

namespace kelbotest {
namespace {

namespace fs = std::filesystem;

const fs::path kSoundDir = fs::path(KELBO_RESOURCE_DIR) / "sound";
constexpr int kRate = 44100;  // the rate SdlAudioBackend opens the device at
constexpr const char* kMusic = "backgroundMusic";

// The sounds the game loads, from the audio manifest ("file sound/NAME.mp3").
std::vector<std::string> manifestSounds() {
    std::ifstream in(fs::path(KELBO_SOURCE_DIR) / "assets" / "manifest" / "audio_fonts.txt");
    std::vector<std::string> names;
    std::string line;
    const std::string prefix = "file sound/", suffix = ".mp3";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) != 0 || line.size() <= prefix.size() + suffix.size()) continue;
        names.push_back(line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()));
    }
    return names;
}

fs::path soundPath(const std::string& name) {
    return kSoundDir / (name + ".mp3");
}

// Decoded samples: 16-bit stereo frames at the device rate.
struct Pcm {
    std::vector<int16_t> samples;  // interleaved left, right
    size_t frames() const { return samples.size() / 2; }
    int16_t at(size_t frame, int channel) const { return samples[frame * 2 + size_t(channel)]; }
    double mono(size_t frame) const { return (at(frame, 0) + at(frame, 1)) / 65536.0; }
};

// Decodes with the mixer's loader, the one SdlAudioBackend uses for effects.
Pcm decode(const fs::path& path) {
    Pcm pcm;
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (!chunk) return pcm;
    const int16_t* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    pcm.samples.assign(s, s + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return pcm;
}

int peakOf(const Pcm& pcm) {
    int peak = 0;
    for (int16_t v : pcm.samples) peak = std::max(peak, std::abs(int(v)));
    return peak;
}

// Milliseconds before the sound first reaches 1/100 of its peak (-40 dB).
double leadMs(const Pcm& pcm) {
    const int threshold = std::max(1, peakOf(pcm) / 100);
    size_t i = 0;
    while (i < pcm.samples.size() && std::abs(int(pcm.samples[i])) < threshold) ++i;
    return 1000.0 * double(i / 2) / kRate;
}

// Largest sample-to-sample step of either channel from frame a to frame b (wrapping).
int stepAt(const Pcm& pcm, size_t a, size_t b) {
    return std::max(std::abs(pcm.at(a, 0) - pcm.at(b, 0)), std::abs(pcm.at(a, 1) - pcm.at(b, 1)));
}

double rmsDb(const Pcm& pcm, size_t from, size_t count) {
    double sum = 0;
    for (size_t k = 0; k < count; ++k) {
        double v = pcm.mono((from + k) % pcm.frames());
        sum += v * v;
    }
    return 10 * std::log10(sum / double(count) + 1e-12);
}

class GeneratedSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio_ = std::make_unique<SdlAudioBackend>();
        ASSERT_TRUE(audio_->isOpen()) << SDL_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, kRate);
        ASSERT_EQ(channels, 2);
        ASSERT_EQ(format, AUDIO_S16SYS);
        names_ = manifestSounds();
        ASSERT_GE(names_.size(), 20u) << "the audio manifest lists the game's sounds";
    }
    std::unique_ptr<SdlAudioBackend> audio_;
    std::vector<std::string> names_;
};

TEST_F(GeneratedSoundTest, EverySoundStartsOnItsFirstSamples) {
    for (const std::string& name : names_) {
        SCOPED_TRACE(name);
        Pcm pcm = decode(soundPath(name));
        ASSERT_GT(pcm.frames(), 0u) << Mix_GetError();
        EXPECT_GT(peakOf(pcm), 8000) << "the sound is audible";
        // A tap's click must sound with the tap: no encoder delay, no silence first.
        EXPECT_LE(leadMs(pcm), 3.0);
    }
}

struct LoopCase {
    const char* name;
    double seconds;  // the cycle: 40 bars at 100 beats a minute; two chops; the sizzle
    bool steady;     // sounds all through, so a quiet stretch at the seam is a gap
};

const LoopCase kLoops[] = {
    {kMusic, 96.0, true},
    {"sound_wd", 0.5, false},
    {"zdx_hgz", 1.2, true},
};

TEST_F(GeneratedSoundTest, LoopsAreWholeCyclesJoiningWithoutGapOrClick) {
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(c.name);
        Pcm pcm = decode(soundPath(c.name));
        const size_t n = pcm.frames();
        // Exactly one cycle: encoder padding at the end would be a gap at every turn.
        ASSERT_EQ(n, size_t(std::lround(c.seconds * kRate)));

        // The step from the last sample to the first is no sharper than the sound's
        // own steps around it: a click would stand out far above them.
        const size_t around = kRate / 50;  // 20 ms
        int local = 0;
        for (size_t k = 1; k < around; ++k) {
            local = std::max(local, stepAt(pcm, n - k - 1, n - k));
            local = std::max(local, stepAt(pcm, k - 1, k));
        }
        EXPECT_LE(stepAt(pcm, n - 1, 0), 2 * local + 2) << "a click where the loop turns";

        if (!c.steady) continue;
        // No dip where the loop turns: the last and the first 5 ms are each within
        // 6 dB of the 50 ms beside them. A fade of 10 ms at the seam dips 8 to 9 dB,
        // a gap far more.
        const size_t edge = kRate / 200, side = kRate / 20;
        EXPECT_GE(rmsDb(pcm, n - edge, edge) - rmsDb(pcm, n - edge - side, side), -6.0) << "the end fades";
        EXPECT_GE(rmsDb(pcm, 0, edge) - rmsDb(pcm, edge, side), -6.0) << "the start fades in";
    }
}

// Plays the music looped through SdlAudioBackend into SDL's file ("disk") audio
// driver, which renders as fast as it can when its delay is 0, and reads what
// the mixer sent to the device.
class MixerCapture {
public:
    explicit MixerCapture(const std::string& file) : file_(file) {
        for (const char* var : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) {
            const char* v = std::getenv(var);
            saved_[var] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    ~MixerCapture() {
        for (const auto& [var, value] : saved_) {
            if (value)
                setenv(var.c_str(), value->c_str(), 1);
            else
                unsetenv(var.c_str());
        }
        std::error_code ec;
        fs::remove(file_, ec);
    }
    // Plays path as looped music until frames frames reached the device.
    Pcm playMusic(const std::string& path, size_t frames) {
        Pcm out;
        SdlAudioBackend audio;
        if (!audio.isOpen()) return out;
        audio.playMusic(path, true);
        const uintmax_t bytes = frames * 4;
        const Uint32 deadline = SDL_GetTicks() + 120000;
        std::error_code ec;
        while (fs::file_size(file_, ec) < bytes || ec) {
            if (SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) return out;
            SDL_Delay(2);
        }
        audio.stopMusic();
        std::ifstream in(file_, std::ios::binary);
        out.samples.resize(frames * 2);
        in.read(reinterpret_cast<char*>(out.samples.data()), std::streamsize(bytes));
        return out;
    }

private:
    std::string file_;
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(GeneratedSoundTest, MusicLoopsSampleExactlyThroughTheMixer) {
    Pcm file = decode(soundPath(kMusic));
    const size_t n = file.frames();
    ASSERT_GE(n, size_t(90 * kRate)) << "a loop of a minute and a half or more";
    audio_.reset();  // one device at a time

    // The device runs (silent) from the moment it opens, so the music starts a few
    // buffers in; a second more reaches well into its second turn.
    const size_t slack = kRate, extra = kRate;
    Pcm played = MixerCapture(fs::temp_directory_path() / ("kelbo-music-" + std::to_string(getpid()) + ".raw"))
                     .playMusic(soundPath(kMusic).string(), slack + n + extra);
    ASSERT_EQ(played.frames(), slack + n + extra) << "the mixer did not render the music: " << SDL_GetError();
    auto sameFrame = [&](size_t f, size_t src) {
        return std::abs(played.at(f, 0) - file.at(src, 0)) <= 2 && std::abs(played.at(f, 1) - file.at(src, 1)) <= 2;
    };
    size_t start = 0;
    while (start < slack && !(sameFrame(start, 0) && sameFrame(start + 1, 1) && sameFrame(start + 2, 2))) ++start;
    ASSERT_LT(start, slack) << "the music's first samples never reached the device";
    for (size_t f = 0; f < start; ++f) ASSERT_EQ(played.at(f, 0) | played.at(f, 1), 0) << "frame " << f;

    // From there the device gets the whole loop, then its first sample again right
    // after the last: no silence, fade or skip at either end.
    size_t firstDiff = SIZE_MAX, turnDiff = SIZE_MAX;
    for (size_t f = 0; f < n + extra && (firstDiff == SIZE_MAX || turnDiff == SIZE_MAX); ++f) {
        bool same = sameFrame(start + f, f % n);
        if (!same && f < n && firstDiff == SIZE_MAX) firstDiff = f;
        if (!same && f >= n && turnDiff == SIZE_MAX) turnDiff = f - n;
    }
    EXPECT_EQ(firstDiff, SIZE_MAX) << "the first turn differs from the file at frame " << firstDiff;
    EXPECT_EQ(turnDiff, SIZE_MAX) << "the second turn differs from the file at frame " << turnDiff;
}

// ---------------------------------------------------------------- telling effects apart

void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> u = 1;
            for (size_t k = 0; k < len / 2; ++k, u *= w) {
                std::complex<double> x = a[i + k], y = a[i + k + len / 2] * u;
                a[i + k] = x + y;
                a[i + k + len / 2] = x - y;
            }
        }
    }
}

// What an effect sounds like, coarsely: its average spectrum in 20 bands from 80 Hz
// to 16 kHz, and its loudness over its first second in 20 ms steps, both in dB
// below their maximum and floored at -60 dB.
struct Fingerprint {
    std::vector<double> spectrum, envelope;
};

std::vector<double> relativeDb(std::vector<double> energy) {
    double top = -1e9;
    for (double& e : energy) top = std::max(top, e = 10 * std::log10(e + 1e-12));
    for (double& e : energy) e = std::max(e - top, -60.0);
    return energy;
}

Fingerprint fingerprint(const Pcm& pcm) {
    constexpr size_t kFrame = 1024, kHop = 512, kBands = 20;
    std::vector<double> x(std::max(pcm.frames(), kFrame), 0.0);
    for (size_t f = 0; f < pcm.frames(); ++f) x[f] = pcm.mono(f);
    std::vector<double> edges(kBands + 1);
    for (size_t b = 0; b <= kBands; ++b) edges[b] = 80 * std::pow(16000.0 / 80, double(b) / kBands);
    std::vector<double> bands(kBands, 0.0);
    std::vector<std::complex<double>> buf(kFrame);
    for (size_t at = 0; at + kFrame <= x.size(); at += kHop) {
        for (size_t k = 0; k < kFrame; ++k) buf[k] = x[at + k] * (0.5 - 0.5 * std::cos(2 * M_PI * double(k) / kFrame));
        fft(buf);
        for (size_t k = 1; k < kFrame / 2; ++k) {
            double hz = double(k) * kRate / kFrame;
            for (size_t b = 0; b < kBands; ++b)
                if (hz >= edges[b] && hz < edges[b + 1]) bands[b] += std::norm(buf[k]);
        }
    }
    std::vector<double> envelope(50, 0.0);
    const size_t step = kRate / 50;
    for (size_t i = 0; i < envelope.size(); ++i)
        for (size_t k = i * step; k < std::min(pcm.frames(), (i + 1) * step); ++k) envelope[i] += x[k] * x[k] / step;
    return {relativeDb(bands), relativeDb(envelope)};
}

double rmsDiff(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / double(a.size()));
}

double distance(const Fingerprint& a, const Fingerprint& b) {
    return rmsDiff(a.spectrum, b.spectrum) + 0.5 * rmsDiff(a.envelope, b.envelope);
}

TEST_F(GeneratedSoundTest, NoTwoEffectsSoundAlike) {
    // For scale: an effect against itself a semitone higher scores 3 to 5, against
    // itself played 15 % slower 8 to 13; distinct effects score above 10.
    constexpr double kMinDistance = 8.0;
    std::map<std::string, Fingerprint> prints;
    for (const std::string& name : names_)
        if (name != kMusic) prints[name] = fingerprint(decode(soundPath(name)));
    ASSERT_GE(prints.size(), 20u);
    for (auto a = prints.begin(); a != prints.end(); ++a)
        for (auto b = std::next(a); b != prints.end(); ++b)
            EXPECT_GE(distance(a->second, b->second), kMinDistance) << a->first << " sounds like " << b->first;
}

TEST_F(GeneratedSoundTest, FingerprintTellsASoundFromAnother) {
    // The distance itself: zero for the same sound at another volume, large for a
    // tone against noise.
    Pcm tone, quiet, hiss;
    uint32_t seed = 1;
    for (int f = 0; f < kRate / 2; ++f) {
        int16_t t = int16_t(12000 * std::sin(2 * M_PI * 880 * f / kRate) * std::exp(-f / 4000.0));
        seed = seed * 1664525u + 1013904223u;
        int16_t h = int16_t(int32_t(seed >> 16) - 32768) / 3;
        for (int c = 0; c < 2; ++c) {
            tone.samples.push_back(t);
            quiet.samples.push_back(int16_t(t / 2));
            hiss.samples.push_back(h);
        }
    }
    EXPECT_NEAR(distance(fingerprint(tone), fingerprint(quiet)), 0.0, 0.5);
    EXPECT_GT(distance(fingerprint(tone), fingerprint(hiss)), 20.0);
}

}  // namespace
}  // namespace kelbotest
