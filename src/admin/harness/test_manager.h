#pragma once

#include "platform/core/component.h"

namespace snug {

class InputField;

// Drives Scenes/Test, a bench for the backend client: it logs in once the application data is
// there.
class TestManager : public Component {
public:
    static inline Ref<TestManager> instance;

    void OnCreated() override;
    void OnStarted() override;
    // The scene's button, kept free for whatever is being tried out.
    void SearchClanClick() {}

    Ref<InputField> testText;

private:
    Routine LogInWhenReady();
};

}  // namespace snug
