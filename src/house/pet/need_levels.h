#pragma once

namespace snug {

// Below these shares of its maximum, a need is shown and may be seen to, or cannot wait.
constexpr float kLowNeed = 0.3f;
constexpr float kUrgentNeed = 0.1f;

}  // namespace snug
