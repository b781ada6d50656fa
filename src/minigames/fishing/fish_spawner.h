#pragma once

#include "minigames/framework/marker_spawner.h"

namespace snug {

// Makes the water actors of one kind, each of its own size and at its own depth.
class FishSpawner final : public MarkerSpawner {
private:
    void Place(const Template& prefab, Vec3 point) override;
};

}  // namespace snug
