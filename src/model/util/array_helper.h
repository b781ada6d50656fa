#pragma once

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace snug {

// Edits that give a new array and leave the one passed in alone.
class ArrayHelper {
public:
    template <class T>
    [[nodiscard]] static std::vector<T> Add(std::type_identity_t<T> n, std::vector<T> list) {
        list.push_back(std::move(n));
        return list;
    }

    // Inserts before the element at the index; with no element there, nothing is added.
    template <class T>
    [[nodiscard]] static std::vector<T> Add(std::type_identity_t<T> n, std::vector<T> list,
                                            int index) {
        if (index >= 0 && index < std::ssize(list)) {
            list.insert(list.begin() + index, std::move(n));
        }
        return list;
    }

    template <class T>
    [[nodiscard]] static std::vector<T> Remove(int index, std::vector<T> list) {
        if (index < 0 || index >= std::ssize(list)) {
            throw std::out_of_range("ArrayHelper::Remove: no element at that position");
        }
        list.erase(list.begin() + index);
        return list;
    }

    // Removes the first element equal to c. A number always stands for a position.
    template <class T>
    requires(!std::is_arithmetic_v<T>)
        [[nodiscard]] static std::vector<T> Remove(const T& c, std::vector<T> list) {
        if (const auto found = std::find(list.begin(), list.end(), c); found != list.end()) {
            list.erase(found);
        }
        return list;
    }

    [[nodiscard]] static std::vector<int> Create(int count, int initialValue) {
        if (count < 0) {
            throw std::out_of_range("ArrayHelper::Create: negative count");
        }
        return std::vector<int>(count, initialValue);
    }
};

// The first element whose field equals the value, or null.
template <class List, class Member, class Value>
auto* FindBy(List& list, Member field, const Value& value) {
    const auto found = std::find_if(std::begin(list), std::end(list),
                                    [&](const auto& element) { return element.*field == value; });
    return found == std::end(list) ? nullptr : &*found;
}

}  // namespace snug
