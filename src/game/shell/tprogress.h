#pragma once

#include <vector>

#include "platform/widgets/image.h"
#include "platform/widgets/text.h"

namespace snug {

// The loading bar. Each showing starts it from nothing, with a new tip and a new pet.
class Tprogress final : public Component {
public:
    Ref<Image> fill;
    Ref<Text> tip;
    Ref<Image> icon;
    Ref<Image> loadingImage;
    Ref<Text> version;
    // What the fill eases towards.
    float progress = 0;
    std::vector<int> tipIds;

    void OnCreated() override;
    // The bar hides the whole screen while it is up.
    void OnShown() override;
    void OnHidden() override;
    void OnFrame() override;
    void UpdateProgress(float p) { progress = Clamp01(p); }
};

}  // namespace snug
