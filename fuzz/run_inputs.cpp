// Runs the fuzz target's entry point once on each input, as libFuzzer does
// when given files: a folder stands for the files in it, in name order. No
// libFuzzer, so the suite builds it with its own compiler and runs the seeds.
//
//   fuzz_linkframe_seeds EXPECTED INPUT...
//
// The frames the reader must hand on for an input, in order, are in
// EXPECTED/<input name>.frames: one frame a line, its bytes in hex, blanks
// between them allowed; '#' starts a comment; no frame lines means none is
// due. A seed with no such file, or such a file with no seed, fails the run:
// either way a check goes unmade.
#include "serialPortProc/LinkLog.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern void (*fuzzFrameSeen)(const QByteArray &frame);

namespace {

namespace fs = std::filesystem;

const char *const kExpectedSuffix = ".frames";

struct Run {
    std::string name;
    fs::path expectedFile;
    std::vector<QByteArray> expected;
    std::vector<QByteArray> got;
    bool failed = false;
};

Run current;

void list(const char *what, const std::vector<QByteArray> &frames)
{
    std::printf("  %s %zu frame(s)%s\n", what, frames.size(), frames.empty() ? "" : ":");
    for (size_t i = 0; i < frames.size(); ++i)
        std::printf("    %zu: %s\n", i + 1, LinkLog::dump(frames[i]).constData());
}

// Frames [0, at) matched; `at` is the first that does not. A run cut short
// shows what it had handed on so far.
void fail(size_t at, bool cutShort)
{
    current.failed = true;
    std::printf("FAIL %s: frames handed on differ from %s\n", current.name.c_str(), current.expectedFile.c_str());
    list("expected", current.expected);
    list(cutShort ? "got so far" : "got", current.got);
    std::printf("  first difference: frame %zu ", at + 1);
    if (at >= current.expected.size()) {
        std::printf("was handed on, none expected\n");
    } else if (at >= current.got.size()) {
        std::printf("was expected, none handed on\n");
    } else {
        const QByteArray &e = current.expected[at];
        const QByteArray &g = current.got[at];
        int byte = 0;
        while (byte < e.size() && byte < g.size() && e.at(byte) == g.at(byte))
            ++byte;
        std::printf("parts at byte %d (expected %d bytes, got %d)\n", byte, e.size(), g.size());
    }
    std::fflush(stdout);
}

void seen(const QByteArray &frame)
{
    current.got.push_back(frame);
    const size_t at = current.got.size() - 1;
    // Said now: a frame that is not whole aborts the run right after this.
    if (!current.failed && (at >= current.expected.size() || current.expected[at] != frame))
        fail(at, true);
}

bool parseExpected(const fs::path &file, std::vector<QByteArray> &frames)
{
    std::ifstream in(file);
    if (!in) {
        std::printf("cannot read %s\n", file.c_str());
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::string digits;
        for (const char c : line) {
            if (std::isspace(static_cast<unsigned char>(c)))
                continue;
            if (!std::isxdigit(static_cast<unsigned char>(c))) {
                std::printf("%s:%d: '%c' is not a hex digit\n", file.c_str(), number, c);
                return false;
            }
            digits += c;
        }
        if (digits.empty())
            continue;
        if (digits.size() % 2 != 0) {
            std::printf("%s:%d: odd number of hex digits\n", file.c_str(), number);
            return false;
        }
        frames.push_back(QByteArray::fromHex(QByteArray::fromStdString(digits)));
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s EXPECTED INPUT...\n", argv[0]);
        return 2;
    }
    const fs::path expectedDir(argv[1]);
    if (!fs::is_directory(expectedDir)) {
        std::fprintf(stderr, "%s is not a folder\n", expectedDir.c_str());
        return 1;
    }

    std::vector<fs::path> inputs;
    for (int i = 2; i < argc; ++i) {
        const fs::path path(argv[i]);
        if (!fs::is_directory(path)) {
            inputs.push_back(path);
            continue;
        }
        std::vector<fs::path> files;
        for (const fs::directory_entry &entry : fs::directory_iterator(path)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        inputs.insert(inputs.end(), files.begin(), files.end());
    }
    // An empty or misplaced corpus must not pass as a clean run.
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }

    bool paired = true;
    std::set<std::string> names;
    for (const fs::path &path : inputs) {
        names.insert(path.filename().string());
        const fs::path expected = expectedDir / (path.filename().string() + kExpectedSuffix);
        if (!fs::is_regular_file(expected)) {
            std::printf("FAIL %s: no expectation (%s)\n", path.c_str(), expected.c_str());
            paired = false;
        }
    }
    for (const fs::directory_entry &entry : fs::directory_iterator(expectedDir)) {
        const fs::path &file = entry.path();
        if (file.extension() != kExpectedSuffix || names.count(file.stem().string()) == 0) {
            std::printf("FAIL %s: no seed of that name\n", file.c_str());
            paired = false;
        }
    }
    if (!paired)
        return 1;

    LLVMFuzzerInitialize(&argc, &argv);
    fuzzFrameSeen = seen;
    int failures = 0;
    for (const fs::path &path : inputs) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::printf("cannot read %s\n", path.c_str());
            return 1;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        current = Run();
        current.name = path.filename().string();
        current.expectedFile = expectedDir / (current.name + kExpectedSuffix);
        if (!parseExpected(current.expectedFile, current.expected))
            return 1;
        // Named before it runs: a failing check aborts.
        std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
        if (!current.failed && current.got.size() != current.expected.size())
            fail(current.got.size(), false);
        failures += current.failed ? 1 : 0;
    }
    std::printf("%zu inputs run, %d differ from their expectation\n", inputs.size(), failures);
    return failures == 0 ? 0 : 1;
}
