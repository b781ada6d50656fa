#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace snug {

// One page of a list: the `number`th, counted from 1, of `size` entries. The backend's lists are
// paged by this alone, be they paged by the database or loaded whole.
struct Page {
    static constexpr int kMostEntries = 100;

    // Brings each value within its bounds.
    Page(int pageNumber, int pageSize)
        : number(std::max(pageNumber, 1)), size(std::clamp(pageSize, 0, kMostEntries)) {}

    int64_t Offset() const { return static_cast<int64_t>(number - 1) * size; }

    template <class T>
    std::vector<T> Of(std::vector<T> all) const {
        if (Offset() >= static_cast<int64_t>(all.size())) {
            return {};
        }
        all.erase(all.begin(), all.begin() + Offset());
        all.resize(std::min(all.size(), static_cast<size_t>(size)));
        return all;
    }

    int number;
    int size;
};

}  // namespace snug
