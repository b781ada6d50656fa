#pragma once

#include <vector>

#include "house/items/base_floor_item.h"

namespace snug {

class HealthItem;

// The first-aid box on the wall. A tap opens it, and its medicines can then be taken out.
class FirstAidItem final : public BaseFloorItem {
public:
    bool isOpen = false;
    std::vector<Ref<HealthItem>> healthItems;

    // Refused while a medicine is away.
    void OnPointerDown() override;
    void OnClick() override;

    void Open() { SetOpen(true); }
    void Close() { SetOpen(false); }

private:
    void SetOpen(bool open);
};

}  // namespace snug
