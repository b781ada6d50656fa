/*
 * Each setter does nothing when its reference is empty, so callers need not check. The two forms
 * of SetShown switch either the object given or the one that a component sits on, along with
 * everything else on it.
 */
#pragma once

#include "platform/widgets/image.h"
#include "platform/widgets/text.h"

// Setters for the parts that a template may leave out.
namespace snug {

inline void SetText(const Ref<Text>& label, std::string text) {
    if (label) {
        label->text = std::move(text);
    }
}

inline void SetDrawing(const Ref<Image>& image, Drawing drawing) {
    if (image) {
        image->drawing = std::move(drawing);
    }
}

inline void SetShown(const Ref<Object>& object, bool isShown) {
    if (object) {
        object->SetActive(isShown);
    }
}

template <std::derived_from<Component> T>
void SetShown(const Ref<T>& part, bool isShown) {
    if (part) {
        part->Owner().SetActive(isShown);
    }
}

}  // namespace snug
