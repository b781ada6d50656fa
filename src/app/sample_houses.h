#pragma once

#include <cstddef>
#include <memory>

namespace snug {

class DataHolder;
class DevServer;

// Gives a backend a dozen made-up players, furnished from the shipped catalogue, so that someone
// who plays alone has boards to climb and houses to visit. Those that it has already are kept.
// Their users are made at once, and the rest comes in steps, so that the work can go between frames
// rather than before the first: each step stores the sample whose portrait is drawn, and makes up
// the next, whose portrait a helper then draws, one at a time and in order, so that the samples
// are the same however soon the helper is through. They are made up from the game's catalogue from
// the frame after the one that read it. Main thread only.
class SampleHouses {
public:
    explicit SampleHouses(DevServer& server);
    ~SampleHouses();

    // False once there are none left to add.
    bool AddNext();

private:
    struct Drawn;

    // Stores that sample, now that its portrait is drawn.
    void Furnish(Drawn& drawn);
    // None while the game has yet to read its catalogue.
    const DataHolder* Tables();

    DevServer& _server;
    std::unique_ptr<DataHolder> _tables;
    std::unique_ptr<Drawn> _drawn;
    size_t _next = 0;
    int _framesWaited = 0;
    bool _isGameTablesSeen = false;
};

}  // namespace snug
