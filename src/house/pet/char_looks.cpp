/*
 * Builds the pet's visible skin and keeps mud, bubble, name and facing in step with its needs and
 * movement. LoadCharObject swaps the skin for that of the current accessory, gathers its mud and
 * shadow parts and hangs a new name and status display on it. CalculateStatus and
 * CalculateDirection then work on those parts, so the skin must be loaded first.
 */
#include "house/item_manager.h"
#include "house/pet/char_controller.h"
#include "house/pet/char_interact.h"
#include "house/pet/char_scale.h"
#include "house/pet/char_status.h"
#include "house/pet/need_levels.h"
#include "platform/anim/animator.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/world_text.h"
#include "platform/nav/agent.h"

namespace snug {
namespace {

// The position of a tag here is the index of its list in _dirties, so both must have the same
// length.
constexpr std::array<std::string_view, 3> kDirtTags = {"Dirty", "Dirty_L", "Dirty_LD"};
constexpr Color kShadowColor = Color::Hex(0x000000, 0.3f);
// From the status bubble.
constexpr Vec3 kNameOffset(0, -2.5f, -10);
constexpr Vec3 kBubbleOffset(0, 0, -10);

// Mud shows below this share of Bath, and a filthy pet loses this much Health a second.
constexpr float kCleanEnough = 0.5f;
constexpr float kHealthLostToFilth = 0.02f;

}  // namespace

void CharController::LoadCharObject() {
    // The bubble hangs from the old skin, so it moves back to the pet before that skin is removed
    // and would take it along.
    iconStatusObject->SetParent(&Owner(), Keep::Local);
    iconStatusObject->RemoveChildren();
    const std::string state = anim ? anim->State() : "";
    if (charObject) {
        charObject->Remove();
    }

    // A record from elsewhere may name an accessory that this pet does not have.
    const auto accessory = static_cast<size_t>(playerPet->accessoryId);
    // With 3 looks, id 3 falls back to look 0, and so does a negative id, which turns into a huge
    // size_t. The list must hold at least one look, or at() throws.
    charObject =
        skinPrefabs.at(accessory < skinPrefabs.size() ? accessory : 0).Instantiate(&Owner());
    charObject->SetLocalPosition(Vec3(0));
    anim = charObject->Get<Animator>();
    if (!state.empty()) {
        anim->Play(state);
    }
    _dirties = {};
    charObject->ForEach([this](Object& part) { AdoptSkinPart(part); });
    ShowDirt();

    // The name and the bubble go along when a clip carries the pet away, as down a slide.
    Object* overhead = charObject->Children().at(0);
    petNameText = Template::Load("Prefabs/Pets/PetNamePrefab").Instantiate<WorldText>(overhead);
    petNameText->Owner().SetLocalPosition(_statusPlace + kNameOffset);
    SetName();

    iconStatusObject->SetParent(overhead, Keep::Local);
    iconStatusObject->SetLocalPosition(_statusPlace / Vec3(charObject->LocalScale(), 1));
    // Cancels the skin's own scale: at scale 2 the bubble gets 0.5.
    iconStatusObject->SetLocalScale(1.0f / charObject->LocalScale());
    iconStatusObject->SetActive(false);
    // Makes the next need count as a change, so that CalculateStatus loads its icon into the new
    // display.
    iconStatus = StatValueType::Xp;
    charStatus = Template::Load("Prefabs/Pets/PetStatusPrefab")
                     .Instantiate<CharStatus>(iconStatusObject.Get());
    charStatus->Owner().SetLocalPosition(kBubbleOffset);
}

void CharController::AdoptSkinPart(Object& part) {
    if (const auto tag = std::ranges::find(kDirtTags, part.tag); tag != kDirtTags.end()) {
        _dirties[tag - kDirtTags.begin()].emplace_back(&part);
    } else if (part.tag == "Shadow") {
        shadow = &part;
        originalShadowScale = part.LocalScale();
        part.Get<Sprite>()->color = kShadowColor;
    }
}

void CharController::SetName() {
    petNameText->text = playerPet->petName;
}

void CharController::CalculateData() {
    if (ItemManager::instance) {
        stats.AddStat(ItemManager::instance->reduceStat);
    }
    ShowDirt();
    if (stats.GetRatio(StatValueType::Bath) < kUrgentNeed) {
        stats.AddValue(StatValueType::Health, -kHealthLostToFilth);
    }
}

void CharController::ShowDirt() {
    // At a Bath ratio of 0.5 or more nothing shows. At 0.25 dirtiness is 1 - 0.25 / 0.5 = 0.5, so
    // a view with 4 overlays shows the first 2; at 0 all 4 show.
    const float dirtiness = 1 - stats.GetRatio(StatValueType::Bath) / kCleanEnough;
    for (const auto& overlays : _dirties) {
        for (size_t i = 0; i < overlays.size(); ++i) {
            overlays[i]->SetActive(float(i) < dirtiness * float(overlays.size()));
        }
    }
}

void CharController::CalculateStatus() {
    const StatValueType lastIconStatus = iconStatus;
    // The need that the current action serves comes first. Failing that, the first need in enum
    // order below kLowNeed wins, since the test for Xp fails once one is found.
    iconStatus = GetStatValueType(actionType);
    for (const StatValueType need : EnumValues<StatValueType>()) {
        if (iconStatus == StatValueType::Xp && stats.GetRatio(need) < kLowNeed) {
            iconStatus = need;
        }
    }
    iconStatusObject->SetActive(iconStatus != StatValueType::Xp);
    charStatus->SetProgress(stats.GetRatio(iconStatus));
    if (iconStatus != lastIconStatus && iconStatus != StatValueType::Xp) {
        charStatus->Load(iconStatus);
    }
}

// The skin is drawn facing left. The bubble hangs from it, and is turned back to stay readable.
void CharController::CalculateDirection() {
    if (charInteract->interactType != InteractType::Drag) {
        direction = agent->IsHeadingLeft() ? Direction::L : Direction::R;
    }
    charObject->SetMirrored(direction == Direction::R);
    iconStatusObject->SetMirrored(direction == Direction::R);
    petNameText->Owner().SetMirrored(direction == Direction::R);
}

bool CharController::CheckSick() {
    if (IsUnwell()) {
        // Health is looked at first, so a pet both sick and injured shows the sickness.
        anim->Play(stats.GetRatio(StatValueType::Health) < kUrgentNeed ? "Sick" : "Injured_L");
    }
    return IsUnwell();
}

}  // namespace snug
