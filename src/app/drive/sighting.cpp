/*
 * Lists what is on the screen and finds in that list what a command names. SurveyScreen walks the
 * canvases first and the world after them, since a cover found in the interface also hides the
 * world. Target::Take parses a name, a quoted text or a point, and Find matches it against a fresh
 * survey. A Sighting then works out where a press would reach its object, or which list must
 * scroll first.
 */
#include "app/drive/sighting.h"

#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/core/text.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/world_text.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/interface_pointer.h"
#include "platform/widgets/popup.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text.h"

namespace snug {
namespace {

// A press is tried at so many points from the middle of a box towards each side.
constexpr int kProbesOut = 5;

Box WholeScreen() {
    return {Vec2(0), Screen::Size()};
}

bool IsWithin(const Object* object, const Object& ancestor) {
    while (object && object != &ancestor) {
        object = object->Parent();
    }
    return object != nullptr;
}

// A popup counts as a cover whatever its size. An image has to block the pointer and leave less
// than one pixel free each way.
bool CoversScreen(const Object& object, const Box& seen) {
    const Image* image = object.Peek<Image>();
    const bool blocks = image && image->IsEnabled() && image->blocksPointer;
    const Vec2 gap = Screen::Size() - seen.Size();
    return object.Peek<Popup>() || (blocks && gap.x < 1 && gap.y < 1);
}

class Survey {
public:
    std::vector<Sighting> sightings;

    // Covering comes before the object is added, so a cover does not hide itself. Parents are
    // added before children, which gives the order from back to front.
    void AddInterface(Object& object, Box window) {
        const Box box = Rect::ScreenBoundsOf(object);
        const Box seen = box.Intersection(window);
        if (CoversScreen(object, seen)) {
            CoverAllBut(object);
        }
        sightings.push_back({&object, box, seen, true});
        // Clipping narrows the window for what is below this object, not for the object itself.
        if (const Rect* rect = object.Peek<Rect>(); rect && rect->clip) {
            window = seen;
        }
        for (Object* child : object.Children()) {
            if (child->IsActiveSelf()) {
                AddInterface(*child, window);
            }
        }
    }

    // Returns the box round the sprites and colliders at and below the object.
    std::optional<Box> AddWorld(Object& object, const Affine& toScreen) {
        if (!object.IsActiveSelf() || object.Peek<Canvas>()) {
            return std::nullopt;
        }
        // The place is taken now so that the parent precedes its children, and kept as an index
        // because growing the vector can move its elements.
        const size_t index = sightings.size();
        sightings.emplace_back();
        std::optional<Box> extent;
        const auto include = [&](const Box& box) { extent = box.Union(extent.value_or(box)); };
        if (const Sprite* sprite = object.Peek<Sprite>()) {
            include(toScreen.Apply(sprite->WorldBounds()));
        }
        if (const Collider* collider = object.Peek<Collider>()) {
            include(toScreen.Apply(collider->Bounds()));
        }
        for (Object* child : object.Children()) {
            if (const std::optional<Box> below = AddWorld(*child, toScreen)) {
                include(*below);
            }
        }
        // With nothing to measure, the object gets a small box round its position. That box is not
        // returned, so it does not stretch the parent's.
        const Box box = extent.value_or(Box::Around(toScreen.Apply(object.Position()), Vec2(2)));
        sightings[index] = {&object, box, box.Intersection(WholeScreen()), false, _isWorldCovered};
        return extent;
    }

private:
    void CoverAllBut(const Object& cover) {
        _isWorldCovered = true;
        // Ancestors of the cover stay uncovered, as they contain it. Objects added later lie in
        // front and are left alone.
        for (Sighting& behind : sightings) {
            behind.isCovered = !IsWithin(&cover, *behind.object);
        }
    }

    bool _isWorldCovered = false;
};

// The first point that passes the test, from the middle of the box outwards.
std::optional<Vec2> Probe(const Box& box, const std::function<bool(Vec2)>& passes) {
    // Five steps each way keep the points inside the box: 110 pixels across gives steps of 10, so
    // the outermost point is 50 from the middle and 5 from the edge.
    const Vec2 step = box.Size() / (2.0f * kProbesOut + 1);
    for (int ring = 0; ring <= kProbesOut; ++ring) {
        for (int x = -ring; x <= ring; ++x) {
            // Only the border of each ring is visited: its two side columns in full, the others at
            // both ends. Ring 0 takes the step of 1, without which the loop would not advance.
            for (int y = -ring; y <= ring; y += std::abs(x) == ring ? 1 : 2 * ring) {
                if (const Vec2 point = box.Centre() + Vec2(x, y) * step; passes(point)) {
                    return point;
                }
            }
        }
    }
    return std::nullopt;
}

// Where no control is involved, or the nearest one is a scrolling list, the middle will do.
// Otherwise the point has to hit that very control, not another lying over it.
std::optional<Vec2> InterfacePressPoint(const Object& object, const Box& seen) {
    const Ref<Popup> popup = object.GetInParents<Popup>();
    if (popup && popup->IsAnimating()) {
        return std::nullopt;
    }
    const Ref<Control> control = object.GetInParents<Control>();
    if (!control || control->Get<ScrollView>()) {
        return seen.Centre();
    }
    return Probe(seen, [&](Vec2 point) { return HitInterface(point).control == control; });
}

std::optional<Vec2> WorldPressPoint(Object& object, const Box& seen) {
    bool takesPresses = false;
    object.ForEach([&](const Object& part) { takesPresses |= Input::IsReceiver(part); },
                   Search::Active);
    for (const Object* above = object.Parent(); above; above = above->Parent()) {
        takesPresses |= Input::IsReceiver(*above);
    }
    const auto reaches = [&](Vec2 point, bool exactly) {
        const Object* receiver = Input::ReceiverAt(point).Get();
        const bool isRelated =
            receiver && (IsWithin(receiver, object) || IsWithin(&object, *receiver));
        return !HitInterface(point).object &&
               (exactly ? receiver == &object : isRelated || !takesPresses);
    };
    // A point where the object itself takes the press is preferred. Failing that, one taken by a
    // part or parent will do, or, if none of them takes presses, any point clear of the interface.
    if (Input::IsReceiver(object)) {
        if (const auto point = Probe(seen, [&](Vec2 at) { return reaches(at, true); })) {
            return point;
        }
    }
    return Probe(seen, [&](Vec2 at) { return reaches(at, false); });
}

bool HasNameOrType(const Object& object, std::string_view name) {
    return object.name == name || std::ranges::any_of(object.Components(), [&](const auto& one) {
               const ComponentType* type = ComponentType::Of(typeid(*one));
               return type && type->IsA(name);
           });
}

}  // namespace

const std::string* Sighting::Text() const {
    if (const auto* label = object->Peek<snug::Text>()) {
        return &label->text;
    }
    const auto* sign = object->Peek<WorldText>();
    return sign ? &sign->text : nullptr;
}

std::optional<Vec2> Sighting::PressPoint() const {
    if (!IsOnScreen() || HidingList()) {
        return std::nullopt;
    }
    return isInterface ? InterfacePressPoint(*object, seen) : WorldPressPoint(*object, seen);
}

// In a list showing y 100 to 500, a row 40 high with its middle at 60 is hidden. One longer than
// the list never counts, since its middle need not come into view. The outermost list wins, as it
// has to bring the inner one in first.
Ref<ScrollView> Sighting::HidingList() const {
    Ref<ScrollView> outermost;
    for (const Object* above = object->Parent(); above && isInterface; above = above->Parent()) {
        ScrollView* list = above->Peek<ScrollView>();
        const Box window = list ? Rect::ScreenBoundsOf(*above) : Box{};
        const int axis = list && list->horizontal ? 0 : 1;
        if (list && !Range{window.min[axis], window.max[axis]}.Contains(box.Centre()[axis]) &&
            box.Size()[axis] < window.Size()[axis]) {
            outermost = list;
        }
    }
    return outermost;
}

std::vector<Sighting> SurveyScreen() {
    Runtime::Run(Phase::Pose);
    Canvas::LayOutNow();
    Survey survey;
    for (const Ref<Canvas>& canvas : Canvas::All()) {
        survey.AddInterface(canvas->Owner(), WholeScreen());
    }
    if (const Ref<Camera> camera = Camera::Main()) {
        for (Object* root : Scene::Roots()) {
            survey.AddWorld(*root, camera->ToScreen());
        }
    }
    return std::move(survey.sightings);
}

// `Row#2 0.5` gives the name Row and the number 2, and leaves `0.5` in the caller's arguments. A
// quoted text runs to the last quote, so it can contain quotes; a lone opening quote puts the end
// at 0 and throws.
Target Target::Take(std::string_view& arguments) {
    Target target;
    target._isText = arguments.starts_with('"');
    const size_t start = target._isText ? 1 : 0;
    const size_t end = target._isText ? arguments.rfind('"') : arguments.find_first_of(" #");
    if (arguments.empty() || end == 0) {
        throw std::invalid_argument("a target is missing, or its closing quote is");
    }
    target._name = arguments.substr(start, end - start);
    std::string_view rest = Trim(arguments.substr(target._name.size() + 2 * start));
    if (rest.starts_with('#')) {
        const std::string_view digits = rest.substr(1, rest.find(' ') - 1);
        target._number = ParseNumber<size_t>(digits);
        if (!target._number) {
            throw std::invalid_argument("a number must follow the #");
        }
        rest.remove_prefix(digits.size() + 1);
    }
    target._spelling = Trim(arguments.substr(0, arguments.size() - rest.size()));
    arguments = Trim(rest);
    return target;
}

// Points are written from the top left, as `tree` reports them: on a screen 720 high, `100,20` is
// y 700. Testing the sum refuses an infinity or NaN in either number.
std::optional<Vec2> Target::Point() const {
    const std::vector<std::string_view> parts = Split(_name, ',');
    const auto x = ParseNumber<float>(parts.front());
    const auto y = ParseNumber<float>(parts.back());
    if (_isText || parts.size() != 2 || !x || !y || !std::isfinite(*x + *y)) {
        return std::nullopt;
    }
    return Vec2(*x, Screen::Size().y - *y);
}

// The last part has to fit the object and the others its ancestors in order, with gaps allowed:
// `Shop/Buy` finds a Buy at any depth below a Shop.
bool Target::IsNamed(const Object& object) const {
    std::vector<std::string_view> path = Split(_name, '/');
    if (!HasNameOrType(object, path.back())) {
        return false;
    }
    path.pop_back();
    for (const Object* above = object.Parent(); above && !path.empty(); above = above->Parent()) {
        if (HasNameOrType(*above, path.back())) {
            path.pop_back();
        }
    }
    return path.empty();
}

// Texts that only contain the words count when none equals them, so "Play" prefers a label Play to
// Play again. The number counts from 0 after that choice, and one past the end finds nothing,
// which lets Await go on waiting.
std::vector<Sighting> Target::Find() const {
    std::vector<Sighting> matches;
    std::vector<Sighting> partial;
    for (const Sighting& one : SurveyScreen()) {
        const std::string* text = _isText ? one.Text() : nullptr;
        const bool fits = _isText ? text && text->find(_name) != text->npos : IsNamed(*one.object);
        if (fits && !one.isCovered && (one.IsOnScreen() || one.HidingList())) {
            (text && *text != _name ? partial : matches).push_back(one);
        }
    }
    if (matches.empty()) {
        matches = std::move(partial);
    }
    if (_number) {
        return *_number < matches.size() ? std::vector{matches[*_number]} : std::vector<Sighting>{};
    }
    return matches;
}

}  // namespace snug
