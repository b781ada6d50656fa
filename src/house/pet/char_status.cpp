/*
 * Shows a need in the bubble by stretching the bar along its y, colouring it by urgency and
 * loading the icon.
 */
#include "house/pet/char_status.h"

#include "house/pet/need_levels.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/gfx/sprite.h"

namespace snug {
namespace {

constexpr Color kRed = Color::Hex(0xE8433F);
constexpr Color kYellow = Color::Hex(0xFFCD42);
constexpr Color kGreen = Color::Hex(0x8BCB4E);

}  // namespace

SNUG_COMPONENT(CharStatus, Component, SNUG_FIELDS(progress, icon));

void CharStatus::SetProgress(float share) {
    progress->Owner().SetLocalScale({1, share});
    // Both limits are exclusive: a share of 0.05 is red, kUrgentNeed itself is yellow and kLowNeed
    // itself is green.
    progress->color = share < kUrgentNeed ? kRed : share < kLowNeed ? kYellow : kGreen;
}

void CharStatus::Load(StatValueType need) {
    // The path is built from the enumerator's name, so renaming one means renaming its drawing.
    icon->drawing = Drawing::Load("Icons/Stats/" + EnumName(need));
    Get<Animator>()->Replay("Pop");
}

}  // namespace snug
