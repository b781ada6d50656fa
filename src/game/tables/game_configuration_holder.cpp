#include "game/tables/game_configuration_holder.h"

#include <algorithm>
#include <functional>

#include "backend/api/api_utils.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/tarn_engine.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/io/device.h"
#include "platform/io/files.h"

namespace snug {
namespace {

using Holder = GameConfigurationHolder;

constexpr const char* kItemName = TarnEngineSettings::GAME_ENGINE_CONFIGURATION_HOLDER;

// The shipped holder last read in this run, and a digest of the text that it was read from: a copy
// of that text here was three quarters of a megabyte. The tables read from it share it.
struct LastShipped {
    std::size_t digest = 0;
    Holder::Shared holder;
};

std::string ResourcePath() {
    return std::string("Data/") + kItemName;
}

Holder::Shared FromApplicationData(const TarnEngine& engine) {
    ApiUtils::Log("[Time Checking]: Loading configuration from saved application data: {}",
                  engine.SecondsSinceStart());
    Holder::Shared holder;
    if (std::optional<Holder> read = engine.GetApplicationDataItem<Holder>(kItemName)) {
        holder = std::make_shared<Holder>(std::move(*read));
    } else {
        ApiUtils::Log("[Time Checking]: Loading configuration application data: {}",
                      engine.SecondsSinceStart());
        holder = Holder::Shipped();
    }
    // The whole holder would put a third of a megabyte into the log.
    ApiUtils::Log("Game configuration after parsed: {}", holder ? holder->Version : "none");
    return holder;
}

}  // namespace

void GameConfigurationHolder::InitData(const OnInit& onCompleteInit) {
    onCompleteInit(TarnEngine::instance ? FromApplicationData(*TarnEngine::instance) : Shipped());
}

Holder::Shared GameConfigurationHolder::Shipped() {
    const std::optional<std::string> text = TarnEngine::instance
                                                ? TarnEngine::instance->GameConfigText()
                                                : Resources::Read(ResourcePath(), ".txt");
    const auto read = [&text]() -> Shared {
        std::optional<Holder> holder = CreateFromJSON<Holder>(*text);
        return holder ? std::make_shared<Holder>(std::move(*holder)) : nullptr;
    };
    if (!text || !Runtime::Exists()) {
        return text ? read() : nullptr;
    }
    // Each login brings the same text again, whose reading took a good part of a frame.
    LastShipped& last = Runtime::Service<LastShipped>();
    const std::size_t digest = std::hash<std::string>()(*text);
    if (!last.holder || last.digest != digest) {
        last.holder = read();
        last.digest = digest;
    }
    return last.holder;
}

GameConfigurationHolder& GameConfigurationHolder::Written(const Shared& holder) {
    if (Runtime::Exists()) {
        LastShipped& last = Runtime::Service<LastShipped>();
        if (last.holder == holder) {
            last = {};
        }
    }
    // Every holder is made as one that may be written, and is shared as const only so that no
    // write comes by another way than this.
    return const_cast<Holder&>(*holder);
}

std::filesystem::path GameConfigurationHolder::FileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "Game/Resources" / (ResourcePath() + ".txt");
}

bool GameConfigurationHolder::IsSameAs(const GameConfigurationHolder& other) const {
    // The tables' texts are compared as they are: writing them out as JSON to compare took most of
    // the frame in which a login's application data came.
    const auto form = [](const FieldValue& value) {
        JsonWriter writer;
        WriteField(value, writer);
        return writer.Take();
    };
    const std::vector<Field> mine = Fields();
    const std::vector<Field> theirs = other.Fields();
    return std::ranges::equal(mine, theirs, [&](const Field& one, const Field& another) {
        return one.value.type->kind == FieldKind::Text
                   ? one.value.As<std::string>() == another.value.As<std::string>()
                   : form(one.value) == form(another.value);
    });
}

std::string GameConfigurationHolder::GetAttribute(std::string_view attributeName) const {
    for (const Field& field : Fields()) {
        if (field.name == attributeName) {
            return field.value.type->kind == FieldKind::Text
                       ? field.value.As<std::string>()
                       : std::to_string(field.value.As<int>());
        }
    }
    return {};
}

void GameConfigurationHolder::SaveToFile() {
    SaveToFile(Resources::Find(ResourcePath(), ".txt")
                   .value_or(FileIn(Resources::DefaultFolders().back())));
}

void GameConfigurationHolder::SaveToFile(const std::filesystem::path& file) {
    ++Incremental;
    Version = fmt::format("{}_{}", Device::Get().applicationVersion, Incremental);
    DateTimeStamp = Clock::Now().Format("dd-MM-yyyy HH:mm:ss", Zone::Local);
    WriteWholeFile(file, ToJson());
}

}  // namespace snug
