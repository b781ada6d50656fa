#pragma once

#include "platform/core/enum.h"

namespace snug {

// The status of a reply. The backend may send numbers that are not listed.
SNUG_ENUM(ApiErrorCode, UserNotLogin = -100, SuccessGeneric = 0, ErrorGeneric, UserNotExist,
          WrongCredential, SessionTokenInvalid, MissingRequiredField, ApiDoesNotExist,
          ApiKeyInvalid, MessageDoesNotExist, FacebookAccountExist, UserIsLocked,
          FirebaseAuthorizationKeyNotDefined, UserDoesNotAllowPush = 13,
          GameAddCharacacterFailed = 20, GameUpdateCharacterDataFailed, GameBuyCharacterItemFailed,
          GameUpdateCharacterItemStatusFailed, GameUpdateCharacterNameFailed,
          GameFriendRequestExists, GameFriendRequestInvalid, GameAddClanFailed,
          GameAddClanMemberRequestInvalidStatus, GameClanDoesNotExist = 30, GameClanNameHasBeenUsed,
          TransferOrderInvalidStatus, TransferOrderInvalidDetail, TransferOrderNotExist,
          TransferOrderUpdateFailed, TransferOrderCreateFailed, ClanMemberInvalidStatus,
          ClanMemberDoesNotExist, ClanMemberCreateFailed, ClanMemberUpdateFailed,
          ClanMemberAlreadyInAnotherClan, ClanTransferRequestInvalidStatus,
          ClanTransferRequestInvalidDetail, ClanTransferRequestNotExist,
          ClanTransferRequestUpdateFailed, ClanTransferRequestCreateFailed,
          ClanTransferResponseInvalidStatus, ClanTransferResponseInvalidDetail,
          ClanTransferResponseNotExist, DataIntegrityFailed, ClanTransferResponseUpdateFailed,
          ClanTransferResponseCreateFailed, ClanMemberReachLimit, NoSeasonFound,
          ClanHasAlreadyEnrolled, EnrollmentUpdateFailed, SeasonIsNotInCompetitionPeriod,
          WrongScheduleMatchDay, MatchInformationInvalid, FailedToSaveLeagueMatch,
          InvalidLeagueClanInfo, FailedToSaveLeagueClanInfo, LeagueMatchDoesNotExist,
          LeagueMatchInvalidStatus);

// The client's own status for a reply that is empty, unreadable or without data.
constexpr int kNoUsableReply = -1;

constexpr bool operator==(int status, ApiErrorCode code) {
    return status == static_cast<int>(code);
}

}  // namespace snug
