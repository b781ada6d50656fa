#pragma once

#include "platform/core/enum.h"
#include "platform/core/object.h"

namespace snug {

SNUG_ENUM(Publisher, Tarn, China, MidleEast);

// Says which edition of the game this is, for the whole run.
class PublishManager final : public Component {
public:
    static inline Ref<PublishManager> instance;

    Publisher publisher = Publisher::Tarn;

    // That edition logs in by the device, and offers no social logins.
    static bool IsChinaEdition() { return instance && instance->publisher == Publisher::China; }

    void OnCreated() override;
};

}  // namespace snug
