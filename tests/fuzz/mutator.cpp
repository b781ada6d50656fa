/*
 * Spoils an input by a random number of small changes, made to its JSON tree if it has one and to
 * its bytes otherwise. A change to the tree starts at the root, goes down by weight to one value
 * and alters it there, passing through texts that hold JSON themselves. All choices are drawn from
 * one random stream, so adding, dropping or reordering a draw changes what a seed produces.
 */
#include "fuzz/mutator.h"

#include <limits>

namespace snug {
namespace {

constexpr size_t kMostChanges = 32;
constexpr size_t kLongestRun = 64;
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

// Descending by size reaches every leaf about equally often.
size_t Weight(const Json& value) {
    constexpr size_t kBytesPerLeaf = 16;
    // The value's own share, so that even an empty array can be chosen.
    size_t weight = 1;
    if (value.IsArray()) {
        for (const Json& item : value.AsArray()) {
            weight += Weight(item);
        }
    } else if (value.IsObject()) {
        for (const auto& member : value.AsObject()) {
            weight += Weight(member.second);
        }
    } else if (value.IsString()) {
        // A text of 40 bytes weighs 1 + 40 / 16 = 3.
        weight += value.AsString().size() / kBytesPerLeaf;
    }
    return weight;
}

Json& Child(Json& parent, size_t index) {
    return parent.IsArray() ? parent.AsArray()[index] : parent.AsObject()[index].second;
}

}  // namespace

std::string Mutator::Mutate(std::string bytes) {
    // Gives 1 to 32 changes, but mostly few: if the inner draw is 0 there is exactly one, and only
    // if it is 31 can there be 32.
    const size_t changes = 1 + Index(1 + Index(kMostChanges));
    std::optional<Json> tree = OneIn(8) ? std::nullopt : Json::Parse(bytes);
    for (size_t i = 0; i < changes; ++i) {
        tree ? SpoilSomewhere(*tree) : SpoilBytes(bytes);
    }
    return tree ? tree->Dump() : bytes;
}

void Mutator::SpoilBytes(std::string& bytes) {
    // May equal the size, which erase, insert and replace still accept, so empty input works too.
    const size_t at = Index(bytes.size() + 1);
    const size_t run = 1 + Index(kLongestRun);
    const auto byte = static_cast<char>(_random.Next());
    switch (Index(8)) {
        case 0:
            bytes.erase(at, OneIn(4) ? bytes.npos : run);
            break;
        case 1:
            // A run of one opening bracket makes deep nesting.
            bytes.insert(at, run, OneIn(2) ? byte : "[{\"\\9"[Index(5)]);
            break;
        case 2:
            bytes.insert(at, bytes.substr(Index(bytes.size() + 1), run));
            break;
        default:
            // Five cases in eight come here. At the very end there is nothing to replace, and the
            // byte is appended.
            bytes.replace(at, 1, 1, byte);
    }
}

void Mutator::SpoilSomewhere(Json& value) {
    // One text in 32 skips this, so that text holding JSON is also spoilt as mere text.
    if (value.IsString() && !OneIn(32)) {
        if (std::optional<Json> inner = Json::Parse(value.AsString()); inner && inner->Size() > 0) {
            SpoilSomewhere(*inner);
            value = inner->Dump();
            return;
        }
    }
    size_t place = Index(Weight(value));
    // Now and then a child is chosen whatever its size, or short members would rarely be.
    if (value.Size() > 0 && OneIn(3)) {
        return OneIn(8) ? Spoil(value) : SpoilSomewhere(Child(value, Index(value.Size())));
    }
    // With children of weight 1 and 3 the whole weighs 5: place 0 picks the first child, 1 to 3
    // the second, and 4 is left for the value itself.
    for (size_t i = 0; i < value.Size(); ++i) {
        const size_t weight = Weight(Child(value, i));
        if (place < weight) {
            return SpoilSomewhere(Child(value, i));
        }
        place -= weight;
    }
    Spoil(value);
}

void Mutator::Spoil(Json& value) {
    if (OneIn(10)) {
        // The whole list is built before one is picked, so OddNumber and OddText use up draws
        // either way.
        const Json kOtherKinds[] = {Json(),         true,        Json::Array(),
                                    Json::Object(), OddNumber(), OddText()};
        value = kOtherKinds[Index(std::size(kOtherKinds))];
    } else if (value.IsNumber()) {
        value = OddNumber();
    } else if (value.IsBool()) {
        value = !value.AsBool();
    } else if (value.IsString()) {
        std::string text = value.AsString();
        SpoilBytes(text);
        value = OneIn(2) ? Json(text) : OddText();
    } else if (value.IsArray() && value.Size() > 0) {
        Json::Array& items = value.AsArray();
        const Json twin = items[Index(items.size())];
        // Three items become 0 to 7: the tail is cut off, or copies of the twin fill the new
        // places.
        items.resize(Index(2 * items.size() + 2), twin);
    } else if (value.Size() > 0) {
        value.AsObject().erase(value.AsObject().begin() + Index(value.Size()));
    }
}

Json Mutator::OddNumber() {
    // kIntMax has 64 bits, so the values just outside the range of int are reached without
    // overflow.
    const Json kEdges[] = {0,    -1,    kIntMax, -kIntMax - 1, kIntMax + 1, 1'000'000,
                           3e38, -3e38, 1e-38,   0.5,          1e300};
    if (OneIn(2)) {
        return kEdges[Index(std::size(kEdges))];
    }
    return _random.Int(-2, OneIn(2) ? 12 : 300);
}

Json Mutator::OddText() {
    // The null characters are given by count, as a literal would end at the first.
    const Json kTexts[] = {"",
                           "../../Scenes/Boot",
                           "{0} {} %s %n",
                           "<b><color=#",
                           "猫🐈\u202e",
                           std::string(3, '\0'),
                           std::string(5000, 'W'),
                           "9999-12-31T23:59:59.999Z",
                           "0001-01-01T00:00:00.000Z",
                           "nan",
                           OddNumber().Dump()};
    return kTexts[Index(std::size(kTexts))];
}

}  // namespace snug
