#pragma once

#include "minigames/framework/marker_spawner.h"

namespace snug {

// Makes the animals of the farmyard, which may hide at any of its markers.
class AnimalSpawner final : public MarkerSpawner {
public:
    // The animals' top speed.
    float speed = 10;

private:
    void Place(const Template& prefab, Vec3 point) override;
};

}  // namespace snug
