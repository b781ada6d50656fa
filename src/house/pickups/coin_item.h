#pragma once

#include "platform/core/object.h"

namespace snug {

class Particles;
class WorldText;

// An amount that floats up where coins were earned or spent. It pays nothing itself.
class CoinItem final : public Component {
public:
    Ref<WorldText> coinNumber;
    // In seconds.
    int lifeTime = 1;
    // If there is one, it throws out as many coins.
    Ref<Particles> particle;

    void OnStarted() override;
    void Load(int value);
};

// A label in the world that shows a number.
class ExpItem final : public Component {
public:
    Ref<WorldText> text;

    void Load(int n);
};

}  // namespace snug
