#pragma once

#include "game/links/live_pet.h"

namespace snug {

class Image;
class Text;

// One stat of a pet or item, as a figure or as a bar.
class StatBoxUI final : public Component {
public:
    Ref<Text> statName;
    // Its parent is the bar.
    Ref<Image> progress;
    Ref<Image> statIcon;
    Ref<Text> statValue;

    // `isAdd` puts a plus before a figure.
    void Load(const Stat& stat, bool isValue, bool isAdd);
    // Keeps the bar at that pet's stat.
    void Follow(Ref<LivePet> pet) { _pet = std::move(pet); }

    void OnFrame() override;

private:
    void ShowBar(float value);

    StatValueType _type = StatValueType::Toy;
    Ref<LivePet> _pet;
};

}  // namespace snug
