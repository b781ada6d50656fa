/*
 * Compares two JSON tables for a descending sort, reading each "value" text as a trimmed number
 * and throwing when none can be read.
 */
#include "admin/harness/turn_sorter.h"

#include "platform/core/text.h"

namespace snug {
namespace {

double ValueOf(const Json& table) {
    const std::string& text = table["value"].AsString();
    const std::optional<double> value = ParseNumber<double>(Trim(text));
    if (!value) {
        throw JsonError("expected a number, found \"" + text + "\"");
    }
    return *value;
}

}  // namespace

int TurnSorter::Compare(const Json& x, const Json& y) {
    const double a = ValueOf(x);
    const double b = ValueOf(y);
    // For 5 and 3 this is 0 - 1 = -1, which puts the 5 first; equal numbers give 0.
    return (a < b) - (a > b);
}

}  // namespace snug
