#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/io/device.h"
#include "platform/io/start_problem.h"

namespace snug {

// What a start that failed tells the player in a window, before any run or table is loaded: the
// dialog table's row for the kind of problem, read from the content as shipped, in the first of
// the desktop's locales that the table has, and then the English story with its file and cause.
std::string StartProblemText(const StartProblem& problem,
                             const std::vector<std::string>& locales = LocaleNames());

// The dialog row that tells of a kind of problem; -1 for none.
int StartProblemDialog(StartProblem::Kind kind);

// The row of the dialog table as shipped, in the first of `locales` that it has, or in English;
// empty when there is no such row.
std::string ShippedText(int dialogId, const std::vector<std::string>& locales);

// The code of the language in that slot of the languages table as shipped, if there is one.
std::optional<std::string> ShippedLanguageCode(int slot);

// The table's code of a locale's language ("zh_CN.UTF-8" is "zh-CN"), or its first letters.
std::string LanguageCodeOf(const std::string& locale);

}  // namespace snug
