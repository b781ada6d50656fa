#pragma once

#include "platform/core/object.h"

namespace snug {

// Makes it day or night in the gardens, by the device's clock.
class EnviromentManager final : public Component {
public:
    static inline Ref<EnviromentManager> instance;

    Ref<Object> gardenDayBG;
    Ref<Object> gardenNightBG;
    // Seconds between two looks at the clock.
    float maxTimeCheck = 20.3f;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

    void CheckDayNight();
    // Starts the music of the time of day; nightfall alone does not interrupt a tune.
    void LoadMusic();

private:
    float _time = 0;
};

}  // namespace snug
