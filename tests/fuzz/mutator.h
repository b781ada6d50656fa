#pragma once

#include <string>

#include "platform/core/json.h"
#include "platform/core/random.h"

namespace snug {

// Spoils well-formed input. One seed always spoils it in the same ways.
class Mutator {
public:
    explicit Mutator(uint64_t seed) : _random(seed) {}

    // JSON mostly stays JSON, with other values in it, so that it gets past the parser. That goes
    // for JSON inside its texts too.
    std::string Mutate(std::string bytes);

private:
    size_t Index(size_t count) { return _random.Next() % count; }
    bool OneIn(size_t times) { return Index(times) == 0; }
    void SpoilBytes(std::string& bytes);
    void SpoilSomewhere(Json& value);
    void Spoil(Json& value);
    Json OddNumber();
    Json OddText();

    RandomStream _random;
};

}  // namespace snug
