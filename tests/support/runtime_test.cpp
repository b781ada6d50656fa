/*
 * Gives each test a folder, a simulated clock and a headless `Runtime`, and steps that runtime by
 * hand. Options take effect when a run starts, so a test that changes them calls `Restart`. The
 * folder outlives the runs, so saved data carries over from one to the next.
 */
#include "support/runtime_test.h"

#include <cstdlib>
#include <fstream>

#include "platform/core/resources.h"
#include "platform/core/template.h"

namespace snug {

TempFolder::TempFolder() {
    // mkdtemp fills in the X's in place, so it needs a string of its own to write to.
    std::string pattern = std::filesystem::temp_directory_path() / "snuggery-test-XXXXXX";
    _path = mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // With an error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path TempFolder::Write(std::string_view file, std::string_view bytes) const {
    // `file` must be relative: an absolute path would replace the folder when joined.
    std::filesystem::path path = _path / file;
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

DateTime TestStartTime() {
    return DateTime::From({.year = 2026, .month = 4, .day = 15, .hour = 10}).value();
}

std::vector<std::filesystem::path> TestContentFolders() {
    std::vector<std::filesystem::path> folders = Resources::DefaultFolders();
    folders.insert(folders.begin(), Resources::ProgramFolder().parent_path() / "test-content");
    return folders;
}

RuntimeTest::RuntimeTest() {
    options.dataFolder = folder.Path() / "data";
    options.contentFolders = TestContentFolders();
    // In front of the shared folders. `AddResource` writes below this one.
    options.contentFolders.insert(options.contentFolders.begin(), folder.Path() / "content");
    options.seed = 1;
    // The clock is set first, so that the run starts on simulated time.
    Clock::Simulate(TestStartTime());
    Restart();
}

void RuntimeTest::Restart() {
    runtime.reset();
    runtime.emplace(options);
}

void RuntimeTest::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        runtime->Settle();
        runtime->Frame();
    }
}

void RuntimeTest::Play(float seconds) {
    // Rounded to the nearest whole frame; less than half a frame plays none.
    Frames(static_cast<int>(std::lround(seconds / Time::kFrame)));
}

bool RuntimeTest::PlayUntil(const std::function<bool()>& done, float seconds) {
    const double end = Time::RealNow() + seconds;
    while (!done()) {
        if (Time::RealNow() >= end) {
            return false;
        }
        Frames();
    }
    return true;
}

Ref<Object> RuntimeTest::Build(std::string_view json, Object* parent) {
    std::string error;
    std::optional<Json> description = Json::ParseRelaxed(json, &error);
    if (!description) {
        throw ContentError("the test", error);
    }
    return Template::FromJson(std::move(*description), "the test").Instantiate(parent);
}

void RuntimeTest::AddResource(std::string_view file, std::string_view bytes) {
    folder.Write("content/Game/Resources/" + std::string(file), bytes);
}

}  // namespace snug
