#pragma once

#include <vector>

#include "platform/core/template.h"

// The praise for hitting several things at one go. A count is 1 or more.
namespace snug {

// The entry for a count, in a list that starts at 1 and whose last entry serves all higher counts.
template <class List>
const auto& ForCombo(const List& list, int count) {
    return list[std::min<size_t>(count, std::size(list)) - 1];
}

void ShowCombo(const std::vector<Template>& popUps, int count, Vec3 position);
void PlayComboSound(int count);

}  // namespace snug
