/*
 * Fills and combines blocks of pet figures. Entries are found by position, so the constructor lays
 * them out in enumeration order, and Apply and GetStat count on that. Changes to values end in
 * KeepInRange where a method promises a range; changes to maxima do not touch the values.
 */
#include "game/tables/pet_stat.h"

#include "platform/core/random.h"

namespace snug {
namespace {

constexpr int kLowestStartValue = 50;
constexpr int kStartMaximum = 100;

// Applies one figure of each entry of `other` to the same figure of the matching entry in `stats`.
void Apply(std::vector<Stat>& stats, const PetStat& other, float Stat::*figure) {
    for (Stat& stat : stats) {
        const size_t index = static_cast<size_t>(stat.statValueType);
        // Ends the whole pass, not just this entry: in enumeration order the later ones are
        // missing too. An empty `other` therefore changes nothing.
        if (index >= other.stats.size()) {
            return;
        }
        const Stat& change = other.stats[index];
        // The modifier is that of the change, not of the figure changed: 40 with a Normal 15
        // becomes 55, with a Multipler 0.5 it becomes 20.
        if (change.statValueModifier == StatValueModifier::Normal) {
            stat.*figure += change.*figure;
        } else if (change.statValueModifier == StatValueModifier::Multipler) {
            stat.*figure *= change.*figure;
        }
    }
}

void KeepInRange(Stat& stat) {
    stat.value = Range{0, stat.maxValue}.Clamp(stat.value);
}

}  // namespace

void Stat::SetRandomValue() {
    value = Random::Real(0, maxValue);
}

PetStat::PetStat() {
    stats.reserve(EnumValues<StatValueType>().size());
    for (const StatValueType type : EnumValues<StatValueType>()) {
        stats.emplace_back().statValueType = type;
    }
}

void PetStat::Init() {
    for (Stat& stat : stats) {
        stat.maxValue = kStartMaximum;
        stat.value = static_cast<float>(Random::Int(kLowestStartValue, kStartMaximum));
    }
}

void PetStat::SetRandomValue() {
    for (Stat& stat : stats) {
        stat.SetRandomValue();
    }
}

void PetStat::SetStat(const PetStat& statList, float ratio) {
    Clone(statList);
    for (Stat& stat : stats) {
        stat.value *= ratio;
    }
}

void PetStat::AddStat(const PetStat& statList) {
    Apply(stats, statList, &Stat::value);
    std::ranges::for_each(stats, KeepInRange);
}

void PetStat::AddMaxStat(const PetStat& statList) {
    Apply(stats, statList, &Stat::maxValue);
}

void PetStat::AddLevel(int level, const PetStat& levelStat) {
    // Levels compound: a maximum of 100 with a Multipler of 1.5 becomes 150, then 225. A level of
    // zero or less changes nothing.
    for (int gained = 0; gained < level; ++gained) {
        AddMaxStat(levelStat);
    }
}

float PetStat::GetMaxValue(StatValueType type, const PetStat& levelStat, int level) const {
    PetStat grown = *this;
    grown.AddLevel(level, levelStat);
    return grown.GetMaxValue(type);
}

void PetStat::AddValue(StatValueType type, float n) {
    Stat& stat = GetStat(type);
    stat.value += n;
    KeepInRange(stat);
}

}  // namespace snug
