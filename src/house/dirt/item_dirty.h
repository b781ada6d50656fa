#pragma once

#include "game/player/item_save_data.h"
#include "platform/core/object.h"

namespace snug {

// A puddle, a poo or rubbish on the floor. It soils the pets that walk into it, and a press cleans
// it up.
class ItemDirty final : public Component {
public:
    ItemSaveDataType itemType = ItemSaveDataType::Rubbish;
    // How much there is to clean, which sets its size too.
    float dirty = 0;
    // It lies in a toilet, and goes away by itself.
    bool isClearning = false;

    void OnStarted() override { ShowAmount(); }
    void OnFrame() override;
    void OnPointerDown() override;
    void OnContactBegin(Collider& other) override;

    // Takes that much off, and removes it when nothing is left.
    void OnClean(float clean);

private:
    void ShowAmount();
};

// What cleaning up one piece of dirt earns: a star at that place, and a step of the achievements.
void RewardCleaning(Vec3 position);

}  // namespace snug
