/*
 * Keeps the animated hand on its target every frame and clicks the button by itself once the wait
 * runs out; Load sets the target and restarts the wait.
 */
#include "ui/tutorial/tutorial_panel.h"

#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/widgets/canvas.h"
#include "ui/common/panel.h"

namespace snug {

SNUG_COMPONENT(TutorialPanel, Component, SNUG_FIELDS(okButton, hand), SNUG_MESSAGES(Click, Close));

namespace {

constexpr float kSecondsToPress = 3;

}  // namespace

void TutorialPanel::Load(Ref<Object> p, bool isInterface) {
    parent = std::move(p);
    isUI = isInterface;
    hand->Play("Click");
    _secondsWaited = 0;
}

void TutorialPanel::OnFrame() {
    if (parent) {
        const Vec2 point = parent->Position();
        // The hand is placed in interface coordinates, so a target in the world is converted
        // first.
        hand->SetPosition(isUI ? point : Canvas::FromWorld(point));
    }
    _secondsWaited += Time::Delta();
    if (_secondsWaited > kSecondsToPress) {
        // Reset before the click, so a panel that stays open waits the full time again.
        _secondsWaited = 0;
        okButton->Click();
    }
}

void TutorialPanel::Click() {
    PlayTapSound("Button");
}

}  // namespace snug
