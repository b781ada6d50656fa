/*
 * Defines the records for creating, renaming and changing characters and for listing and buying
 * their items. They follow the same pattern as the other records: a request and a reply per
 * operation, each with its fields repeated in SNUG_RECORD. Constructors take the identifying
 * values and move them into place, and default constructors leave the fields to be filled later.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/api/api_call.h"
#include "model/records/character.h"
#include "model/records/monetisation.h"

// Requests and replies about the backend's characters, which this game does not use.
namespace snug {

struct AddGameCharacterRequest : BaseRequest {
    AddGameCharacterRequest() = default;
    // Name first, then type; both are strings, so a swap would not be noticed by the compiler.
    AddGameCharacterRequest(std::string characterName, std::string characterType)
        : CharacterName(std::move(characterName)), CharacterType(std::move(characterType)) {}

    std::string CharacterName;
    std::string CharacterType;
    SNUG_RECORD(AddGameCharacterRequest, BaseRequest, CharacterName, CharacterType)
};

struct AddGameCharacterResponse : BaseResponse {
    // Qualified as snug::Character because the member of the same name hides the type inside the
    // struct. It is empty when no character was put in, so check before reading.
    std::optional<snug::Character> Character;
    SNUG_RECORD(AddGameCharacterResponse, BaseResponse, Character)
};

struct UpdateGameCharacterNameRequest : BaseRequest {
    UpdateGameCharacterNameRequest() = default;
    // The id selects the character and the second argument is its new name, the reverse of what a
    // reader coming from AddGameCharacterRequest may expect, where the name comes first.
    UpdateGameCharacterNameRequest(std::string characterId, std::string characterName)
        : CharacterId(std::move(characterId)), CharacterName(std::move(characterName)) {}

    std::string CharacterId;
    std::string CharacterName;
    SNUG_RECORD(UpdateGameCharacterNameRequest, BaseRequest, CharacterId, CharacterName)
};

struct UpdateGameCharacterNameResponse : BaseResponse {
    std::optional<snug::Character> Character;
    SNUG_RECORD(UpdateGameCharacterNameResponse, BaseResponse, Character)
};

struct UpdateGameCharacterDataRequest : BaseRequest {
    UpdateGameCharacterDataRequest() = default;
    // Takes only the id. CharacterDatas starts empty and has to be filled before sending if there
    // is data to change.
    explicit UpdateGameCharacterDataRequest(std::string characterId)
        : CharacterId(std::move(characterId)) {}

    std::string CharacterId;
    std::vector<CharacterData> CharacterDatas;
    SNUG_RECORD(UpdateGameCharacterDataRequest, BaseRequest, CharacterId, CharacterDatas)
};

struct UpdateGameCharacterDataResponse : BaseResponse {
    // Has no fields of its own, so unlike the reply to a rename it does not bring back the
    // character.
    SNUG_RECORD(UpdateGameCharacterDataResponse, BaseResponse)
};

struct UpdateGameCharacterItemStatusRequest : BaseRequest {
    UpdateGameCharacterItemStatusRequest() = default;
    // Two ids in a row, the character's and then the item's. Only the status has a type that the
    // compiler can tell apart.
    UpdateGameCharacterItemStatusRequest(std::string characterId, std::string gameCharacterItemId,
                                         CharacterItemStatus itemStatus)
        : CharacterId(std::move(characterId)),
          GameCharacterItemId(std::move(gameCharacterItemId)),
          ItemStatus(itemStatus) {}

    std::string CharacterId;
    std::string GameCharacterItemId;
    // An enum has no useful value of its own when left unset, so the default keeps a request
    // created without arguments from holding an indeterminate status.
    CharacterItemStatus ItemStatus = CharacterItemStatus::AVAILABLE;
    SNUG_RECORD(UpdateGameCharacterItemStatusRequest, BaseRequest, CharacterId, GameCharacterItemId,
                ItemStatus)
};

struct UpdateGameCharacterItemStatusResponse : BaseResponse {
    SNUG_RECORD(UpdateGameCharacterItemStatusResponse, BaseResponse)
};

struct BuyGameCharacterItemRequest : BaseRequest {
    BuyGameCharacterItemRequest() = default;
    // Explicit, so that a bare string cannot pass for a purchase. Only the item's local id is
    // given; the record has no field for a character or a price.
    explicit BuyGameCharacterItemRequest(std::string itemLocalId)
        : ItemLocalId(std::move(itemLocalId)) {}

    std::string ItemLocalId;
    SNUG_RECORD(BuyGameCharacterItemRequest, BaseRequest, ItemLocalId)
};

struct BuyGameCharacterItemResponse : BaseResponse {
    // A list even though the request names one item, so do not assume exactly one entry; it may
    // also be empty.
    std::vector<GameItem> Items;
    SNUG_RECORD(BuyGameCharacterItemResponse, BaseResponse, Items)
};

struct GetAvailableGameCharacterItemsRequest : BaseRequest {
    SNUG_RECORD(GetAvailableGameCharacterItemsRequest, BaseRequest)
};

struct GetAvailableGameCharacterItemsResponse : BaseResponse {
    // Empty by default, so an empty list alone does not show whether the reply left the items out
    // or had none to offer.
    std::vector<GameItem> Items;
    SNUG_RECORD(GetAvailableGameCharacterItemsResponse, BaseResponse, Items)
};

}  // namespace snug
