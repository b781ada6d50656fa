// Texts in the current language.

#include <span>

#include "game/localisation/localized_text.h"
#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/text.h"

namespace snug {
namespace {

// These enumerations are named by runs of dialog rows, in the order of their members.
constexpr int kFirstPetTypeText = 226;
constexpr int kFirstRareTypeText = 238;
constexpr int kFirstItemTypeText = 242;
constexpr int kAllItemsText = 265;
constexpr int kBathTargetText = 56;
// These are not.
constexpr int kStatTexts[] = {323, 324, 326, 325, 321, 322, 328, 327, 329};
constexpr int kCardFilterTexts[] = {298, 297, 307};

// Adds the member's number to the first row, so the member numbered 2 in the run from 238 reads
// row 240. Inserting or reordering members shifts the texts of those after them.
template <NamedEnum E>
std::string LabelInRun(int firstText, E member) {
    // A stray value 4 in the run from 238 would otherwise read 242, where the item types begin.
    const bool isMember = std::ranges::count(EnumValues<E>(), member) > 0;
    return isMember ? LocalizedText(firstText + static_cast<int>(member)) : "";
}

// The member's number is its position in the list, so a list must keep the order of its
// enumeration.
template <NamedEnum E>
std::string LabelInList(std::span<const int> texts, E member) {
    // A negative member becomes a huge index here, so the one comparison below rejects both ends.
    const size_t index = static_cast<size_t>(member);
    return index < texts.size() ? LocalizedText(texts[index]) : "";
}

}  // namespace

std::string GameManager::Dialog(int id) {
    const std::string text = LocalizedText(id);
    const auto row = DataHolder::Dialog(id);
    // The table's row stands in only when the localized text is empty; with neither, the result is
    // empty.
    return text.empty() && row ? row->GetName(0) : text;
}

std::string GameManager::GetRareTypeText(RareType rareType) {
    return LabelInRun(kFirstRareTypeText, rareType);
}

std::string GameManager::GetPetTypeText(PetType petType) {
    return LabelInRun(kFirstPetTypeText, petType);
}

std::string GameManager::GetStatTypeText(StatValueType statValueType) {
    return LabelInList(kStatTexts, statValueType);
}

std::string GameManager::GetTargetTypeText(StatValueType statValueType) {
    return statValueType == StatValueType::Bath ? LocalizedText(kBathTargetText) : "";
}

std::string GameManager::GetItemTypeText(ItemType itemType) {
    // All is handled first because its text, row 265, is looked up apart from the run that starts
    // at 242.
    return itemType == ItemType::All ? LocalizedText(kAllItemsText)
                                     : LabelInRun(kFirstItemTypeText, itemType);
}

std::string GameManager::GetCardFilterTypeText(CardFilter cardFilter) {
    return LabelInList(kCardFilterTexts, cardFilter);
}

int GameManager::GetLanguageIndexbyName(std::string_view languageName) {
    // The master list spells one name with a leading space, which no device's name has.
    const Texts names = DataHolder::Languages()->GetNameList(false);
    // Trim is applied to the sought name and, as the projection, to the listed ones. The result is
    // a position in this list, or -1, which callers must test before indexing.
    const auto found = std::ranges::find(names, Trim(languageName), Trim);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace snug
