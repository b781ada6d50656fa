#include <gmock/gmock.h>

#include <cstdlib>

#include "support/test_log.h"

int main(int argc, char** argv) {
    // Day and night, and the turn of the day, must not depend on where the tests are run.
    setenv("TZ", "UTC", 1);
    testing::InitGoogleMock(&argc, argv);
    snug::WatchTestLogs();
    return RUN_ALL_TESTS();
}
