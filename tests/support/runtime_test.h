#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "support/test_log.h"

namespace snug {

// An empty folder that is deleted with its owner.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // Writes a file, making the folders on its way.
    std::filesystem::path Write(std::string_view file, std::string_view bytes) const;

private:
    std::filesystem::path _path;
};

// When every test's clock starts: a spring morning.
DateTime TestStartTime();
// tests/content, then the game's own content.
std::vector<std::filesystem::path> TestContentFolders();

// A test with a headless run of its own, on simulated time and an empty data folder.
class RuntimeTest : public testing::Test {
protected:
    RuntimeTest();

    // Ends the run and starts another with `options`, on the same data folder.
    void Restart();
    // Each frame first waits for whatever is in flight.
    void Frames(int count = 1);
    void Play(float seconds);
    // False when `done` still does not hold after that much game time.
    bool PlayUntil(const std::function<bool()>& done, float seconds = 30);

    // Builds a template that is written in the test.
    static Ref<Object> Build(std::string_view json, Object* parent = nullptr);
    // Adds a resource file, such as "Scenes/Empty.json", for this test alone.
    void AddResource(std::string_view file, std::string_view bytes);

    TempFolder folder;
    RuntimeOptions options;
    std::optional<Runtime> runtime;
};

}  // namespace snug
