/*
 * Drives the buttons, character choice and texts around the hopper. Buttons turn into messages to
 * a target object, or into scene loads and opened addresses. The character choice and the record
 * texts meet the game through Preferences: the choice reads the tokens and stores an unlocked
 * pick, and the records are read once, when their component starts.
 */
#include "minigames/hopper/scene/controls.h"

#include <fmt/format.h>

#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/gfx/sprite.h"
#include "platform/io/device.h"
#include "platform/io/preferences.h"
#include "platform/widgets/text.h"

namespace snug::Skyleap {
namespace {

constexpr float kLockedOpacity = 0.3f;

}  // namespace

SNUG_COMPONENT(SKLButtonFunction, Component,
               SNUG_FIELDS(targetTag, targetObject, mouseDownFunction, mouseUpFunction),
               SNUG_MESSAGES(ExecuteMouseDown, ExecuteMouseUp));
SNUG_COMPONENT(SKLLoadLevel, Component, SNUG_MESSAGES(LoadURL, LoadLevel, RestartLevel));
SNUG_COMPONENT(SKLPlayerSelection, Component,
               SNUG_FIELDS(playerList, currentPlayer, currentPlayerKey, tokens, tokensKey,
                           tokenIcon),
               SNUG_MESSAGES(SetPlayer, ChangePlayer));
SNUG_COMPONENT(SKLStatistics, Component);
SNUG_COMPONENT(SKLTextByPlatform, Component, SNUG_FIELDS(computerText, mobileText, consoleText));

void SKLButtonFunction::OnStarted() {
    // A target set in the scene wins over the tag. The search is done once, here, so an object
    // that gets the tag later is not picked up.
    if (!targetObject) {
        targetObject = Scene::FindWithTag(targetTag);
    }
}

void SKLButtonFunction::Send(const std::string& message) {
    // Without a target the press or release is dropped silently.
    if (targetObject) {
        targetObject->Send(message);
    }
}

void SKLLoadLevel::LoadURL(const std::string& urlName) {
    Device::Get().OpenUrl(urlName);
}

void SKLLoadLevel::LoadLevel(const std::string& levelName) {
    Scene::Load(levelName);
}

void SKLLoadLevel::RestartLevel() {
    Scene::Load(Scene::Name());
}

void SKLPlayerSelection::OnStarted() {
    // The fields' own values serve as defaults for a player who has nothing stored yet.
    tokens = Preferences::Get().GetFloat(tokensKey, tokens);
    currentPlayer = Preferences::Get().GetInt(currentPlayerKey, currentPlayer);
    // The list may have become shorter since the choice was stored.
    ChangePlayer(0);
}

// `playerNumber` must be an index into the list, as `at` throws otherwise. ChangePlayer brings it
// into range before it calls this.
void SKLPlayerSelection::SetPlayer(int playerNumber) {
    const Types::PlayerUnlock& chosen = playerList.at(playerNumber);
    for (const Types::PlayerUnlock& entry : playerList) {
        // Entries are compared by address, so exactly one counts as chosen even if two have the
        // same contents.
        entry.playerIcon->SetActive(&entry == &chosen);
    }
    // With a price of 100 and 60 tokens, 40 are missing and the character is locked. At a price of
    // 60 nothing is missing, so having just enough unlocks it.
    const float missing = static_cast<float>(chosen.tokensToUnlock) - tokens;
    const bool isLocked = missing > 0;
    for (const Ref<Sprite>& sprite : chosen.playerIcon->GetAllInChildren<Sprite>()) {
        // Set in both cases, so that an icon made faint earlier becomes solid again once its
        // character is unlocked.
        sprite->color.a = isLocked ? kLockedOpacity : 1;
    }
    tokenIcon->SetActive(isLocked);
    if (isLocked) {
        tokenIcon->Find("Text")->Get<Text>()->text = fmt::format("{}", missing);
    } else {
        // A locked character can be looked at but is not stored, so the next start returns to the
        // last unlocked one.
        Preferences::Get().SetInt(currentPlayerKey, playerNumber);
        Preferences::Get().SetInt(kCharactersUnlockedKey, playerNumber);
    }
}

// A step past an end goes to the opposite end, whatever its size. With four characters, 3 and a
// step of 1 or 2 both give 0, and 0 with a step of -1 gives 3. A step of 0 only checks the range
// and refreshes the display. The list needs at least one entry.
void SKLPlayerSelection::ChangePlayer(int changeValue) {
    const int last = static_cast<int>(playerList.size()) - 1;
    currentPlayer += changeValue;
    if (currentPlayer > last) {
        currentPlayer = 0;
    } else if (currentPlayer < 0) {
        currentPlayer = last;
    }
    SetPlayer(currentPlayer);
}

void SKLStatistics::OnStarted() {
    const auto write = [](std::string_view name, std::string_view label, auto value) {
        // A scene may carry just some of these texts; a name that is not found is skipped.
        if (const Ref<Object> line = Scene::Find(name)) {
            line->Get<Text>()->text = fmt::format("{}{}", label, value);
        }
    };
    const Preferences& store = Preferences::Get();
    write("TextDistance", "LONGEST DISTANCE: ", store.GetInt(kLongestDistanceKey));
    write("TextStreak", "LONGEST STREAK: ", store.GetInt(kLongestStreakKey));
    write("TextTokens", "TOTAL TOKENS: ", store.GetFloat(kTokensKey));
    write("TextPowerups", "TOTAL POWERUPS: ", store.GetInt(kTotalPowerupsKey));
    write("TextPowerupStreak", "LONGEST POWERUP: ", store.GetInt(kLongestPowerupKey));
    // The default of 1 is shown until a choice has been stored.
    write("TextCharacters", "CHARACTERS UNLOCKED: ", store.GetInt(kCharactersUnlockedKey, 1));
}

void SKLTextByPlatform::OnStarted() {
    // The pairs refer to the component's own strings without copying them, which is fine as the
    // table lives only for this call.
    const std::pair<std::string_view, const std::string&> texts[] = {
        {"Windows", computerText},      {"macOS", computerText},  {"Darwin", computerText},
        {"Linux", computerText},        {"iOS", mobileText},      {"Android", mobileText},
        {"PlayStation 4", consoleText}, {"Xbox One", consoleText}};
    for (const auto& [platform, text] : texts) {
        if (Device::Get().platform == platform) {
            // On a platform that is not in the table, the text keeps what the scene gave it.
            Get<Text>()->text = text;
        }
    }
}

}  // namespace snug::Skyleap
