/*
 * Feeds one reader with changed samples until the time is up, or with a single given file, and
 * reports each distinct fault. The input is written to disk before it is used, so one that kills
 * the process can be found afterwards, while one that merely throws is set aside under a new name
 * and the run goes on. The program returns 1 and keeps its folder if there were faults, and
 * otherwise deletes the folder.
 */
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>

#include "app/command_line.h"
#include "fuzz/mutator.h"
#include "fuzz/readers.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// An input that takes longer counts as a hang, and ends the program.
constexpr unsigned kPatienceSeconds = 120;

// Feeds a reader, and keeps the inputs that show a fault. One that ends the program stays behind as
// the file "input".
class Fuzzer {
public:
    Fuzzer(std::string_view readerName, fs::path folder) : _folder(std::move(folder)) {
        // Takes the log off the terminal and keeps the first exception line, which says more than
        // the general error that a reader throws later. It is in place before the reader is made,
        // since making one already plays a game.
        _terminal = Log::SetSink([this](Log::Level, std::string_view line) {
            if (line.starts_with("Exception in") && _firstException.empty()) {
                _firstException = line;
            }
        });
        _reader = MakeReader(readerName, _folder);
    }

    ~Fuzzer() { Log::SetSink(_terminal); }

    void Replay(const std::string& bytes) {
        // The log goes back to the terminal for a single input, so _firstException stays empty and
        // the error's own text names the fault.
        Log::SetSink(_terminal);
        Try(_reader.play, bytes);
        const Runtime runtime({.dataFolder = _folder / "bare"});
        Try(_reader.read, bytes);
    }

    // Half the time goes to whole games, and half to the parser alone.
    void Run(uint64_t seed, double seconds) {
        Mutator forGames(seed);
        // A stream of its own, because the number of parser inputs depends on the machine's speed
        // and would otherwise change which games a seed gives.
        Mutator forParser(~seed);
        const std::vector<std::string>& samples = _reader.samples;
        const auto end = SteadyClock::now() + std::chrono::duration<double>(seconds);
        size_t played = 0;
        size_t read = 0;
        do {
            const auto start = SteadyClock::now();
            Try(_reader.play, forGames.Mutate(samples[played++ % _reader.playedSamples]));
            // The parser gets as long as the game took: after a game of 4 seconds it reads for 4
            // seconds. The end is checked only between such turns, so at least one is always run.
            const auto turnEnd = SteadyClock::now() + (SteadyClock::now() - start);
            const Runtime runtime({.dataFolder = _folder / "bare"});
            while (SteadyClock::now() < turnEnd) {
                Try(_reader.read, forParser.Mutate(samples[read++ % samples.size()]));
            }
        } while (SteadyClock::now() < end);
        fmt::print("{} inputs read, {} played, {} faults\n", read, played, _faults.size());
    }

    bool HasFoundFaults() const { return !_faults.empty(); }

private:
    void Try(const std::function<void(const std::string&)>& use, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before anything can crash.
        std::ofstream(_folder / "input", std::ios::binary) << bytes;
        // Replaces the alarm of the input before, so the time does not add up over inputs.
        alarm(kPatienceSeconds);
        _firstException.clear();
        try {
            use(bytes);
        } catch (const std::exception& error) {
            const std::string fault = _firstException.empty() ? error.what() : _firstException;
            // A fault seen before leaves its input to be overwritten by the next. The first new
            // one is kept as "fault-1", since the set has already grown.
            if (_faults.insert(fault).second) {
                const fs::path kept = _folder / fmt::format("fault-{}", _faults.size());
                fs::rename(_folder / "input", kept);
                fmt::print(stderr, "{}: {}\n", kept.string(), fault);
            }
        }
    }

    fs::path _folder;
    Log::Sink _terminal;
    Reader _reader;
    std::string _firstException;
    std::set<std::string> _faults;
};

}  // namespace
}  // namespace snug

int main(int argc, char** argv) {
    using namespace snug;
    CLI::App commandLine("Feeds spoilt input to one of the game's readers.", "snuggery-fuzz");
    std::string reader;
    std::string replay;
    double seconds = 600;
    uint64_t seed = 1;
    commandLine.add_option("READER", reader)->required()->check(CLI::IsMember(ReaderNames()));
    commandLine.add_option("--seconds", seconds, "How long to go on")->capture_default_str();
    commandLine.add_option("--seed", seed, "Of the changes to the input")->capture_default_str();
    commandLine.add_option("--replay", replay, "Try only this input")->check(CLI::ExistingFile);

    return RunProgram(commandLine, argc, argv, [&] {
        const fs::path folder =
            fs::temp_directory_path() / fmt::format("snuggery-fuzz-{}-{}", reader, getpid());
        fmt::print(stderr, "After a crash, the input is {}\n", (folder / "input").string());
        Fuzzer fuzzer(reader, folder);
        replay.empty() ? fuzzer.Run(seed, seconds) : fuzzer.Replay(ReadFile(replay).value());
        if (fuzzer.HasFoundFaults()) {
            return 1;
        }
        fs::remove_all(folder);
        return 0;
    });
}
