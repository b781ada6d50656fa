#pragma once

#include <string>
#include <string_view>

namespace snug {

// Lets the running test log errors that contain `text`; any other error fails it.
void AllowErrors(std::string text);
// The same, and the test fails unless at least one is logged.
void ExpectError(std::string text);

// Every line that the running test has logged so far.
std::string LoggedText();
bool WasLogged(std::string_view text);

// Has every test watched in this way.
void WatchTestLogs();

}  // namespace snug
