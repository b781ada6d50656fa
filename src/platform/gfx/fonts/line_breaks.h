#pragma once

#include <pango/pango.h>

namespace snug {

// Where a line may break: Chinese and Japanese may break between any two characters, and Korean
// between its words. A text that marks the ends of its phrases with zero-width spaces, as the
// Japanese texts do, breaks only there and at spaces, so that no line ends inside a word. Each
// word that would break otherwise is kept whole, by attributes added to `attributes`. Any thread.
void KeepWordsWhole(PangoAttrList* attributes, const char* text);

}  // namespace snug
