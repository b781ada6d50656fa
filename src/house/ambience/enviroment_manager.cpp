#include "house/ambience/enviroment_manager.h"

#include "game/shell/tarn_manager.h"
#include "house/interval.h"
#include "platform/core/clock.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

namespace snug {
namespace {

constexpr int kFirstDayHour = 6;
constexpr int kLastDayHour = 18;
// How many looks at the clock ahead the sky that is to come is rehearsed.
constexpr float kLooksAhead = 3;

bool IsDay(double secondsFromNow = 0) {
    const int hour = Clock::Now().AddSeconds(secondsFromNow).In(Zone::Local).hour;
    return hour >= kFirstDayHour && hour <= kLastDayHour;
}

}  // namespace

SNUG_COMPONENT(EnviromentManager, Component, SNUG_FIELDS(gardenDayBG, gardenNightBG, maxTimeCheck));

void EnviromentManager::OnCreated() {
    BecomeInstance(instance, *this);
}

void EnviromentManager::OnStarted() {
    CheckDayNight();
    LoadMusic();
}

void EnviromentManager::OnFrame() {
    if (HasElapsed(_time, maxTimeCheck)) {
        CheckDayNight();
    }
}

void EnviromentManager::CheckDayNight() {
    const bool isDay = IsDay();
    gardenDayBG->SetActive(isDay);
    gardenNightBG->SetActive(!isDay);
    // The other sky is rehearsed only once it is due within a few looks, which leaves its pixels
    // time to be made before it shows, and no texture for it the rest of the day or night.
    const bool isTurnDue = IsDay(kLooksAhead * maxTimeCheck) != isDay;
    gardenDayBG->SetRehearsedHidden(isDay || isTurnDue);
    gardenNightBG->SetRehearsedHidden(!isDay || isTurnDue);
}

void EnviromentManager::LoadMusic() {
    TarnManager::instance->PlayMusicName(IsDay() ? "dayMusic" : "nightMusic", true);
}

}  // namespace snug
