#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/worker_pool.h"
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

// The run's service that finds drawings by path, and reads each file once. It owns every drawing
// that it has read, for the whole run. A drawing is measured on a worker as soon as it is read, so
// that laying it out or painting it on the main thread seldom has to wait.
class DrawingLibrary {
public:
    // Both throw a ContentError that names the path.
    std::shared_ptr<const SvgArtwork> Load(std::string_view path);
    DrawingRecipe Resolve(std::string_view path);
    // Whether the workers have drawings left to measure.
    bool IsMeasuring();

private:
    void Measure(const std::shared_ptr<const SvgArtwork>& artwork);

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
    // Last, so that the workers stop before what they measure is freed.
    std::vector<std::shared_ptr<WorkerJob>> _measuring;
    std::unique_ptr<WorkerPool> _measurers;
};

}  // namespace snug
