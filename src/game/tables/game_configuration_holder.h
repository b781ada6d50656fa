#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/base/base_model.h"

namespace snug {

// The six tables as they travel: each as one text. `Incremental` must stay the first field, since
// the backend client compares holders by the number at the start of their JSON.
struct GameConfigurationHolder : BaseModel {
    using Shared = std::shared_ptr<const GameConfigurationHolder>;
    using OnInit = std::function<void(Shared)>;

    // Passes on the application data's holder, or else the shipped one, before it returns. With no
    // backend client running, as in the authoring tools, it is the data file's.
    static void InitData(const OnInit& onCompleteInit);
    // The one that came with the build, as its text now reads. It is read once for as long as the
    // text stays the same, and each call gives that one holder, shared, not a copy of it.
    static Shared Shipped();
    // The holder to write into. A shared holder is only ever written through here: the shipped
    // one stops being the shipped one once it is, and the next `Shipped` reads its text again.
    static GameConfigurationHolder& Written(const Shared& holder);
    // The holder's file below a data folder.
    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder);

    // Every field is equal: the texts byte for byte, the others by their JSON forms.
    bool IsSameAs(const GameConfigurationHolder& other) const;
    // The field of that name as text; empty when there is none.
    std::string GetAttribute(std::string_view attributeName) const;
    // Counts one more publication, stamps it, and writes it over the shipped holder, or to the file
    // given. Throws when it cannot.
    void SaveToFile();
    void SaveToFile(const std::filesystem::path& file);

    int Incremental = 0;
    std::string Version;
    std::string DateTimeStamp;
    std::string LanguageData;
    std::string ItemData;
    std::string DialogData;
    std::string QuestData;
    std::string AchivementData;
    std::string PetData;
    SNUG_RECORD(GameConfigurationHolder, BaseModel, Incremental, Version, DateTimeStamp,
                LanguageData, ItemData, DialogData, QuestData, AchivementData, PetData)
};

}  // namespace snug
