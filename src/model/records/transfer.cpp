/*
 * Moves transfer requests, responses and orders from one state to the next. The creating steps
 * fill in the current user's id from EngineLink and store the details as JSON, and the later steps
 * mainly set a status. Most methods return the object itself, so that calls can be chained.
 */
#include "model/records/transfer.h"

#include "model/base/engine_link.h"

namespace snug {

ClanTransferResponse& ClanTransferResponse::CreateTransferredResponse(
    std::string requestId, const BaseModel& responseDetail) {
    request_id = std::move(requestId);
    // Read at the time of the call, so the responding user has to be the current one by then.
    responder_id = EngineLink::Get().currentUserId();
    response_detail = responseDetail.ToJson();
    return *this;
}

ClanTransferResponse& ClanTransferResponse::ClaimTransferResponse() {
    status = ClanTransferResponseStatus::Claimed;
    return *this;
}

ClanTransferResponse& ClanTransferResponse::CancelResponse() {
    status = ClanTransferResponseStatus::CancelledByResponder;
    return *this;
}

ClanTransferRequest& ClanTransferRequest::CreateTransferRequest(std::string clanId,
                                                                const BaseModel& requestDetail) {
    clan_id = std::move(clanId);
    requester_id = EngineLink::Get().currentUserId();
    SetRequestDetail(requestDetail);
    return *this;
}

ClanTransferRequest& ClanTransferRequest::CloseRequest() {
    status = ClanTransferRequestStatus::Closed;
    return *this;
}

ClanTransferRequest ClanTransferRequest::CloneClanTransferRequest(const ClanTransferRequest& obj) {
    return Clone(obj);
}

TransferOrder& TransferOrder::CreateNewOrder(const BaseModel& orderDetails) {
    seller_id = EngineLink::Get().currentUserId();
    SetOrderDetail(orderDetails);
    return *this;
}

// The details given here replace those the seller stored, so pass everything the order should
// still hold.
TransferOrder& TransferOrder::AddBuyerDetail(const BaseModel& orderDetails) {
    buyer_id = EngineLink::Get().currentUserId();
    status = TransferOrderStatus::Accepted;
    SetOrderDetail(orderDetails);
    return *this;
}

// Sets the status whatever it was before, so keeping to the order Waiting, Accepted, Completed
// falls to the caller.
TransferOrder& TransferOrder::CompleteOrder() {
    status = TransferOrderStatus::Completed;
    return *this;
}

TransferOrder TransferOrder::CloneTransferOrder(const TransferOrder& obj) {
    return Clone(obj);
}

}  // namespace snug
