/*
 * Looks up dialog text in the current language and writes text to screen and world labels. A label
 * refreshes through ChangeLanguage, either on being shown or from a routine that polls each frame,
 * and both hold back until the game manager reports that it is loaded. The language is read afresh
 * at each lookup.
 */
#include "game/localisation/localized_text.h"

#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "model/util/array_helper.h"
#include "platform/core/registry.h"
#include "platform/gfx/world_text.h"
#include "platform/widgets/text.h"

namespace snug {
namespace {

bool IsGameLoaded() {
    return GameManager::instance && GameManager::instance->isLoad;
}

}  // namespace

SNUG_COMPONENT(LanguageLabel, Component, SNUG_FIELDS(dialogId), SNUG_MESSAGES(ChangeLanguage));
SNUG_COMPONENT(LanguageUI, LanguageLabel);
SNUG_COMPONENT(LanguageMesh, LanguageLabel);
SNUG_COMPONENT(LanguageMeshPro, LanguageMesh);

// Falls back to language 0 while there is no manager.
int CurrentLanguage() {
    return TarnManager::instance ? TarnManager::instance->currentLanguage : 0;
}

// An id without a row gives an empty string.
std::string LocalizedText(int dialogId) {
    const std::shared_ptr<Dialog> row = DataHolder::Dialog(dialogId);
    return row ? row->GetName(CurrentLanguage()) : "";
}

void LanguageLabel::OnShown() {
    // A broadcast passes by what is hidden.
    if (IsGameLoaded()) {
        ChangeLanguage();
    }
}

Routine LanguageLabel::ShowOnceLoaded() {
    // Tested before the first wait, so a label started after loading refreshes without losing a
    // frame.
    while (!IsGameLoaded()) {
        co_await EndOfFrame{};
    }
    ChangeLanguage();
}

void LanguageUI::Show(std::string text) {
    if (const Ref<Text> label = Get<Text>()) {
        label->text = std::move(text);
    }
}

void LanguageMesh::Show(std::string text) {
    if (const Ref<WorldText> label = Get<WorldText>()) {
        label->text = std::move(text);
    }
}

// The first match wins: with {"a", "b", "a"}, "a" gives 0 and "c" gives -1.
int Language::GetLanguage(const std::string& c) const {
    const auto found = std::ranges::find(text, c);
    return found == text.end() ? -1 : static_cast<int>(found - text.begin());
}

void Language::Remove(int index) {
    text = ArrayHelper::Remove(index, text);
}

void Language::Copy(int index) {
    if (index >= 0 && index < Count()) {
        Add(text[index]);
    }
}

}  // namespace snug
