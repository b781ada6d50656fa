#include "platform/physics/strip_index.h"

#include <algorithm>

namespace snug {
namespace {

constexpr float kStripWidth = 12;
constexpr Range kReach{-1e6f, 1e6f};

int StripAt(float x) {
    return static_cast<int>((kReach.Clamp(x) - kReach.min) / kStripWidth);
}

}  // namespace

StripIndex::Span StripIndex::SpanOf(const Box& bounds) {
    const int first = StripAt(bounds.min.x);
    return {first, std::min(StripAt(bounds.max.x), first + kStrips - 1)};
}

void StripIndex::Insert(const Entry& entry) {
    const Span span = SpanOf(entry.bounds);
    for (int strip = span.first; strip <= span.last; ++strip) {
        _strips[strip % kStrips].push_back(entry);
    }
}

void StripIndex::Erase(const Entry& entry) {
    const Span span = SpanOf(entry.bounds);
    for (int strip = span.first; strip <= span.last; ++strip) {
        std::vector<Entry>& entries = _strips[strip % kStrips];
        // From the back, where whatever keeps moving is.
        const auto found =
            std::ranges::find(entries.rbegin(), entries.rend(), entry.collider, &Entry::collider);
        *found = entries.back();
        entries.pop_back();
    }
}

void StripIndex::Replace(const Entry& was, const Entry& entry) {
    const Span span = SpanOf(entry.bounds);
    const Span wasSpan = SpanOf(was.bounds);
    if (span.first != wasSpan.first || span.last != wasSpan.last) {
        Erase(was);
        Insert(entry);
        return;
    }
    // In each strip, the last takes its place and it goes last, as if it had gone and come.
    for (int strip = span.first; strip <= span.last; ++strip) {
        std::vector<Entry>& entries = _strips[strip % kStrips];
        const auto found =
            std::ranges::find(entries.rbegin(), entries.rend(), was.collider, &Entry::collider);
        *found = entries.back();
        entries.back() = entry;
    }
}

void StripIndex::FindNear(const Entry& entry, std::vector<Collider*>& found) const {
    // One that feels nothing is found by those few that feel its tag, so that is asked first;
    // most of the rest are of interest, and their bounds tell more.
    if (entry.feels == 0) {
        FindNear(entry, found, [&entry](const Entry& other) {
            return (other.feels & entry.tag) && entry.bounds.Overlaps(other.bounds);
        });
    } else {
        FindNear(entry, found, [&entry](const Entry& other) {
            return entry.bounds.Overlaps(other.bounds) &&
                   ((entry.feels & other.tag) | (other.feels & entry.tag));
        });
    }
}

template <class Meets>
void StripIndex::FindNear(const Entry& entry, std::vector<Collider*>& found, Meets meets) const {
    const Span span = SpanOf(entry.bounds);
    // A strip holds each collider once, so that only what was found before may come again.
    const bool wasEmpty = found.empty();
    for (int strip = span.first; strip <= span.last; ++strip) {
        const bool mayRepeat = strip > span.first || !wasEmpty;
        for (const Entry& other : _strips[strip % kStrips]) {
            if (meets(other) && other.collider != entry.collider &&
                (!mayRepeat || std::ranges::count(found, other.collider) == 0)) {
                found.push_back(other.collider);
            }
        }
    }
}

}  // namespace snug
