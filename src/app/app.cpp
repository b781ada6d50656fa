#include "app/app.h"

#include "app/sample_houses.h"
#include "backend/engine/engine_settings.h"
#include "platform/audio/speaker.h"
#include "platform/core/memory.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/gfx/screen.h"
#include "platform/io/device.h"
#include "platform/io/files.h"
#include "platform/io/http.h"
#include "platform/io/preferences.h"
#include "platform/io/save_store.h"
#include "platform/services/local_services.h"
#include "server/dev_server.h"

namespace snug {
namespace {

// The workers that make pixels, the driver's threads and the services each allocate, and a pool of
// their own for each would keep megabytes freed by one that another never uses. Two are enough
// for the frame not to wait on the allocator.
constexpr int kAllocatorPools = 2;

// A scene that is given as a file brings its content folder along, ahead of the game's own.
void AdoptSceneFile(AppOptions& options) {
    constexpr std::string_view kScenes = "/Game/Resources/Scenes/";
    const std::string file = std::filesystem::absolute(options.scene).replace_extension();
    const size_t split = file.rfind(kScenes);
    if (!options.scene.ends_with(".json") || split == file.npos) {
        return;
    }
    auto& folders = options.runtime.contentFolders;
    folders = Resources::DefaultFolders();
    folders.insert(folders.begin(), file.substr(0, split));
    options.scene = file.substr(split + kScenes.size());
}

std::unique_ptr<DevServer> StartServerUnlessOneIsNamed(RuntimeOptions& options) {
    if (const Json& url = options.settings["ApiUrl"]; !url.IsNull() && url != Json("")) {
        return nullptr;
    }
    // The player who names a test identity is the only one that this server has.
    const EngineSettings engine = EngineSettings::Read(options.settings);
    ServerSettings settings = ServerSettings::Read(options.settings);
    settings.TrustSocialLogins |= !engine.TestEmail.empty() || !engine.TestFacebookID.empty();
    auto server = std::make_unique<DevServer>(options.dataFolder, std::move(settings));
    options.settings.Set("ApiUrl", server->ApiUrl());
    return server;
}

}  // namespace

void SetUpMemory() {
    Memory::SharePools(kAllocatorPools);
}

App::App(AppOptions options) {
    AdoptSceneFile(options);
    EngineSettings::Read(options.runtime.settings);
    MakeFolder(options.runtime.dataFolder);
    {
        // Before the built-in backend, which shares the folder: a second game on it is refused
        // before it does more.
        const SaveStore::Ahead save(options.runtime.dataFolder);
        _server = StartServerUnlessOneIsNamed(options.runtime);
        _runtime.emplace(std::move(options.runtime));
        SaveStore::Get();
        // The device's settings beside the save, which a damaged save does not take with it.
        Preferences::Get();
        // The device id is read and kept at once, so that what stands in its way stops the start,
        // with one line that says what it is.
        Device::Get();
        // The local cloud's files, which its services open later, off the main thread.
        CheckLocalCloudFolder();
    }
    // Long before the first request or sound wants them in a frame of their own, and not while
    // the window opens its driver, which the loader would otherwise hold up.
    Runtime::Subscribe(Phase::FrameEnd, [this] {
        if (Screen::HasWindow() && !_lateLibraries.joinable()) {
            _lateLibraries = std::jthread([hasSound = !Runtime::Options().headless] {
                // What cannot be opened is told by the first use that wants it.
                try {
                    HttpClient::OpenLibraryAhead();
                    if (hasSound) {
                        Speaker::OpenLibraryAhead();
                    }
                } catch (const std::exception&) {
                }
            });
        }
    });
    if (_server) {
        // Furnished one at the end of each frame from the second on, long before a player can
        // look for them, rather than a tenth of a second before the first frame.
        auto samples = std::make_shared<SampleHouses>(*_server);
        Runtime::Subscribe(Phase::FrameEnd, [samples, frames = 0]() mutable {
            if (++frames > 1) {
                samples->AddNext();
            }
        });
    }
    Template::Load("Scenes/" + options.scene).Description();
    Scene::Load(options.scene);
}

App::~App() = default;

}  // namespace snug
