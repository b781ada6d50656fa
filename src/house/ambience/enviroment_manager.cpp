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

bool IsDay() {
    const int hour = Clock::Now().In(Zone::Local).hour;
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
}

void EnviromentManager::LoadMusic() {
    TarnManager::instance->PlayMusicName(IsDay() ? "dayMusic" : "nightMusic", true);
}

}  // namespace snug
