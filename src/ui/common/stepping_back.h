#pragma once

// What the Escape key does: it steps back out of whatever is in front, by the way back that each
// popup, panel and scene declares (platform/widgets/way_back.h).
namespace snug {

// Presses the first shown button of the frontmost way back, unless something covers it, as a tap
// could not reach it then either. A popup on its way out is passed over.
void StepBack();

}  // namespace snug
