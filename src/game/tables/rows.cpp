/*
 * Gives table rows their texts by language slot, decides which events an achievement counts, and
 * turns asset paths into resource paths. Reading a slot that a row lacks yields one shared empty
 * item, while writing to it makes the row longer.
 */
#include "game/tables/rows.h"

#include "game/tables/data_holder.h"
#include "model/util/array_helper.h"
#include "platform/core/runtime.h"
#include "platform/core/text.h"

namespace snug {

LocalizedRow::LocalizedRow(std::string placeholderName) {
    const DataHolder* tables = Runtime::ServiceIfAny<DataHolder>();
    // With no DataHolder to give a language count, the row still gets the one slot that holds its
    // placeholder name.
    languageItem.resize(tables ? tables->languages->GetDataCount() : 1);
    SetName(0, std::move(placeholderName));
}

void LocalizedRow::SetName(int languageID, std::string text) {
    SlotOrNew(languageID).Name = std::move(text);
}

void LocalizedRow::SetDescription(int languageID, std::string text) {
    SlotOrNew(languageID).Description = std::move(text);
}

void LocalizedRow::RemoveLanguage(int index) {
    languageItem = ArrayHelper::Remove(index, languageItem);
}

const LanguageItem& LocalizedRow::Slot(int languageID) const {
    static const LanguageItem kEmpty;
    // A negative languageID becomes a huge size_t, so this one comparison refuses it too.
    return static_cast<size_t>(languageID) < languageItem.size() ? languageItem[languageID]
                                                                 : kEmpty;
}

LanguageItem& LocalizedRow::SlotOrNew(int languageID) {
    // With two slots, a languageID of 5 yields the new slot 2. Growth may move the vector, so
    // references to other slots must not be kept across this call.
    return static_cast<size_t>(languageID) < languageItem.size() ? languageItem[languageID]
                                                                 : languageItem.emplace_back();
}

bool Achivement::Counts(AchivementType type, ActionType action, int item, AnimalType animal) const {
    if (type != achivementType) {
        return false;
    }
    switch (type) {
        case AchivementType::Do_Action:
            return action == actionType;
        case AchivementType::Use_Item:
        case AchivementType::Minigame_Level:
        case AchivementType::Eat:
        case AchivementType::Drink:
        case AchivementType::Play_MiniGame:
            return item == itemId;
        case AchivementType::Tap_Animal:
        case AchivementType::Dissmiss_Animal:
            return animal == animalType;
        // The remaining types have no condition beyond the matching type checked above.
        default:
            return true;
    }
}

std::string ResourcePathOf(const std::string& url) {
    std::string path = url;
    for (const std::string_view part : {"Assets/Game/Resources/", ".png", ".prefab"}) {
        // "Assets/Game/Resources/Icons/bone.png" becomes "Icons/bone".
        path = ReplaceAll(std::move(path), part, "");
    }
    return path;
}

}  // namespace snug
