#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/gfx/picture.h"

namespace snug {

// What the game is shown on: the Window if one is open, otherwise a surface that exists only once
// a picture is asked for. Screen points are real pixels from the lower left corner, y up.
namespace Screen {

// 1280 x 720 until it is set.
Vec2 Size();
int Width();
int Height();
// For a run without a window; a window keeps the size up to date itself.
void SetSize(int width, int height);

// Paints the scene as it stands now, complete and at full sharpness.
Picture Capture();

// Starts making the pixels for all that is on or near the screen, hidden pieces included. A loading
// screen calls it every frame, and stays up until it returns true. Always true without a window.
bool Prepare();

// For as long as overlays of this order and above hide the whole screen, as a loading screen does,
// frames paint only those, and what lies under them is only rehearsed. None by default.
void SetCover(std::optional<int> order);

// How many screens of pixels the window's frames have filled since the first call; none without a
// window.
// Whether a window shows the frames.
bool HasWindow();
double FilledScreens();
// How many bytes the textures of the drawings' pixels take; none without a window.
long TextureBytes();

// The milliseconds that the window's frames have spent, since it opened, waiting for the last
// frame's pixels to be filled and shown, and handing their draws to the driver; none without one.
struct ShowingTime {
    double waiting = 0;
    double drawing = 0;
};
ShowingTime TimeSpentShowing();

// The draws that the window's frames have handed to the driver since it opened, and how many of
// them changed its texture, sampler or program; none without a window, or where SDL's renderer
// draws them.
struct DrawCounts {
    long draws = 0;
    long changes = 0;
};
DrawCounts DrawsHanded();

}  // namespace Screen

}  // namespace snug
