#pragma once

#include <vector>

#include "model/base/base_model.h"
#include "platform/core/enum.h"
#include "platform/io/save_type.h"

namespace snug {

SNUG_ENUM(StatValueType, Food, Water, Toilet, Bed, Health, Physic, Bath, Toy, Xp);

// How an entry acts on the block that it is applied to: by adding, or by multiplying.
SNUG_ENUM(StatValueModifier, Normal, Multipler);

struct Stat : BaseModel {
    void Clone(const Stat& stat) { *this = stat; }
    void SetRandomValue();

    StatValueType statValueType = StatValueType::Health;
    StatValueModifier statValueModifier = StatValueModifier::Normal;
    float maxValue = 100;
    float value = 0;
    SNUG_RECORD(Stat, BaseModel, statValueType, statValueModifier, maxValue, value)
};
SNUG_SAVE_TYPE(SaveType_Stat, Stat, statValueType, statValueModifier, maxValue, value);

// One entry for each StatValueType, in that order. It serves as a pet's needs, as an item's effect
// on them, and as the house's tables of decay, recovery and growth.
struct PetStat : BaseModel {
    PetStat();

    // Starts every need somewhere in its upper half.
    void Init();
    void SetRandomValue();
    void Clone(const PetStat& statList) { stats = statList.stats; }
    // Leaves no entries; only `Clone` and `SetStat` fill the block again.
    void Reset() { stats.clear(); }
    // Becomes a copy of the other block, with every value multiplied by `ratio`.
    void SetStat(const PetStat& statList, float ratio);

    // Applies the other block's values to these, within 0 and each maximum.
    void AddStat(const PetStat& statList);
    // Applies the other block's maxima to these.
    void AddMaxStat(const PetStat& statList);
    void AddLevel(int level, const PetStat& levelStat);

    // These throw when the block lacks the entry.
    Stat& GetStat(StatValueType type) { return stats.at(static_cast<size_t>(type)); }
    const Stat& GetStat(StatValueType type) const { return stats.at(static_cast<size_t>(type)); }
    float GetValue(StatValueType type) const { return GetStat(type).value; }
    float GetMaxValue(StatValueType type) const { return GetStat(type).maxValue; }
    // What the maximum would be after that many levels.
    float GetMaxValue(StatValueType type, const PetStat& levelStat, int level) const;
    float GetRatio(StatValueType type) const { return GetValue(type) / GetMaxValue(type); }
    // `SetValue` does not keep the value within its range; `AddValue` does.
    void SetValue(StatValueType type, float n) { GetStat(type).value = n; }
    void AddValue(StatValueType type, float n);
    void FillValue(StatValueType type) { SetValue(type, GetMaxValue(type)); }
    void SetMaxValue(StatValueType type, float n) { GetStat(type).maxValue = n; }

    std::vector<Stat> stats;
    SNUG_RECORD(PetStat, BaseModel, stats)
};
SNUG_SAVE_TYPE(SaveType_PetStat, PetStat, stats);

// Whether a pet knows how to see to one of its needs.
struct Skill {
    int iD = 0;
    StatValueType type = StatValueType::Food;
    bool isLearn = false;
};

}  // namespace snug
