/*
 * Handles two kinds of trade: orders that one player offers and another buys, and requests that a
 * clan member makes and fellow members answer. Each record in _store.transfers moves through a few
 * statuses. An order goes from Waiting to Accepted to Completed, or from Waiting to Cancelled; a
 * request goes from Open to Closed; a response goes from Transferred to Claimed or
 * CancelledByResponder. An updating handler loads a copy, checks the caller and the present
 * status, and saves the copy as its last step, so a refusal on the way leaves the stored record as
 * it was.
 */
#include "server/api/clan_rules.h"
#include "server/api/game_api.h"
#include "social/operations/transfer_records.h"

namespace snug {
namespace {

using clan_rules::PageAsked;
using enum ApiErrorCode;

}  // namespace

// Returns a copy, so a change to it reaches the store only through SaveOrder.
TransferOrder GameApi::FoundOrder() {
    std::optional<TransferOrder> order = _store.transfers.Order(_request.FilledText("OrderId"));
    if (!order) {
        throw ApiRefusal(TransferOrderNotExist, "There is no such order");
    }
    return *order;
}

Json GameApi::AddGameTransferOrder() {
    TransferOrder order;
    order.order_detail = _request.Text("OrderDetail");
    if (order.order_detail.empty()) {
        throw ApiRefusal(TransferOrderInvalidDetail, "An order needs its details");
    }
    // The seller is the caller and is not read from the request. The player info beside it is
    // copied at this moment and stored with the order.
    order.seller_id = _userId;
    order.seller_info = PlayerInfoOf(_userId).attr_value;
    order.created = UtcTimeTextNow();
    return ReplyOf(&OrderReply::Order, _store.transfers.AddOrder(order));
}

// A waiting order is bought by someone other than its seller, or withdrawn by the seller; a bought
// one is then completed by either side.
Json GameApi::UpdateGameTransferOrder() {
    using enum TransferOrderStatus;
    TransferOrder order = FoundOrder();
    const auto status = _request.Get<TransferOrderStatus>("OrderStatus");
    const bool isSeller = order.seller_id == _userId;
    // Each case below names the one status that it may start from, which keeps the whole path of
    // an order readable in the switch.
    const auto requireFrom = [&](TransferOrderStatus from) {
        if (order.status != from) {
            throw ApiRefusal(TransferOrderInvalidStatus, "The order's status does not allow that");
        }
    };
    // Chosen by the status asked for; the order's present status is then tested inside each case,
    // after the caller's rights.
    switch (status) {
        case Accepted:
            // The request has to name its buyer, and that must be the caller: nobody can accept an
            // order on behalf of another.
            RequireOwn(_request.FilledText("BuyerId"));
            RequireRight(!isSeller);
            requireFrom(Waiting);
            order.buyer_id = _userId;
            order.buyer_info = PlayerInfoOf(_userId).attr_value;
            // The buyer may send new details with the purchase; without the field the seller's
            // stay.
            order.order_detail = _request.Get("OrderDetail", order.order_detail);
            break;
        case Completed:
            // The buyer is recorded when the order is accepted, so from then on either side passes
            // this test and a third player does not.
            RequireRight(isSeller || order.buyer_id == _userId);
            requireFrom(Accepted);
            break;
        case Cancelled:
            RequireRight(isSeller);
            requireFrom(Waiting);
            break;
        // Waiting and Expired end up here: they are statuses that an order can have but no request
        // can set.
        default:
            throw ApiRefusal(TransferOrderInvalidStatus, "No one can set that status");
    }
    // Matters when a buyer sends empty details in the Accepted case. The order has been changed by
    // then, but only in this copy, which is dropped by the throw.
    if (order.order_detail.empty()) {
        throw ApiRefusal(TransferOrderInvalidDetail, "An order needs its details");
    }
    order.status = status;
    _store.transfers.SaveOrder(order);
    return Json::Object();
}

Json GameApi::SearchGameTransferOrders() {
    // Searches the orders of all sellers, one page at a time, and takes those still waiting unless
    // another status is asked for.
    return ReplyOf(
        &OrdersReply::Orders,
        _store.transfers.OrdersIn(_request.Among("OrderStatus", TransferOrderStatus::Waiting,
                                                 TransferOrderStatus::Expired),
                                  PageAsked(_request)));
}

Json GameApi::GetGameTransferOrdersByUser() {
    return ReplyOf(&OrdersReply::Orders, _store.transfers.OrdersOf(_userId));
}

// The field is a parameter because the handlers read the id under different names, RequestId and
// TransferRequestId.
ClanTransferRequest GameApi::FoundTransferRequest(std::string_view field) {
    std::optional<ClanTransferRequest> request =
        _store.transfers.Request(_request.FilledText(field));
    if (!request) {
        throw ApiRefusal(ClanTransferRequestNotExist, "There is no such request");
    }
    return *request;
}

Json GameApi::AddClanTransferRequest() {
    ClanTransferRequest request;
    // FoundClan comes first, so that an unknown clan is refused as such before the caller's
    // membership is looked at.
    request.clan_id = FoundClan("ClanId").id;
    OwnMembership(request.clan_id);
    request.request_detail = _request.Text("RequestDetail");
    if (request.request_detail.empty()) {
        throw ApiRefusal(ClanTransferRequestInvalidDetail, "A request needs its details");
    }
    request.requester_id = _userId;
    request.player_info = PlayerInfoOf(_userId);
    request.timestamp = UtcTimeTextNow();
    return ReplyOf(&TransferRequestReply::ClanTransferRequest,
                   _store.transfers.AddRequest(request));
}

// Only the one who asked closes a request.
Json GameApi::UpdateClanTransferRequest() {
    ClanTransferRequest request = FoundTransferRequest("RequestId");
    RequireOwn(request.requester_id);
    const auto status = _request.Get<ClanTransferRequestStatus>("NewStatus");
    // Open to Closed is the only step there is. A request that is already closed and a wish for
    // any other status get the same refusal.
    if (request.status != ClanTransferRequestStatus::Open ||
        status != ClanTransferRequestStatus::Closed) {
        throw ApiRefusal(ClanTransferRequestInvalidStatus, "Only an open request can be closed");
    }
    request.status = status;
    _store.transfers.SaveRequest(request);
    return Json::Object();
}

// Another member of the same clan answers an open request.
Json GameApi::AddClanTransferResponse() {
    const ClanTransferRequest request = FoundTransferRequest("RequestId");
    // The clan is taken from the stored request and not from the caller's fields, so membership of
    // some other clan does not help.
    OwnMembership(request.clan_id);
    // Members cannot answer their own requests.
    RequireRight(request.requester_id != _userId);
    if (request.status != ClanTransferRequestStatus::Open) {
        throw ApiRefusal(ClanTransferRequestInvalidStatus, "The request is closed");
    }
    ClanTransferResponse response;
    response.response_detail = _request.Text("ResponseDetail");
    if (response.response_detail.empty()) {
        throw ApiRefusal(ClanTransferResponseInvalidDetail, "A response needs its details");
    }
    response.clan_id = request.clan_id;
    response.request_id = request.id;
    response.responder_id = _userId;
    response.player_info = PlayerInfoOf(_userId);
    response.timestamp = UtcTimeTextNow();
    _store.transfers.AddResponse(response);
    // The request is read again, since the copy above dates from before the response was added. It
    // was found there, so value() is expected to hold it.
    return ReplyOf(&TransferRequestReply::ClanTransferRequest,
                   _store.transfers.Request(request.id).value());
}

// What was given is claimed by the one who asked, or taken back by the giver before that.
Json GameApi::UpdateClanTransferResponse() {
    using enum ClanTransferResponseStatus;
    std::optional<ClanTransferResponse> response =
        _store.transfers.Response(_request.FilledText("ResponseId"));
    if (!response) {
        throw ApiRefusal(ClanTransferResponseNotExist, "There is no such response");
    }
    const auto status = _request.Get<ClanTransferResponseStatus>("NewStatus");
    // A response knows its request only by id, and the request is needed to tell who may claim.
    // This relies on a request staying in the store as long as it has responses.
    const ClanTransferRequest request = _store.transfers.Request(response->request_id).value();
    // The status asked for decides whose right is checked: claiming belongs to the requester and
    // taking back to the responder.
    if (status == Claimed) {
        RequireOwn(request.requester_id);
    } else if (status == CancelledByResponder) {
        RequireOwn(response->responder_id);
    } else {
        throw ApiRefusal(ClanTransferResponseInvalidStatus, "No one can set that status");
    }
    // Both outcomes are final. Once a response is claimed the giver cannot take it back, and one
    // taken back cannot be claimed.
    if (response->status != Transferred) {
        throw ApiRefusal(ClanTransferResponseInvalidStatus, "The response is settled");
    }
    response->status = status;
    _store.transfers.SaveResponse(*response);
    return Json::Object();
}

Json GameApi::GetClanTransferRequests() {
    const std::string clanId = FoundClan("ClanId").id;
    OwnMembership(clanId);
    return ReplyOf(&TransferRequestsReply::ClanTransferRequests,
                   _store.transfers.RequestsOfClan(clanId, PageAsked(_request)));
}

Json GameApi::GetClanTransferRequestById() {
    const ClanTransferRequest request = FoundTransferRequest("TransferRequestId");
    // The clan is known only from the request, so the membership check has to follow the lookup.
    OwnMembership(request.clan_id);
    return ReplyOf(&TransferRequestReply::ClanTransferRequest, request);
}

Json GameApi::GetClanTransferRequestByUser() {
    return ReplyOf(&TransferRequestsReply::ClanTransferRequests,
                   _store.transfers.RequestsBy(_userId));
}

// Gives back whole requests, those that the caller has answered, and not the bare responses.
Json GameApi::GetClanTransferResponsesByUser() {
    return ReplyOf(&TransferRequestsReply::ClanTransferRequests,
                   _store.transfers.RequestsAnsweredBy(_userId));
}

}  // namespace snug
