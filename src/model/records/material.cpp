/*
 * Builds scripts and their language versions from strings that are moved in, and looks up a
 * version by language.
 */
#include "model/records/material.h"

#include "model/util/array_helper.h"

namespace snug {

ScriptContent::ScriptContent(std::string language, std::string text, std::string audio)
    : Language(std::move(language)), Text(std::move(text)), Audio(std::move(audio)) {}

Script::Script(std::string localId, std::string character, std::string package,
               std::string category, float startTime)
    : LocalId(std::move(localId)),
      Character(std::move(character)),
      Package(std::move(package)),
      StartTime(startTime),
      Category(std::move(category)) {}

// The pointer leads into Scripts, so adding or removing versions can invalidate it. A newly built
// Script has no versions and gives null.
const ScriptContent* Script::GetContent(std::string_view language) const {
    return FindBy(Scripts, &ScriptContent::Language, language);
}

}  // namespace snug
