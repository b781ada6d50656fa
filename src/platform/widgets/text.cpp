#include "platform/widgets/text.h"

#include "platform/core/registry.h"
#include "platform/core/resources.h"
#include "platform/gfx/world_text.h"

namespace snug {
namespace {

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

TextStyle Text::Style() const {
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
        rectSize[axis] = std::ceil(_measure.Size()[axis]);
    }
    return rectSize;
}

const TextLayout& Text::SetIn(const Box& bounds) {
    _layout.Set(text, Style(), bounds);
    return _layout;
}

void Text::Draw(Painter& painter, const Affine& toScreen, const Box& bounds, float opacity) {
    if (!text.empty() && painter.Sees(toScreen, bounds)) {
        painter.DrawText(SetIn(bounds), toScreen, color, {tint * Color{1, 1, 1, opacity}});
    }
}

}  // namespace snug
