/*
 * Describes content pieces, scripts with a version per language, and generated voices. A Script
 * carries the data shared by its versions, and each ScriptContent in its list adds the text and
 * audio for one language. GetContent picks a version out of that list, while Material and
 * GeneratedVoice stand alone and name their language in a field.
 */
#pragma once

#include <string>
#include <vector>

#include "model/base/base_model.h"

// The texts, pictures and voices of the backend's content operations.
namespace snug {

// Starts at 1, so a zero value is none of these types.
enum class MaterialType { Text = 1, Image = 2, Audio = 3, Video = 4 };

struct Material : BaseModel {
    std::string application_key;
    std::string material_local_id;
    std::string language;
    std::string content;
    MaterialType type = MaterialType::Text;
    std::string short_description;
    SNUG_RECORD(Material, BaseModel, application_key, material_local_id, language, content, type,
                short_description)
};

// One language's version of a script.
struct ScriptContent : BaseModel {
    // Has to be spelled out, since declaring the other constructor suppresses the implicit one.
    ScriptContent() = default;
    ScriptContent(std::string language, std::string text, std::string audio);

    std::string Language;
    std::string Text;
    std::string Audio;
    SNUG_RECORD(ScriptContent, BaseModel, Language, Text, Audio)
};

struct Script : BaseModel {
    Script() = default;
    Script(std::string localId, std::string character, std::string package, std::string category,
           float startTime);

    // The first version in that language, or null.
    const ScriptContent* GetContent(std::string_view language) const;

    std::string LocalId;
    std::string Character;
    std::string Package;
    float StartTime = 0;
    std::string Category;
    // Nothing here keeps languages unique; with two versions in one language, GetContent returns
    // the earlier.
    std::vector<ScriptContent> Scripts;
    SNUG_RECORD(Script, BaseModel, LocalId, Character, Package, StartTime, Category, Scripts)
};

struct GeneratedVoice : BaseModel {
    std::string character;
    std::string language;
    std::string audio;
    std::string voice_cache_checksum;
    std::string audio_wav;
    SNUG_RECORD(GeneratedVoice, BaseModel, character, language, audio, voice_cache_checksum,
                audio_wav)
};

}  // namespace snug
