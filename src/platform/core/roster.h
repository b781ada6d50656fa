#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/runtime.h"

namespace snug {

// A service that calls `Step` on each running `T` that has joined it, at one phase of every frame.
template <class T, Phase When, void (T::*Step)()>
class Roster {
public:
    static void Join(T& member) { Runtime::Service<Roster>()._members.push_back(&member); }

    Roster() {
        Runtime::Subscribe(When, [this] { StepAll(); });
        Runtime::Subscribe(Phase::Removal, [this] {
            std::erase_if(_members, [](const T* member) { return member->IsGone(); });
        });
    }

private:
    void StepAll() {
        // By index, since a step may make more members.
        for (size_t i = 0; i < _members.size(); ++i) {
            if (T& member = *_members[i]; member.IsRunning()) {
                Runtime::Guard("a component's step", [&member] { (member.*Step)(); });
            }
        }
    }

    std::vector<T*> _members;
};

}  // namespace snug
