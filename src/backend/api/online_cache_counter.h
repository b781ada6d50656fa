#pragma once

namespace snug {

// Lets one send through in every `max` + 1.
class OnlineCacheCounter {
public:
    OnlineCacheCounter(int counter, int max) : _counter(counter), _max(max) {}

    // Each call counts. A count above a lowered maximum has reached it.
    bool IsMax() {
        const bool isMax = _counter >= _max;
        _counter = isMax ? 0 : _counter + 1;
        return isMax;
    }

    void ResetCounter() { _counter = 0; }
    void SetMax(int newMax) { _max = newMax; }
    int GetMax() const { return _max; }

private:
    int _counter;
    int _max;
};

}  // namespace snug
