#pragma once

#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace snug {

// Shows one of the pieces that picture the stages of something, and hides the others.
inline void ShowOnly(const std::vector<Ref<Object>>& stages, int shown) {
    for (size_t i = 0; i < stages.size(); ++i) {
        stages[i]->SetActive(std::cmp_equal(i, shown));
    }
}

}  // namespace snug
