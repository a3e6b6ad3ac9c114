// A small deterministic stand-in for libFuzzer, so that every fuzz target
// also runs as an ordinary test without clang:
//
//   fuzz_NAME CORPUS [--iterations N] [--seed S] [--max-len BYTES]
//
// Runs LLVMFuzzerTestOneInput on every file of the CORPUS folder (sorted by
// name), then on N inputs made from them by random mutations: bit flips,
// byte changes, insertions, deletions, truncations, duplicated chunks,
// splices of two corpus files, and interesting numbers written as binary or
// as text. The random generator has a fixed seed, so a run is the same
// every time. CORPUS may also be a single file, to replay one input.
//
// A missing or empty corpus is an error (exit 2): a wrong path must not
// pass as a clean run. A crash aborts the process (the sanitizer build
// reports it); just before, the input is written to
// fuzz-crash-NAME.bin in the current folder for replaying.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

using Bytes = std::vector<uint8_t>;

// ---------------------------------------------------------------- crash artefact

// What the crash handler writes out: set before every run, read only there.
const uint8_t* gCurrentData = nullptr;
size_t gCurrentSize = 0;
char gArtifactPath[512] = "fuzz-crash.bin";
char gCurrentLabel[256] = "";

void writeArtifact() {
    static volatile sig_atomic_t written = 0;
    if (written) return;
    written = 1;
    int fd = open(gArtifactPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        size_t off = 0;
        while (off < gCurrentSize) {
            ssize_t n = write(fd, gCurrentData + off, gCurrentSize - off);
            if (n <= 0) break;
            off += size_t(n);
        }
        close(fd);
    }
    const char* msg = "\nfuzz driver: the input that failed was ";
    ssize_t ignored = write(2, msg, strlen(msg));
    ignored = write(2, gCurrentLabel, strlen(gCurrentLabel));
    msg = "; written to ";
    ignored = write(2, msg, strlen(msg));
    ignored = write(2, gArtifactPath, strlen(gArtifactPath));
    ignored = write(2, "\n", 1);
    (void)ignored;
}

void onFatalSignal(int sig) {
    writeArtifact();
    signal(sig, SIG_DFL);
    raise(sig);
}

void installCrashHandlers(const std::string& targetName) {
    std::snprintf(gArtifactPath, sizeof gArtifactPath, "fuzz-crash-%s.bin", targetName.c_str());
    // Under a sanitizer its own handlers report the fault and then call us;
    // replacing them would lose the report.
    if (__sanitizer_set_death_callback) {
        __sanitizer_set_death_callback(writeArtifact);
        return;
    }
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) signal(sig, onFatalSignal);
}

// Runs one input from an allocation of exactly its size, so that the
// sanitizer sees any read past its end.
void runOne(const Bytes& input, const char* labelFormat, unsigned long long n) {
    std::unique_ptr<uint8_t[]> copy(new uint8_t[input.empty() ? 1 : input.size()]);
    if (!input.empty()) std::memcpy(copy.get(), input.data(), input.size());
    gCurrentData = copy.get();
    gCurrentSize = input.size();
    std::snprintf(gCurrentLabel, sizeof gCurrentLabel, labelFormat, n);
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : copy.get(), input.size());
    gCurrentData = nullptr;
    gCurrentSize = 0;
}

// ---------------------------------------------------------------- mutations

// splitmix64: small, fast and the same everywhere.
struct Rng {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    size_t below(size_t n) { return n == 0 ? 0 : size_t(next() % n); }
    bool chance(unsigned outOf) { return below(outOf) == 0; }
};

const uint64_t kInterestingNumbers[] = {
    0,          1,          2,          3,          4,          7,          8,          16,
    20,         24,         32,         64,         100,        127,        128,        255,
    256,        512,        1000,       1024,       4096,       8191,       8192,       8193,
    32767,      32768,      65535,      65536,      100000,     0x7fffffff, 0x80000000, 0xffffffff,
    0xfffffffe, 0x100000000ull, 0x7fffffffffffffffull, 0xffffffffffffffffull,
};

const char* const kInterestingText[] = {
    "0",    "-0",  "1",           "-1",         "255",  "256",         "65536",     "2147483647",
    "-2147483648", "4294967296", "99999999999999999999", "1e400", "-1e400", "1e-400", "nan", "inf", "-inf",
    "0.5",  "1.5", "0x10",        "1e30",       " ",    "",            "{",         "}",   ",",   "{{", "}}",
    "<",    ">",   "/>",          "\"",         "'",    "&",           "&amp;",     "&#0;", "<!--", "-->",
    "<![CDATA[", "]]>", "<?xml", "\n", "\t", "\xff", "\xc3\x28", "=",
};

void writeNumber(Bytes& d, size_t pos, uint64_t v, size_t width, bool bigEndian) {
    for (size_t i = 0; i < width && pos + i < d.size(); ++i) {
        size_t shift = bigEndian ? (width - 1 - i) * 8 : i * 8;
        d[pos + i] = uint8_t(v >> shift);
    }
}

bool isNumberChar(uint8_t c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e'; }

void mutateOnce(Bytes& d, const std::vector<Bytes>& corpus, Rng& rng) {
    const size_t size = d.size();
    switch (rng.below(11)) {
        case 0:  // flip one bit
            if (size) d[rng.below(size)] ^= uint8_t(1u << rng.below(8));
            break;
        case 1:  // one byte to anything
            if (size) d[rng.below(size)] = uint8_t(rng.next());
            break;
        case 2: {  // insert a few random (or repeated) bytes
            size_t pos = rng.below(size + 1), n = 1 + rng.below(8);
            Bytes ins(n);
            uint8_t fill = uint8_t(rng.next());
            bool repeat = rng.chance(2);
            for (auto& b : ins) b = repeat ? fill : uint8_t(rng.next());
            d.insert(d.begin() + long(pos), ins.begin(), ins.end());
            break;
        }
        case 3: {  // delete a range
            if (!size) break;
            size_t pos = rng.below(size), n = 1 + rng.below(std::min<size_t>(size - pos, 32));
            d.erase(d.begin() + long(pos), d.begin() + long(pos + n));
            break;
        }
        case 4:  // truncate
            d.resize(rng.below(size + 1));
            break;
        case 5: {  // splice: our head with another file's tail
            const Bytes& other = corpus[rng.below(corpus.size())];
            size_t cut = rng.below(size + 1), from = rng.below(other.size() + 1);
            d.resize(cut);
            d.insert(d.end(), other.begin() + long(from), other.end());
            break;
        }
        case 6: {  // an interesting number in binary, 1, 2, 4 or 8 bytes, either byte order
            if (!size) break;
            static const size_t widths[] = {1, 2, 4, 8};
            uint64_t v = kInterestingNumbers[rng.below(std::size(kInterestingNumbers))];
            if (rng.chance(4)) v = ~v + 1;  // negated
            writeNumber(d, rng.below(size), v, widths[rng.below(4)], rng.chance(2));
            break;
        }
        case 7: {  // replace a number written as text with an interesting one
            if (!size) break;
            size_t pos = rng.below(size);
            while (pos < size && !(d[pos] >= '0' && d[pos] <= '9')) ++pos;
            if (pos == size) break;
            size_t begin = pos, end = pos;
            while (begin > 0 && isNumberChar(d[begin - 1])) --begin;
            while (end < size && isNumberChar(d[end])) ++end;
            const char* t = kInterestingText[rng.below(std::size(kInterestingText))];
            d.erase(d.begin() + long(begin), d.begin() + long(end));
            d.insert(d.begin() + long(begin), t, t + std::strlen(t));
            break;
        }
        case 8: {  // insert an interesting piece of text
            const char* t = kInterestingText[rng.below(std::size(kInterestingText))];
            size_t pos = rng.below(size + 1);
            d.insert(d.begin() + long(pos), t, t + std::strlen(t));
            break;
        }
        case 9: {  // duplicate a chunk somewhere else
            if (!size) break;
            size_t from = rng.below(size), n = 1 + rng.below(std::min<size_t>(size - from, 64));
            Bytes chunk(d.begin() + long(from), d.begin() + long(from + n));
            size_t to = rng.below(size + 1);
            d.insert(d.begin() + long(to), chunk.begin(), chunk.end());
            break;
        }
        default: {  // swap two bytes
            if (size < 2) break;
            std::swap(d[rng.below(size)], d[rng.below(size)]);
            break;
        }
    }
}

// ---------------------------------------------------------------- corpus

bool readFile(const std::filesystem::path& p, Bytes& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int usage(const char* argv0) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR_OR_FILE [--iterations N] [--seed S] [--max-len BYTES]\n", argv0);
    return 2;
}

bool parseCount(const char* s, unsigned long long& out) {
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s, &end, 10);
    if (end == s || *end || errno == ERANGE || s[0] == '-') return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::string corpusPath;
    unsigned long long iterations = 0, seed = 0x4b454c424f, maxLen = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](unsigned long long& out) {
            return i + 1 < argc && parseCount(argv[++i], out);
        };
        if (a == "--iterations") {
            if (!value(iterations)) return usage(argv[0]);
        } else if (a == "--seed") {
            if (!value(seed)) return usage(argv[0]);
        } else if (a == "--max-len") {
            if (!value(maxLen)) return usage(argv[0]);
        } else if (!a.empty() && a[0] == '-') {
            return usage(argv[0]);
        } else if (corpusPath.empty()) {
            corpusPath = a;
        } else {
            return usage(argv[0]);
        }
    }
    if (corpusPath.empty()) return usage(argv[0]);
    const std::string name = std::filesystem::path(argv[0]).filename().string();

    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    if (fs::is_directory(corpusPath, ec)) {
        for (auto& e : fs::directory_iterator(corpusPath, ec))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(corpusPath, ec)) {
        files.push_back(corpusPath);
    } else {
        std::fprintf(stderr, "%s: corpus %s does not exist\n", name.c_str(), corpusPath.c_str());
        return 2;
    }
    if (files.empty()) {
        std::fprintf(stderr, "%s: corpus %s holds no files\n", name.c_str(), corpusPath.c_str());
        return 2;
    }
    std::vector<Bytes> corpus;
    size_t largest = 0;
    for (auto& f : files) {
        Bytes b;
        if (!readFile(f, b)) {
            std::fprintf(stderr, "%s: cannot read %s\n", name.c_str(), f.string().c_str());
            return 2;
        }
        largest = std::max(largest, b.size());
        corpus.push_back(std::move(b));
    }
    if (maxLen == 0) maxLen = std::max<size_t>(4096, largest * 2);

    installCrashHandlers(name);
    auto t0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < corpus.size(); ++i) {
        std::string label = "corpus file " + files[i].filename().string() + " (#%llu)";
        runOne(corpus[i], label.c_str(), (unsigned long long)i);
    }
    Rng rng{seed};
    size_t longest = 0;
    for (unsigned long long n = 0; n < iterations; ++n) {
        Bytes input = corpus[rng.below(corpus.size())];
        // Mostly one or two changes, sometimes many: inputs stay close enough
        // to the seeds to get past the first checks of a parser.
        size_t changes = 1;
        while (changes < 8 && rng.chance(2)) ++changes;
        for (; changes > 0; --changes) mutateOnce(input, corpus, rng);
        if (input.size() > maxLen) input.resize(size_t(maxLen));
        longest = std::max(longest, input.size());
        runOne(input, "mutated input #%llu", n);
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%s: %zu corpus files and %llu mutated inputs (seed %llu, up to %zu bytes) in %.2f s, no crash\n",
                name.c_str(), corpus.size(), iterations, seed, longest, secs);
    return 0;
}
