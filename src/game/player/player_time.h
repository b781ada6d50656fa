#pragma once

#include <string>

#include "model/base/base_model.h"

namespace snug {

// A named count-down on the server's clock. A new one is already over.
struct PlayerTime : BaseModel {
    PlayerTime() = default;
    PlayerTime(std::string n, float d);

    // A running timer moves its end by the change in length; without `isDeduct`, a shorter length
    // scales what is left instead.
    void SetDuration(float d, bool isDeduct);
    // Starts it; `OnActive` does so only when it is over.
    void OnReset();
    void OnActive();
    void OnOver();
    void AddTime(int s);

    bool IsOverTime() const;
    float GetTimeRemain() const;
    // "MM:SS" or "HH:MM:SS"; whole days are not shown.
    std::string GetTimeTextRemain() const;
    // The seconds field of `nextTime`.
    int GetSecond() const;

    std::string actionName;
    // When it is over.
    std::string nextTime;
    double duration = 0;
    SNUG_RECORD(PlayerTime, BaseModel, actionName, nextTime, duration)
};

}  // namespace snug
