#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace snug {

class ScrollView;

// An active object as the player would come upon it. Boxes and points are screen pixels, y up.
struct Sighting {
    Ref<Object> object;
    Box box;
    // What the screen's edges and any list that it is in leave of the box.
    Box seen;
    bool isInterface = false;
    // Something that fills the screen, such as a popup's tint, lies over it.
    bool isCovered = false;

    bool IsOnScreen() const { return !isCovered && !seen.IsEmpty(); }
    // The text that it shows, if it is a text.
    const std::string* Text() const;
    // Where a press would reach it; none while something else is in the way.
    std::optional<Vec2> PressPoint() const;
    // The list that has to be scrolled to bring its middle into view, if any.
    Ref<ScrollView> HidingList() const;
};

// Every active object: the interface from back to front, and then the world.
std::vector<Sighting> SurveyScreen();

// What a driver's command points at.
class Target {
public:
    // Takes the target off the front of a command's arguments. Throws if there is none.
    static Target Take(std::string_view& arguments);

    const std::string& Spelling() const { return _spelling; }
    // Set when it is written as a point.
    std::optional<Vec2> Point() const;
    // The uncovered matches that are on screen or in a list; one at most if it has a number.
    std::vector<Sighting> Find() const;

private:
    bool IsNamed(const Object& object) const;

    std::string _spelling;
    std::string _name;
    bool _isText = false;
    std::optional<size_t> _number;
};

}  // namespace snug
