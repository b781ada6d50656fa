#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/json.h"
#include "platform/gfx/art/drawing_recipe.h"

namespace snug {

class SvgArtwork;

// The three parts of `file#piece?recolours`.
struct DrawingPath {
    explicit DrawingPath(std::string_view path);

    std::string_view file;
    std::string_view piece;
    std::string_view recolours;
};

// The run's service that finds drawings by path, and reads each file once.
class DrawingLibrary {
public:
    // Both throw a ContentError that names the path.
    std::shared_ptr<const SvgArtwork> Load(std::string_view path);
    DrawingRecipe Resolve(std::string_view path);

private:
    DrawingRecipe Follow(std::string_view path, int depth);
    DrawingRecipe Derive(const Json& entry, int depth);
    // Null if there is no such file.
    std::shared_ptr<SvgSource> Source(std::string_view file);
    // A JSON resource; null if there is none.
    const Json& List(const std::string& path);
    void Recolour(DrawingRecipe& recipe, const std::string& name, std::string_view colour);

    std::map<std::string, std::shared_ptr<const SvgArtwork>, std::less<>> _artworks;
    std::map<std::string, std::shared_ptr<SvgSource>, std::less<>> _sources;
    std::map<std::string, Json> _lists;
};

}  // namespace snug
