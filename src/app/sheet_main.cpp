// snuggery-sheet: lays out drawings and posed templates on a labelled contact sheet.

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/core/template.h"
#include "platform/gfx/overlay.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/text.h"

namespace snug {
namespace {

// Pixels at the foot of each cell. With the padding, a cell of 300 by 300 leaves 284 by 266 for
// the drawing.
constexpr float kLabelHeight = 26;
constexpr float kPadding = 8;
constexpr int kDefaultSheetWidth = 1800;
// In world units: the least area shown for an item that has no bounds of its own.
constexpr Box kLeastBounds{{-1, -1}, {1, 1}};
constexpr TextStyle kLabelStyle{.size = 17, .minSize = 10};

struct Options {
    std::vector<std::string> items;
    std::string output = "sheet.png";
    std::vector<std::string> states;
    std::vector<float> times;
    // Counts only when `times` is empty.
    int frames = 1;
    float play = 0;
    std::array<int, 2> cell{300, 300};
    // 0 lets Arrange choose by the width of a cell.
    int columns = 0;
    float scale = 1.5f;
    std::string background = "C9E6D5";
};

// Holds an object for each cell and draws them all as one overlay. The options must be set before
// the first Add, which reads the states and times, and Arrange must follow the last Add, since it
// counts the cells.
class Sheet : public Overlay {
public:
    void SetOptions(const Options& options) { _options = options; }
    void Add(const std::string& item);
    // Sizes the screen to the cells.
    void Arrange();
    void Draw(Painter& painter) override;

private:
    struct Cell {
        std::string label;
        Ref<Object> object;
        // Cells of one item share a frame, so that its poses can be compared.
        int item;
    };

    void AddTemplate(const std::string& label, Json description);
    void AddPose(const std::string& label, const Template& made, const std::string& state);
    Box BoundsOfItem(int item) const;

    Options _options;
    std::vector<Cell> _cells;
    // Also the number that the next item gets.
    int _itemCount = 0;
};

// Only looks matter here, and the game's own components are not even linked in.
void KeepLooksOnly(Json& node) {
    // A component type that is not registered here goes as well, so a template can be built
    // without the code behind its behaviour.
    if (Json* components = node.Find("components")) {
        std::erase_if(components->AsObject(), [](const auto& entry) {
            const ComponentType* type = ComponentType::Named(entry.first);
            return !type || !(type->IsA("Visual") || type->IsA("Animator"));
        });
    }
    if (Json* children = node.Find("children")) {
        for (auto& entry : children->AsObject()) {
            KeepLooksOnly(entry.second);
        }
    }
}

// The files and derived drawings whose paths begin with `start`.
std::vector<std::string> PathsStartingWith(const std::string& start) {
    const std::string folder = start.substr(0, start.rfind('/'));
    std::vector<std::string> paths = Resources::List(folder, ".svg");
    for (const std::string& path : Resources::List(folder, ".json")) {
        // An index of derived drawings: its keys are names beside it. The key "lamp" in
        // "Art/Ui/drawings" gives "Art/Ui/lamp".
        if (path.ends_with("/drawings")) {
            const Json list = Resources::ReadJson(path);
            for (const auto& entry : list.AsObject()) {
                paths.push_back(path.substr(0, path.rfind('/') + 1) + entry.first);
            }
        } else if (path.starts_with("Prefabs/")) {
            paths.push_back(path);
        }
    }
    // The listing took in the whole folder, so what does not begin with `start` goes now.
    std::erase_if(paths, [&](const std::string& path) { return !path.starts_with(start); });
    return paths;
}

// The order of the tests matters: JSON is known by its brace before a closing * is looked for, and
// whatever is not a template is taken for a drawing.
void Sheet::Add(const std::string& item) {
    const std::string label = item.substr(item.rfind('/') + 1);
    if (item.starts_with('{')) {
        std::string error;
        const std::optional<Json> written = Json::ParseRelaxed(item, &error);
        if (!written) {
            throw ContentError(item, error);
        }
        // Written JSON has no path to be named after, so its item number is its label.
        AddTemplate(std::to_string(_itemCount), Template::FromJson(*written, item).Description());
    } else if (item.ends_with('*')) {
        // Each match goes through Add again and becomes an item of its own, with its own scale. No
        // match adds nothing, which Arrange refuses only if the whole sheet is empty.
        for (const std::string& path : PathsStartingWith(item.substr(0, item.size() - 1))) {
            Add(path);
        }
    } else if (Template::Exists(item)) {
        AddTemplate(label, Template::Load(item).Description());
    } else {
        Object& object = Object::Create(label, &Owner());
        object.Add<Sprite>().drawing = Drawing::Load(item);
        _cells.push_back({label, &object, _itemCount++});
    }
}

void Sheet::AddTemplate(const std::string& label, Json description) {
    KeepLooksOnly(description);
    // A template that is stored inactive would otherwise show nothing, as BoundsOfItem measures
    // active sprites only.
    description.Set("active", true);
    const Template made = Template::FromJson(std::move(description), label);
    // With no states asked for, the template gets a single cell, unposed.
    if (_options.states.empty()) {
        _cells.push_back({label, made.Instantiate(&Owner()), _itemCount});
    }
    for (const std::string& state : _options.states) {
        AddPose(label, made, state);
    }
    // Raised only after the last pose, so that all of this template's cells carry the same number.
    ++_itemCount;
}

void Sheet::AddPose(const std::string& label, const Template& made, const std::string& state) {
    const int count = _options.times.empty() ? _options.frames : int(_options.times.size());
    for (int frame = 0; frame < count; ++frame) {
        // Each cell needs its own copy, because all poses are drawn together at the end.
        const Ref<Object> object = made.Instantiate(&Owner());
        // Stays as the label if no animator below the object has the state, so a mistyped name
        // shows on the sheet.
        std::string pose = "has no " + state;
        for (const Ref<Animator>& animator : object->GetAllInChildren<Animator>()) {
            if (animator->HasState(state)) {
                const int layer = animator->clips.Find(state)->layer;
                animator->Replay(state);
                // Moments are spread from the start and stop short of the end: 4 frames of a state
                // of 1 second fall at 0, 0.25, 0.5 and 0.75.
                const float time = _options.times.empty()
                                       ? animator->Length(layer) * float(frame) / float(count)
                                       : _options.times[frame];
                animator->SetTime(time, layer);
                animator->Pose();
                pose = fmt::format("{} {:.2f}", state, time);
            }
        }
        _cells.push_back({fmt::format("{} {}", label, pose), object, _itemCount});
    }
}

void Sheet::Arrange() {
    const int count = static_cast<int>(_cells.size());
    if (count == 0) {
        throw std::runtime_error("Nothing matches.");
    }
    if (_options.columns == 0) {
        // Cells 300 wide give 1800 / 300 = 6 columns, but two cells give 2, and a cell wider than
        // 1800 still gives 1. The check above keeps the upper limit from falling below 1.
        _options.columns = std::clamp(kDefaultSheetWidth / _options.cell[0], 1, count);
    }
    // Rounded up: 7 cells in 6 columns take 2 rows.
    const int rows = (count + _options.columns - 1) / _options.columns;
    const int width = _options.columns * _options.cell[0];
    const int height = rows * _options.cell[1];
    if (std::max(width, height) > Picture::kMaxSide) {
        throw std::runtime_error("That is too much for one sheet: try a smaller --cell.");
    }
    Screen::SetSize(width, height);
}

// The area that covers the active sprites in every cell of the item, as they stand when called.
// All poses are then drawn at one scale and about one centre, so movement between them shows.
Box Sheet::BoundsOfItem(int item) const {
    std::optional<Box> bounds;
    for (const Cell& cell : _cells) {
        if (cell.item == item) {
            for (const Ref<Sprite>& sprite :
                 cell.object->GetAllInChildren<Sprite>(Search::Active)) {
                // The first sprite stands in for the missing bounds, so the origin is not drawn
                // into the area by mistake.
                bounds = bounds.value_or(sprite->WorldBounds()).Union(sprite->WorldBounds());
            }
        }
    }
    // With nothing to measure, the area is what a cell shows at the full --scale about the origin,
    // and no less than the least bounds. That also keeps Draw from dividing by zero.
    const float plainScale = _options.scale * kPixelsPerUnit;
    const Box plain = Box::Around({0, 0}, Vec2(_options.cell[0], _options.cell[1]) / plainScale);
    return bounds && !bounds->IsEmpty() ? *bounds : plain.Union(kLeastBounds);
}

void Sheet::Draw(Painter& painter) {
    // The option's check has already refused text that is not a colour, so there is a value here.
    painter.Fill({}, {{0, 0}, Screen::Size()}, Color::Parse(_options.background).value());
    const Vec2 size(_options.cell[0], _options.cell[1]);
    for (int index = 0; const Cell& cell : _cells) {
        // The lower left corner of the cell, with y going up and rows filled from the top. In 6
        // columns, index 7 is column 1 and lies two cell heights below the top.
        const Vec2 corner = Vec2(0, Screen::Height()) +
                            size * Vec2(index % _options.columns, -1 - index / _options.columns);
        ++index;
        const Box room{corner + Vec2(kPadding, kLabelHeight), corner + size - kPadding};
        const Box bounds = BoundsOfItem(cell.item);
        const Vec2 fit = room.Size() / bounds.Size();
        // The tighter side decides, so the whole item fits. Small art is enlarged no further than
        // --scale.
        const float scale = std::min({fit.x, fit.y, _options.scale * kPixelsPerUnit});
        // Puts the centre of the bounds at the centre of the room, moved to a whole pixel.
        const Affine place =
            Affine::From(glm::round(room.Centre() - bounds.Centre() * scale), 0, Vec2(scale));

        // Keeps long labels, stray parts and the line below, which is wider than the cell, out of
        // the neighbouring cells.
        painter.PushClip({corner, corner + size});
        painter.SetUsualScale(scale / kPixelsPerUnit);
        // A faint level line and a short upright mark show where the origin lies.
        painter.Fill({}, Box::Around(place.origin, {size.x * 2, 1}), kInk.WithAlpha(0.15f));
        painter.Fill({}, Box::Around(place.origin, {1, 16}), kInk.WithAlpha(0.15f));
        DrawVisuals(painter, *cell.object, place * cell.object->LocalTransform());
        const Box labelBox{corner, corner + Vec2(size.x, kLabelHeight)};
        painter.DrawText(TextLayout(cell.label, kLabelStyle, labelBox), {}, kInk);
        painter.PopClip();
    }
}

void Describe(CLI::App& app, Options& options) {
    app.add_option("item", options.items,
                   "A drawing, a template, a template written as JSON, or a path's start and a *")
        ->required();
    app.add_option("-o,--output", options.output, "The PNG to write");
    // The commas part the values, and taking no extra arguments keeps an item that follows the
    // option from being read as another state. The same goes for --times.
    app.add_option("--states", options.states, "Animator states to pose each template in: A,B")
        ->delimiter(',')
        ->allow_extra_args(false);
    app.add_option("--times", options.times, "Seconds into each state: 0,0.25")
        ->delimiter(',')
        ->allow_extra_args(false);
    app.add_option("--frames", options.frames, "Or this many moments, spread over each state")
        ->check(CLI::Range(1, 64));
    app.add_option("--play", options.play, "Seconds to let pass first, for particles");
    app.add_option("--cell", options.cell, "The size of a cell: 300x300")
        ->delimiter('x')
        ->check(CLI::Range(64, Picture::kMaxSide));
    app.add_option("--columns", options.columns, "Cells to a row")->check(CLI::Range(1, 128));
    app.add_option("--scale", options.scale, "The most pixels to a px of art")
        ->check(CLI::PositiveNumber);
    // The check answers with the error's text, and an empty one accepts the value.
    app.add_option("--background", options.background, "A colour: RRGGBB")
        ->check([](const std::string& text) { return Color::Parse(text) ? "" : "not a colour"; });
}

int Run(const Options& options) {
    // Made first and destroyed last, as the objects below live within it.
    Runtime runtime({});
    Sheet& sheet = Object::Create("Sheet").Add<Sheet>();
    sheet.SetOptions(options);
    for (const std::string& item : options.items) {
        sheet.Add(item);
    }
    sheet.Arrange();
    // Steps whole frames until the time is reached, so it may run slightly past it.
    while (Time::Now() < options.play) {
        runtime.Frame();
    }
    Screen::Capture().SavePng(options.output);
    // An exception counted by the runtime fails the program, though the picture has been written
    // by then.
    return Runtime::ExceptionCount() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace snug

int main(int argc, char** argv) try {
    CLI::App app("Lays out drawings, or templates in given poses, on a contact sheet.");
    snug::Options options;
    snug::Describe(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        return app.exit(help);
    }
    return snug::Run(options);
} catch (const std::exception& error) {
    fmt::print(stderr, "snuggery-sheet: {}\n", error.what());
    return 1;
}
