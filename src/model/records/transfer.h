/*
 * Defines the records for handing things over and the states they pass through. A
 * ClanTransferRequest starts Open and collects ClanTransferResponse entries, each with a status of
 * its own, until it is closed. A TransferOrder starts Waiting, becomes Accepted when a buyer's
 * details are added, and can then be completed. The methods change only the object in memory, so
 * storing or sending the result is a separate step.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/records/user_data.h"
#include "model/util/time_text.h"

// Things that change hands: within a clan by request and response, between players by order. The
// details are any record, kept as its JSON. `GetPlayerInfo` gives none when `player_info` is
// absent.
namespace snug {

enum class ClanTransferRequestStatus { Open, Closed };
// A new response starts as Transferred, and from there ClaimTransferResponse and CancelResponse
// set the other two states.
enum class ClanTransferResponseStatus { Transferred, Claimed, CancelledByResponder };
// The methods of TransferOrder set Accepted and Completed; Cancelled and Expired have to be
// assigned to the field directly.
enum class TransferOrderStatus { Waiting, Accepted, Cancelled, Completed, Expired };

struct ClanTransferResponse : BaseModel {
    // The current user responds.
    ClanTransferResponse& CreateTransferredResponse(std::string requestId,
                                                    const BaseModel& responseDetail);
    ClanTransferResponse& ClaimTransferResponse();
    ClanTransferResponse& CancelResponse();

    template <class T>
    std::optional<T> GetPlayerInfo() const {
        // The check comes first because dereferencing an empty optional is undefined behaviour.
        return player_info ? player_info->Parse<T>() : std::nullopt;
    }
    template <class T>
    std::optional<T> GetResponseDetail() const {
        return CreateFromJSON<T>(response_detail);
    }

    std::string id;
    std::string clan_id;
    std::string request_id;
    std::string responder_id;
    std::string response_detail;
    std::optional<UserData> player_info;
    ClanTransferResponseStatus status = ClanTransferResponseStatus::Transferred;
    // Evaluated for each newly built response, so it holds the time of construction in UTC. A copy
    // keeps the time of its source.
    std::string timestamp = UtcTimeTextNow();
    SNUG_RECORD(ClanTransferResponse, BaseModel, id, clan_id, request_id, responder_id,
                response_detail, player_info, status, timestamp)
};

struct ClanTransferRequest : BaseModel {
    // The current user requests.
    ClanTransferRequest& CreateTransferRequest(std::string clanId, const BaseModel& requestDetail);
    ClanTransferRequest& CloseRequest();
    // Returns a separate object, so closing the clone leaves the source open.
    static ClanTransferRequest CloneClanTransferRequest(const ClanTransferRequest& obj);

    template <class T>
    std::optional<T> GetPlayerInfo() const {
        return player_info ? player_info->Parse<T>() : std::nullopt;
    }
    template <class T>
    std::optional<T> GetRequestDetail() const {
        return CreateFromJSON<T>(request_detail);
    }
    // Also called by CreateTransferRequest; calling it later swaps the details and leaves the
    // requester and status alone.
    void SetRequestDetail(const BaseModel& obj) { request_detail = obj.ToJson(); }

    std::string id;
    std::string clan_id;
    std::string requester_id;
    std::string request_detail;
    std::optional<UserData> player_info;
    ClanTransferRequestStatus status = ClanTransferRequestStatus::Open;
    std::vector<ClanTransferResponse> responses;
    std::string timestamp = UtcTimeTextNow();
    // Kept apart from responses: adding an entry to the list does not raise this number, so do not
    // take it for the size of the list.
    int number_of_responses = 0;
    SNUG_RECORD(ClanTransferRequest, BaseModel, id, clan_id, requester_id, request_detail,
                player_info, status, responses, timestamp, number_of_responses)
};

struct TransferOrder : BaseModel {
    // The current user sells.
    TransferOrder& CreateNewOrder(const BaseModel& orderDetails);
    // The current user buys.
    TransferOrder& AddBuyerDetail(const BaseModel& orderDetails);
    TransferOrder& CompleteOrder();
    static TransferOrder CloneTransferOrder(const TransferOrder& obj);

    // Seller and buyer steps write the same order_detail, so T has to fit the record that was
    // stored last.
    template <class T>
    std::optional<T> GetOrderDetail() const {
        return CreateFromJSON<T>(order_detail);
    }
    void SetOrderDetail(const BaseModel& details) { order_detail = details.ToJson(); }
    template <class T>
    std::optional<T> GetSellerInfo() const {
        return CreateFromJSON<T>(seller_info);
    }
    template <class T>
    std::optional<T> GetBuyerInfo() const {
        return CreateFromJSON<T>(buyer_info);
    }

    std::string id;
    std::string seller_id;
    std::string buyer_id;
    std::string order_detail;
    // Plain JSON strings here, not optional UserData as in the clan records, so an unset one is
    // empty text and goes through CreateFromJSON.
    std::string seller_info;
    std::string buyer_info;
    // Starts empty, unlike the timestamp of the clan records, and CreateNewOrder does not set it.
    std::string created;
    TransferOrderStatus status = TransferOrderStatus::Waiting;
    SNUG_RECORD(TransferOrder, BaseModel, id, seller_id, buyer_id, order_detail, seller_info,
                buyer_info, created, status)
};

}  // namespace snug
