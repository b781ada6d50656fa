/*
 * Makes an animal as a child of the spawner's object, then gives it the top speed that its second
 * Load works from and the markers as hiding places.
 */
#include "minigames/chickens/animal_spawner.h"

#include "minigames/chickens/animal_controller.h"
#include "minigames/framework/gizmo_point.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(AnimalSpawner, MarkerSpawner, SNUG_FIELDS(speed));

void AnimalSpawner::Place(const Template& prefab, Vec3 point) {
    const auto animal = prefab.InstantiateAt(point, &Owner())->Get<AnimalController>();
    animal->maxSpeed = speed;
    animal->isMinigame = true;
    animal->fleePoints = Owner().GetAllInChildren<GizmoPoint>();
}

}  // namespace snug
