/*
 * Sets a text in its object's box and draws it, measures it where the box is to follow the text,
 * and loads fonts ahead of their use. Measuring has a layout of its own, so it leaves the one that
 * is drawn untouched. The loading routines share one set of sizes and the frame of the last load
 * through a service.
 */
#include "platform/widgets/text.h"

#include "platform/core/background.h"
#include "platform/core/loading_frame.h"
#include "platform/core/registry.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/gfx/world_text.h"

namespace snug {
namespace {

// Where the templates lie whose texts' sizes have their fonts loaded ahead.
const std::vector<std::string> kFoldersWithTexts = {"Prefabs", "Scenes"};

// Read once in a run.
struct SizesAhead {
    // Null until the templates have been read.
    std::shared_ptr<const std::set<float>> sizes;
    uint64_t lastLoad = 0;
};

// Those of every text at or below a node of a template.
void FindSizes(const Json& node, std::set<float>& sizes) {
    constexpr std::pair<std::string_view, float> kTexts[] = {
        {"Text", Text::kDefaultSize}, {"WorldText", WorldText::kDefaultSize}};
    if (node.IsArray()) {
        for (const Json& item : node.AsArray()) {
            FindSizes(item, sizes);
        }
    }
    if (!node.IsObject()) {
        return;
    }
    const Json* components = node.Find("components");
    for (const auto& [type, defaultSize] : kTexts) {
        const Json* text = components && components->IsObject() ? components->Find(type) : nullptr;
        if (text && text->IsObject()) {
            const Json* size = text->Find("size");
            sizes.insert(size && size->IsNumber() ? size->AsFloat() : defaultSize);
        }
    }
    // Goes through every member, whatever its key, so children are found wherever a template nests
    // them.
    for (const auto& [key, value] : node.AsObject()) {
        FindSizes(value, sizes);
    }
}

}  // namespace

SNUG_COMPONENT(Text, CanvasGraphic,
               SNUG_FIELDS(text, size, shrink, wrap, align, verticalAlign, outline, fit));

std::set<float> Text::SizesIn(const std::vector<std::string>& folders) {
    std::set<float> sizes;
    for (const std::string& folder : folders) {
        for (const std::string& path : Resources::List(folder, ".json")) {
            try {
                FindSizes(Resources::ReadJson(path), sizes);
            } catch (const std::exception&) {
            }
        }
    }
    return sizes;
}

Routine Text::LoadFontsAhead() {
    SizesAhead& ahead = Runtime::Service<SizesAhead>();
    while (!ahead.sizes) {
        auto read = std::make_shared<std::set<float>>();
        // The lambda shares ownership of the set, which therefore outlives the reading even if
        // this routine goes first.
        Routine reading = InBackground([read] { *read = SizesIn(kFoldersWithTexts); });
        co_await reading;
        // Another may have read them meanwhile.
        if (!ahead.sizes) {
            ahead.sizes = std::move(read);
        }
    }
    // At the ends of frames, which the heavier steps of a load have taken before, if at all.
    co_await EndOfFrame{};
    for (const std::shared_ptr<const std::set<float>> sizes = ahead.sizes;
         const float size : *sizes) {
        // Asked again after each wait, since another of these routines may have loaded a size in
        // the meantime.
        while (ahead.lastLoad == Time::FrameCount() || LoadingFrame::IsTaken()) {
            co_await EndOfFrame{};
        }
        const int loads = TextLayout::FontLoads();
        TextLayout::LoadFonts(size);
        // A size that loaded no font leaves the count as it was, and the next one may follow in
        // the same frame.
        if (TextLayout::FontLoads() != loads) {
            ahead.lastLoad = Time::FrameCount();
        }
    }
}

TextStyle Text::Style() const {
    // By default a text of 32 may shrink to 17.6.
    return {.size = size,
            .minSize = fit ? 0 : size * shrink,
            .wrap = wrap,
            .align = align,
            .verticalAlign = verticalAlign,
            .outline = outline};
}

Vec2 Text::Fit(Vec2 rectSize) {
    if (fit) {
        _measure.Set(text, Style(), {Vec2(0), {wrap ? rectSize.x : 0, 0}});
        const int axis = wrap ? 1 : 0;
        // Wrapped text keeps the width given and takes its measured height; otherwise the width is
        // measured. Rounding up, as from 120.3 to 121, keeps the box from being narrower than its
        // text.
        rectSize[axis] = std::ceil(_measure.Size()[axis]);
    }
    return rectSize;
}

const TextLayout& Text::SetIn(const Box& bounds) {
    _layout.Set(text, Style(), bounds);
    // The next call sets this same layout anew, so the reference shows the latest box only.
    return _layout;
}

void Text::Draw(Painter& painter, const Affine& toScreen, const Box& bounds, float opacity) {
    // Checked before `SetIn`, so that a text out of sight costs no layout.
    if (!text.empty() && painter.Sees(toScreen, bounds)) {
        painter.DrawText(SetIn(bounds), toScreen, color, {tint * Color{1, 1, 1, opacity}});
    }
}

}  // namespace snug
