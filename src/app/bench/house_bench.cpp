#include "app/bench/house_bench.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include <fmt/core.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "app/bench/bench_game.h"
#include "house/item_manager.h"
#include "platform/core/memory.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/window.h"
#include "platform/physics/physics.h"

namespace snug {
namespace {

constexpr size_t kItemsPerPet = 4;
constexpr int kWarmUpFrames = 60;

// From the kernel's record of the launch, so that loading the libraries counts too.
double MillisecondsSinceLaunch() {
    constexpr size_t kStartField = 20;
    const std::string status = ReadFile("/proc/self/stat").value();
    const auto fields = Split(std::string_view(status).substr(status.rfind(')')), ' ');
    const double ticks = ParseNumber<double>(fields.at(kStartField)).value();
    return Milliseconds(CLOCK_BOOTTIME) - ticks * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

double Megabytes(double bytes) {
    return bytes / (1024 * 1024);
}

// A line of the kernel's account of this process, in megabytes.
double StatusMegabytes(std::string_view field) {
    const std::string status = ReadFile("/proc/self/status").value();
    const std::size_t at = status.find(std::string(field) + ":");
    if (at == status.npos) {
        return 0;
    }
    const std::string_view line = std::string_view(status).substr(at + field.size() + 1);
    return ParseNumber<double>(Trim(line.substr(0, line.find("kB")))).value_or(0) / 1024;
}

// What the allocator has handed out and not had back, its large blocks of their own included.
double HeapMegabytes() {
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return Megabytes(static_cast<double>(info.uordblks + info.hblkhd));
#else
    return 0;
#endif
}

double Rounded(double value) {
    return std::round(value * 1e3) / 1e3;
}

double Percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return Rounded(values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))]);
}

}  // namespace

Json HouseBench::Run() const {
    BenchGame game;
    std::optional<Window> window;
    double presenting = 0;
    const auto show = [&window, &presenting] {
        if (window) {
            window->PollEvents();
            Runtime::Run(Phase::Pose);
            const double start = Milliseconds(CLOCK_MONOTONIC);
            window->Present();
            presenting += Milliseconds(CLOCK_MONOTONIC) - start;
        }
    };
    if (draw) {
        window.emplace(Window::Options{.title = "Snuggery", .vsync = false});
    }
    show();
    const double firstFrame = MillisecondsSinceLaunch();

    game.GoHome();
    // Where the items stand and the pets walk comes from the shared random numbers, which the
    // login has drawn from for as many frames as its loads took in real time: each run would
    // otherwise furnish another house, some of them a third lighter to draw than others.
    Random::Seed(seed);
    BenchGame::Collect(pets, pets * kItemsPerPet, ItemState::Equiped);
    ItemManager::instance->LoadItems();
    ItemManager::instance->LoadPetObjects();
    while (!Screen::Prepare()) {
        std::this_thread::yield();
    }
    // As the shell does once a load is over.
    Memory::GiveBackFreed();
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        game.driver->Frames();
        show();
    }

    std::vector<double> logicTimes;
    std::vector<double> frameTimes;
    const double cpuAtStart = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
    const double filledAtStart = Screen::FilledScreens();
    const uint64_t contactsAtStart = Physics::ContactsBegun();
    const Screen::ShowingTime showingAtStart = Screen::TimeSpentShowing();
    const Screen::DrawCounts handedAtStart = Screen::DrawsHanded();
    presenting = 0;
    // Under callgrind, the counts of the measured frames alone go to a file of their own.
    CALLGRIND_ZERO_STATS;
    for (int frame = 0; frame < frames; ++frame) {
        const double start = Milliseconds(CLOCK_MONOTONIC);
        // The game shows the last frame right after the wait that paces its frames, when the
        // device has long filled its pixels. With no such wait here, the next Present shows it,
        // so that the figures hold a frame's work and not a wait that the game never has.
        game.driver->Run().Frame();
        logicTimes.push_back(Milliseconds(CLOCK_MONOTONIC) - start);
        show();
        frameTimes.push_back(Milliseconds(CLOCK_MONOTONIC) - start);
    }
    const double cpu = Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuAtStart;
    CALLGRIND_DUMP_STATS_AT("the measured frames");
    // As the yardstick's programs do, so that a change that loses contacts shows.
    fmt::print(stderr, "check contacts={}\n", Physics::ContactsBegun() - contactsAtStart);
    const double filled = Screen::FilledScreens() - filledAtStart;
    const double waiting = Screen::TimeSpentShowing().waiting - showingAtStart.waiting;
    const double drawing = Screen::TimeSpentShowing().drawing - showingAtStart.drawing;
    const auto draws = static_cast<double>(Screen::DrawsHanded().draws - handedAtStart.draws);
    const auto changes = static_cast<double>(Screen::DrawsHanded().changes - handedAtStart.changes);
    // Where the memory is at the end, when it is at its peak: mapped files are the program and its
    // libraries; a software driver keeps the textures on the heap.
    const Json memory = Json::Object(
        {{"files_mb", Rounded(StatusMegabytes("RssFile"))},
         {"anonymous_mb", Rounded(StatusMegabytes("RssAnon"))},
         {"heap_mb", Rounded(HeapMegabytes())},
         {"textures_mb", Rounded(Megabytes(static_cast<double>(Screen::TextureBytes())))}});
    return Json::Object({{"engine", draw ? "snuggery" : "snuggery-nodraw"},
                         {"pets", pets},
                         {"frames", frames},
                         {"frame_ms_p50", Percentile(frameTimes, 0.5)},
                         {"frame_ms_p99", Percentile(frameTimes, 0.99)},
                         {"logic_ms_p50", Percentile(logicTimes, 0.5)},
                         {"cpu_ms_per_frame", Rounded(cpu / frames)},
                         {"screens_filled_per_frame", Rounded(filled / frames)},
                         // Where a frame's drawing goes: laying out the scene's polygons and the
                         // rehearsals, waiting for the last frame's pixels, handing this one's
                         // draws to the driver.
                         {"paint_ms_per_frame", Rounded((presenting - waiting - drawing) / frames)},
                         {"wait_ms_per_frame", Rounded(waiting / frames)},
                         {"draw_ms_per_frame", Rounded(drawing / frames)},
                         // What a driver in software pays for in taking them: each change of
                         // texture, sampler or program copies its state for sampling.
                         {"draws_per_frame", Rounded(draws / frames)},
                         {"state_changes_per_frame", Rounded(changes / frames)},
                         {"peak_rss_mb", Rounded(PeakMegabytes())},
                         {"memory", memory},
                         {"start_to_first_frame_ms", std::round(firstFrame)}});
}

}  // namespace snug
