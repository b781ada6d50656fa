/*
 * Defines the records for fetching and updating application data, and for fetching audio
 * resources, materials and generated speech. Replies keep their items in vectors, and some add
 * lookups by name or id on top. Requests can be created empty or through constructors that move
 * their arguments into the fields.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/api/api_call.h"
#include "model/records/application_data.h"
#include "model/records/material.h"

// Requests and replies about the application's data and content.
namespace snug {

struct GetApplicationDataRequest : BaseRequest {
    SNUG_RECORD(GetApplicationDataRequest, BaseRequest)
};

struct GetApplicationDataResponse : BaseResponse {
    // By name. Of two items with one name, the first is kept.
    std::map<std::string, ApplicationData> GetApplicationDatas() const;
    // The result is a pointer, so check it for null before use.
    const ApplicationData* GetData(std::string_view attrName) const;

    // The list as received, with its order and any repeated names. For two items called "a" it
    // holds both, while the map from GetApplicationDatas holds only the first.
    std::vector<ApplicationData> ApplicationDatas;
    SNUG_RECORD(GetApplicationDataResponse, BaseResponse, ApplicationDatas)
};

struct UpdateApplicationDataRequest : BaseRequest {
    UpdateApplicationDataRequest() = default;
    // Enciphers the token.
    UpdateApplicationDataRequest(std::vector<ApplicationData> applicationDatas,
                                 std::string_view orvoAdminToken);

    std::vector<ApplicationData> ApplicationDatas;
    // Holds the enciphered token when the constructor with arguments was used. Code that assigns
    // the field directly has to encipher the value itself.
    std::string OrvoAdminToken;
    SNUG_RECORD(UpdateApplicationDataRequest, BaseRequest, ApplicationDatas, OrvoAdminToken)
};

struct UpdateApplicationDataResponse : BaseResponse {
    SNUG_RECORD(UpdateApplicationDataResponse, BaseResponse)
};

struct GetApplicationAudioResourcesRequest : BaseRequest {
    GetApplicationAudioResourcesRequest() = default;
    // Explicit, so that an int does not silently become a request. A value of 7 replaces the
    // default of 1 and leaves LocalIds empty.
    explicit GetApplicationAudioResourcesRequest(int buildVersion) : BuildVersion(buildVersion) {}
    GetApplicationAudioResourcesRequest(int buildVersion, std::vector<std::string> localIds)
        : BuildVersion(buildVersion), LocalIds(std::move(localIds)) {}

    // Applies only to a request created without arguments; both other constructors overwrite it.
    int BuildVersion = 1;
    std::vector<std::string> LocalIds;
    SNUG_RECORD(GetApplicationAudioResourcesRequest, BaseRequest, BuildVersion, LocalIds)
};

struct GetApplicationAudioResourcesResponse : BaseResponse {
    const Script* GetScript(std::string_view scriptId) const;

    std::vector<Script> Resources;
    SNUG_RECORD(GetApplicationAudioResourcesResponse, BaseResponse, Resources)
};

struct GetApplicationMaterialsRequest : BaseRequest {
    GetApplicationMaterialsRequest() = default;
    explicit GetApplicationMaterialsRequest(std::string language) : Language(std::move(language)) {}
    // The language is one string for the whole request, so materials in two languages take two
    // requests.
    GetApplicationMaterialsRequest(std::string language, std::vector<std::string> localIds)
        : Language(std::move(language)), LocalIds(std::move(localIds)) {}

    std::string Language;
    std::vector<std::string> LocalIds;
    SNUG_RECORD(GetApplicationMaterialsRequest, BaseRequest, Language, LocalIds)
};

struct GetApplicationMaterialsResponse : BaseResponse {
    const Material* GetMaterial(std::string_view localId) const;

    std::vector<Material> Materials;
    SNUG_RECORD(GetApplicationMaterialsResponse, BaseResponse, Materials)
};

struct GetAudioFromTextRequest : BaseRequest {
    GetAudioFromTextRequest() = default;
    // Text comes before language here, although the fields below are declared the other way round.
    // All four are strings, so a call that follows the field order would compile and mix them up.
    GetAudioFromTextRequest(std::string voiceCharacter, std::string text, std::string language,
                            std::string textSSML)
        : VoiceCharacter(std::move(voiceCharacter)),
          Language(std::move(language)),
          Text(std::move(text)),
          TextSSML(std::move(textSSML)) {}

    std::string VoiceCharacter;
    std::string Language;
    std::string Text;
    std::string TextSSML;
    SNUG_RECORD(GetAudioFromTextRequest, BaseRequest, VoiceCharacter, Language, Text, TextSSML)
};

struct GetAudioFromTextResponse : BaseResponse {
    // Empty until a voice is put in, so test it before reading.
    std::optional<GeneratedVoice> voice;
    SNUG_RECORD(GetAudioFromTextResponse, BaseResponse, voice)
};

}  // namespace snug
