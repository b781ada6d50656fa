/*
 * Writes one packed configuration to both of its files in a content folder.
 */
#include "admin/configuration_files.h"

#include "game/tables/game_configuration_holder.h"
#include "platform/core/resources.h"
#include "platform/io/files.h"

namespace snug {

std::filesystem::path BuiltContentFolder() {
    // The last default folder is used, so the list must not be empty.
    return Resources::DefaultFolders().back();
}

void WriteConfigurationFiles(const GameConfigurationHolder& holder,
                             const std::filesystem::path& contentFolder) {
    // Serialized once, so both files get identical text.
    const std::string json = holder.ToJson();
    WriteWholeFile(contentFolder.string() + kPublishedConfigurationFile, json);
    WriteWholeFile(GameConfigurationHolder::FileIn(contentFolder), json);
}

}  // namespace snug
