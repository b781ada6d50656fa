#include "game/tables/game_configuration_holder.h"

#include "backend/api/api_utils.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/tarn_engine.h"
#include "platform/core/resources.h"
#include "platform/io/device.h"
#include "platform/io/files.h"

namespace snug {
namespace {

using Holder = GameConfigurationHolder;

constexpr const char* kItemName = TarnEngineSettings::GAME_ENGINE_CONFIGURATION_HOLDER;

std::string ResourcePath() {
    return std::string("Data/") + kItemName;
}

std::optional<Holder> FromApplicationData(const TarnEngine& engine) {
    ApiUtils::Log("[Time Checking]: Loading configuration from saved application data: {}",
                  engine.SecondsSinceStart());
    std::optional<Holder> holder = engine.GetApplicationDataItem<Holder>(kItemName);
    if (!holder) {
        ApiUtils::Log("[Time Checking]: Loading configuration application data: {}",
                      engine.SecondsSinceStart());
        ApiUtils::Log("Game configuration: {} bytes", engine.GameConfigText().value_or("").size());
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

std::optional<Holder> GameConfigurationHolder::Shipped() {
    const std::optional<std::string> text = TarnEngine::instance
                                                ? TarnEngine::instance->GameConfigText()
                                                : Resources::Read(ResourcePath(), ".txt");
    return text ? CreateFromJSON<Holder>(*text) : std::nullopt;
}

std::filesystem::path GameConfigurationHolder::FileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "Game/Resources" / (ResourcePath() + ".txt");
}

bool GameConfigurationHolder::IsSameAs(const GameConfigurationHolder& other) const {
    return ToJson() == other.ToJson();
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
