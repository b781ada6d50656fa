#pragma once

#include <string_view>

#include "platform/core/object.h"
#include "platform/gfx/input_event.h"

// The player's pointer (the mouse, or the first finger) and keys, as they stand in this frame.
//
// A press goes to the interface if that is under it. Otherwise it goes to the frontmost collider
// whose object has `OnPointerDown` or `OnPointerUp`, and that object gets the release as well.
namespace snug::Input {

// Queues an event for the next frame. A press always lasts for at least one frame.
void Post(InputEvent event);

// In screen pixels from the lower left corner, and as the main camera sees it.
Vec2 ScreenPosition();
Vec2 WorldPosition();

// Wherever it was pressed, the interface included.
bool IsPointerHeld();
bool WasPointerPressed();
bool WasPointerReleased();
// The latest press has moved too far to be a tap. Unlike a distance in the world, this holds while
// the view is being dragged along with the pointer.
bool HasPointerDragged();

bool IsPointerOverInterface();
// The latest press began on the interface.
bool IsPressOnInterface();
// Whether an object has a running component that takes presses.
bool IsReceiver(const Object& object);
// The object of the world that a press at a point would go to, were the interface not there.
Ref<Object> ReceiverAt(Vec2 screenPoint);

bool IsKeyHeld(Key key);
bool WasKeyPressed(Key key);

// Buttons by name: "Jump" is the space bar, or a press that the interface did not take.
bool IsButtonHeld(std::string_view name);
bool WasButtonPressed(std::string_view name);
bool WasButtonReleased(std::string_view name);

}  // namespace snug::Input
