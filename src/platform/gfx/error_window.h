#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snug {

// A message drawn as its own window shows it: the lines as Pango sets them with the game's fonts,
// in every script the game speaks, and an OK button under them. It needs no run, since it is
// shown when none could be made.
struct ErrorPicture {
    int width = 0;
    int height = 0;
    // Opaque 0xAARRGGBB, row by row.
    std::vector<std::uint32_t> pixels;
    // Letters that no font had.
    int missingGlyphs = 0;
    // Whether the first paragraph reads from the right; the button then stands on the left.
    bool isRightToLeft = false;
    struct {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    } button;
};

ErrorPicture DrawErrorMessage(const std::string& message);

// Shows the message in a window of its own until the player closes it, by its OK button, Enter,
// Escape or the window's own close. False, with nothing shown, where that window cannot open.
bool ShowErrorWindow(const std::string& title, const std::string& message);

}  // namespace snug
