/*
 * Turns a drawing's path into a recipe, and the recipe into an artwork that is cached under that
 * path. Follow and Derive call each other: a path that names no SVG file is looked up in its
 * folder's list, whose entry leads to another path, until a file is reached. Changes are laid on
 * as the calls return, so the path that was asked for has the last word. Recipes made from one
 * file share its source, so its pieces can be known by their address.
 */
#include "platform/gfx/art/drawing_library.h"

#include <fmt/format.h>

#include <array>

#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "platform/gfx/art/svg_artwork.h"

namespace snug {
namespace {

// Derive accepts a depth of 16 and throws at 17, so a chain of sixteen list entries still
// resolves.
constexpr int kMaxDerivations = 16;
// Beside the threads that make pixels. One keeps ahead of a loading scene, and each more keeps
// megabytes of the renderings that it measures by.
constexpr unsigned kMeasurers = 1;
constexpr char kPalette[] = "Art/palette";
// The classes that a ramp's three colours go to.
constexpr std::array<std::string_view, 3> kRampEndings = {"-light", "", "-shade"};

// Cuts `text` at the first `mark`, and returns what followed it.
std::string_view CutOff(std::string_view& text, char mark) {
    // Without the mark, the rest is empty and the text stays whole. Cutting "a?b?c" at "?" leaves
    // "a" and returns "b?c".
    const std::size_t at = text.find(mark);
    const std::string_view rest = at == std::string::npos ? "" : text.substr(at + 1);
    text = text.substr(0, at);
    return rest;
}

std::string FillRule(std::string_view name, std::string_view ending, std::string_view colour) {
    if (colour == "none") {
        return fmt::format(".{}{}{{fill:none}}", name, ending);
    }
    if (!Color::Parse(colour)) {
        throw std::runtime_error(fmt::format("\"{}\" is neither a ramp nor a colour", colour));
    }
    // The bool counts as 0 or 1, so a leading "#" is dropped before the rule adds its own: "hat",
    // "-light" and "#ffcc00" give ".hat-light{fill:#ffcc00}".
    return fmt::format(".{}{}{{fill:#{}}}", name, ending, colour.substr(colour.starts_with('#')));
}

SvgRect CropOf(const Json& numbers) {
    const SvgRect crop{numbers[0].AsFloat(), numbers[1].AsFloat(), numbers[2].AsFloat(),
                       numbers[3].AsFloat()};
    if (crop.width <= 0 || crop.height <= 0) {
        throw std::runtime_error("its crop is empty");
    }
    return crop;
}

}  // namespace

// The recolours must come off first, since a colour may hold a "#" too: "hat?band=#ff0000" would
// otherwise be split inside the colour. The parts are views, so the path's text has to outlive
// them.
DrawingPath::DrawingPath(std::string_view path) : file(path) {
    recolours = CutOff(file, '?');
    piece = CutOff(file, '#');
}

std::shared_ptr<const SvgArtwork> DrawingLibrary::Load(std::string_view path) {
    if (const auto known = _artworks.find(path); known != _artworks.end()) {
        return known->second;
    }
    // Outside the try block, because Resolve already names the path in what it throws. A path that
    // fails is not cached, and is tried again at the next call.
    DrawingRecipe recipe = Resolve(path);
    try {
        auto artwork = std::make_shared<const SvgArtwork>(std::string(path), std::move(recipe));
        Measure(artwork);
        return _artworks.emplace(path, std::move(artwork)).first->second;
    } catch (const std::runtime_error& error) {
        throw ContentError(path, error.what());
    }
}

void DrawingLibrary::Measure(const std::shared_ptr<const SvgArtwork>& artwork) {
    if (!artwork->NeedsMeasuring()) {
        return;
    }
    if (!_measurers) {
        _measurers = std::make_unique<WorkerPool>(kMeasurers);
    }
    // Finished jobs are dropped here as well as in IsMeasuring, so the list does not grow if
    // nobody asks.
    std::erase_if(_measuring, [](const auto& job) { return job->IsDone(); });
    // The library keeps the artwork for as long as the workers run. A drawing that cannot be
    // measured fails again, and is told, where its boxes are asked for.
    const SvgArtwork* measured = artwork.get();
    auto job = std::make_shared<WorkerJob>([measured] {
        try {
            measured->Measure();
        } catch (const std::exception&) {
        }
    });
    _measurers->Add(_measuring.emplace_back(std::move(job)), false);
}

bool DrawingLibrary::IsMeasuring() {
    std::erase_if(_measuring, [](const auto& job) { return job->IsDone(); });
    return !_measuring.empty();
}

DrawingRecipe DrawingLibrary::Resolve(std::string_view path) {
    return Follow(path, 0);
}

DrawingRecipe DrawingLibrary::Follow(std::string_view path, int depth) try {
    const DrawingPath parts(path);
    DrawingRecipe recipe;
    // A file takes precedence over a list entry of the same name.
    recipe.source = Source(parts.file);
    if (!recipe.source) {
        // For "Art/props/cup" this is 10, which gives the list "Art/props/drawings" and the entry
        // "cup". Without a slash, npos + 1 wraps to 0, and the whole name is looked up in
        // "drawings".
        const std::size_t nameStart = parts.file.rfind('/') + 1;
        const Json& list = List(std::string(parts.file.substr(0, nameStart)) + "drawings");
        const Json* entry = list.Find(parts.file.substr(nameStart));
        if (!entry) {
            throw std::runtime_error("there is no such drawing");
        }
        recipe = Derive(*entry, depth + 1);
    }
    if (!parts.piece.empty()) {
        recipe.piece = &recipe.Document().Piece(parts.piece);
        // A crop that came with the entry would otherwise outrank the piece's own cell in Pivot
        // and Frame.
        recipe.crop.reset();
    }
    if (!parts.recolours.empty()) {
        for (std::string_view name : Split(parts.recolours, '&')) {
            // Shortens the loop's own view: "band=red" leaves "band" as the name.
            const std::string_view colour = CutOff(name, '=');
            Recolour(recipe, std::string(name), colour);
        }
    }
    return recipe;
} catch (const std::runtime_error& error) {
    throw ContentError(path, error.what());
}

// An entry is either a string, which is another name for a path, or an object with "from" and the
// changes to make to it.
DrawingRecipe DrawingLibrary::Derive(const Json& entry, int depth) {
    if (depth > kMaxDerivations) {
        throw std::runtime_error("it is derived from itself");
    }
    if (entry.IsString()) {
        return Follow(entry.AsString(), depth);
    }
    // Followed before the other keys are read, whatever their order, because they look up pieces
    // and classes in the document that it finds.
    DrawingRecipe recipe = Follow(entry["from"].AsString(), depth);
    for (const auto& [key, value] : entry.AsObject()) {
        if (key == "recolour") {
            for (const auto& [name, colour] : value.AsObject()) {
                Recolour(recipe, name, colour.AsString());
            }
        } else if (key == "show" || key == "hide") {
            for (const Json& id : value.AsArray()) {
                // Overwrites what a deeper entry said of the same piece.
                recipe.shown[&recipe.Document().Piece(id.AsString())] = key == "show";
            }
        } else if (key == "crop") {
            recipe.crop = CropOf(value);
        } else if (key != "from") {
            throw std::runtime_error(
                fmt::format("\"{}\" means nothing in a list of drawings", key));
        }
    }
    return recipe;
}

std::shared_ptr<SvgSource> DrawingLibrary::Source(std::string_view file) {
    if (const auto known = _sources.find(file); known != _sources.end()) {
        return known->second;
    }
    std::optional<std::string> text = Resources::Read(file, ".svg");
    // A missing file is remembered as null, so it is looked for once.
    auto source = text ? std::make_shared<SvgSource>(std::move(*text)) : nullptr;
    return _sources.emplace(file, std::move(source)).first->second;
}

// Derive holds an entry of one list while Follow may load others. That works because a map's
// values stay where they are when more are added.
const Json& DrawingLibrary::List(const std::string& path) {
    auto known = _lists.find(path);
    if (known == _lists.end()) {
        const bool exists = Resources::Find(path, ".json").has_value();
        known = _lists.emplace(path, exists ? Resources::ReadJson(path) : Json()).first;
    }
    return known->second;
}

void DrawingLibrary::Recolour(DrawingRecipe& recipe, const std::string& name,
                              std::string_view colour) {
    const auto isUsed = [&](std::string_view ending) {
        return recipe.Document().HasClass(name + std::string(ending));
    };
    // A rule for an unknown class would match nothing and go unnoticed. One of the three endings
    // is enough, as a drawing need not use the whole ramp.
    if (std::ranges::none_of(kRampEndings, isUsed)) {
        throw std::runtime_error(fmt::format("there is no class \"{}\" to recolour", name));
    }
    const Json* ramp = List(kPalette).Find(colour);
    // A plain colour fills the bare class alone, while a ramp or "none" goes to all three. For
    // "coat", a ramp's colours 0, 1 and 2 fill "coat-light", "coat" and "coat-shade".
    if (!ramp && colour != "none") {
        recipe.css += FillRule(name, "", colour);
        return;
    }
    for (std::size_t step = 0; step < kRampEndings.size(); ++step) {
        recipe.css += FillRule(name, kRampEndings[step], ramp ? (*ramp)[step].AsString() : "none");
    }
}

}  // namespace snug
