/*
 * Keeps a copy of what the running test logs and judges the logged errors when that test ends. The
 * sink fills the shared record, tests add their allowances to it, and the listener takes it away
 * whole. The mutex guards that record, since lines may come from other threads than the test's
 * own.
 */
#include "support/test_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/core/log.h"

namespace snug {
namespace {

struct TestLog {
    std::string text;
    std::vector<std::string> errors;
    std::vector<std::string> allowed;
    std::vector<std::string> expected;
};

std::mutex logLock;
TestLog testLog;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

class LogWatcher : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        constexpr int kMostReported = 10;
        const std::scoped_lock held(logLock);
        // Emptied in the same step, so that neither errors nor allowances carry over into the next
        // test.
        const TestLog log = std::exchange(testLog, {});
        int reported = 0;
        for (const std::string& error : log.errors) {
            const auto allows = [&](const std::string& part) { return Contains(error, part); };
            // Only errors that nothing allows are counted, and from the eleventh on they are
            // dropped.
            if (std::ranges::none_of(log.allowed, allows) && ++reported <= kMostReported) {
                ADD_FAILURE() << "Logged error: " << error;
            }
        }
        for (const std::string& part : log.expected) {
            const auto meets = [&](const std::string& error) { return Contains(error, part); };
            EXPECT_TRUE(std::ranges::any_of(log.errors, meets)) << "No error said: " << part;
        }
    }
};

}  // namespace

void AllowErrors(std::string text) {
    const std::scoped_lock held(logLock);
    testLog.allowed.push_back(std::move(text));
}

void ExpectError(std::string text) {
    // Must come before the lock below: AllowErrors takes the same mutex, which is not recursive.
    AllowErrors(text);
    const std::scoped_lock held(logLock);
    testLog.expected.push_back(std::move(text));
}

std::string LoggedText() {
    const std::scoped_lock held(logLock);
    return testLog.text;
}

bool WasLogged(std::string_view text) {
    return Contains(LoggedText(), text);
}

void WatchTestLogs() {
    const Log::Sink terminal = Log::SetSink(nullptr);
    Log::SetSink([terminal](Log::Level level, std::string_view line) {
        terminal(Log::Level::Info, line);
        const std::scoped_lock held(logLock);
        testLog.text.append(line).append("\n");
        if (level == Log::Level::Error) {
            testLog.errors.emplace_back(line);
        }
    });
    // GoogleTest owns the listener from here on. It sends end events in reverse order, so this one
    // adds its failures before the default printer reports the test.
    testing::UnitTest::GetInstance()->listeners().Append(new LogWatcher);
}

}  // namespace snug
