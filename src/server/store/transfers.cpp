#include "server/store/transfers.h"

#include <algorithm>

#include "server/store/stored_record.h"

namespace snug {
namespace {

int64_t NumberOf(auto member) {
    return static_cast<int64_t>(member);
}

// The ids have columns of their own, so the record never disagrees with them.
std::string Stored(ClanTransferRequest request) {
    request.id.clear();
    request.clan_id.clear();
    request.requester_id.clear();
    request.responses.clear();
    request.number_of_responses = 0;
    return request.ToJson();
}

std::string Stored(ClanTransferResponse response) {
    response.id.clear();
    response.request_id.clear();
    response.responder_id.clear();
    return response.ToJson();
}

std::string Stored(TransferOrder order) {
    order.id.clear();
    order.seller_id.clear();
    order.buyer_id.clear();
    return order.ToJson();
}

}  // namespace

std::vector<TransferOrder> Transfers::ReadOrders(const std::vector<SqlRow>& rows) {
    std::vector<TransferOrder> orders;
    for (const SqlRow& row : rows) {
        TransferOrder& order = orders.emplace_back(StoredRecord<TransferOrder>(row.Text(3)));
        order.id = row.Text(0);
        order.seller_id = row.Text(1);
        order.buyer_id = row.Text(2);
    }
    return orders;
}

TransferOrder Transfers::AddOrder(TransferOrder order) {
    _database.Execute("INSERT INTO transfer_orders (seller, status, record) VALUES (?, ?, ?)",
                      {order.seller_id, NumberOf(order.status), Stored(order)});
    order.id = _database.LastInsertedId();
    return order;
}

std::optional<TransferOrder> Transfers::Order(std::string_view orderId) {
    std::vector<TransferOrder> found = ReadOrders(_database.Query(
        "SELECT id, seller, buyer, record FROM transfer_orders WHERE id = ?", {orderId}));
    return found.empty() ? std::nullopt : std::optional(std::move(found[0]));
}

void Transfers::SaveOrder(const TransferOrder& order) {
    _database.Execute(
        "UPDATE transfer_orders SET buyer = nullif(?, ''), status = ?, record = ? WHERE id = ?",
        {order.buyer_id, NumberOf(order.status), Stored(order), order.id});
}

std::vector<TransferOrder> Transfers::OrdersIn(TransferOrderStatus status, Page page) {
    return ReadOrders(
        _database.Query("SELECT id, seller, buyer, record FROM transfer_orders WHERE status = ? "
                        "ORDER BY id DESC LIMIT ? OFFSET ?",
                        {NumberOf(status), page.size, page.Offset()}));
}

std::vector<TransferOrder> Transfers::OrdersOf(std::string_view userId) {
    return ReadOrders(_database.Query(
        "SELECT id, seller, buyer, record FROM transfer_orders WHERE seller = ?1 OR buyer = ?1 "
        "ORDER BY id DESC",
        {userId}));
}

std::vector<ClanTransferResponse> Transfers::ReadResponses(const std::vector<SqlRow>& rows) {
    std::vector<ClanTransferResponse> responses;
    for (const SqlRow& row : rows) {
        ClanTransferResponse& response =
            responses.emplace_back(StoredRecord<ClanTransferResponse>(row.Text(3)));
        response.id = row.Text(0);
        response.request_id = row.Text(1);
        response.responder_id = row.Text(2);
    }
    return responses;
}

std::vector<ClanTransferRequest> Transfers::ReadRequests(const std::vector<SqlRow>& rows) {
    std::vector<ClanTransferRequest> requests;
    for (const SqlRow& row : rows) {
        ClanTransferRequest& request =
            requests.emplace_back(StoredRecord<ClanTransferRequest>(row.Text(3)));
        request.id = row.Text(0);
        request.clan_id = row.Text(1);
        request.requester_id = row.Text(2);
        request.responses = ReadResponses(
            _database.Query("SELECT id, request, responder, record FROM clan_transfer_responses "
                            "WHERE request = ? ORDER BY id",
                            {request.id}));
        request.number_of_responses = static_cast<int>(request.responses.size());
    }
    return requests;
}

ClanTransferRequest Transfers::AddRequest(ClanTransferRequest request) {
    _database.Execute("INSERT INTO clan_transfers (clan, requester, record) VALUES (?, ?, ?)",
                      {request.clan_id, request.requester_id, Stored(request)});
    request.id = _database.LastInsertedId();
    return request;
}

std::optional<ClanTransferRequest> Transfers::Request(std::string_view requestId) {
    std::vector<ClanTransferRequest> found = ReadRequests(_database.Query(
        "SELECT id, clan, requester, record FROM clan_transfers WHERE id = ?", {requestId}));
    return found.empty() ? std::nullopt : std::optional(std::move(found[0]));
}

void Transfers::SaveRequest(const ClanTransferRequest& request) {
    _database.Execute("UPDATE clan_transfers SET record = ? WHERE id = ?",
                      {Stored(request), request.id});
}

std::vector<ClanTransferRequest> Transfers::RequestsOfClan(std::string_view clanId, Page page) {
    return ReadRequests(
        _database.Query("SELECT id, clan, requester, record FROM clan_transfers WHERE clan = ? "
                        "ORDER BY id DESC LIMIT ? OFFSET ?",
                        {clanId, page.size, page.Offset()}));
}

std::vector<ClanTransferRequest> Transfers::RequestsBy(std::string_view userId) {
    return ReadRequests(_database.Query(
        "SELECT id, clan, requester, record FROM clan_transfers WHERE requester = ? "
        "ORDER BY id DESC",
        {userId}));
}

std::vector<ClanTransferRequest> Transfers::RequestsAnsweredBy(std::string_view userId) {
    return ReadRequests(_database.Query(
        "SELECT id, clan, requester, record FROM clan_transfers WHERE id IN "
        "(SELECT request FROM clan_transfer_responses WHERE responder = ?) ORDER BY id DESC",
        {userId}));
}

ClanTransferResponse Transfers::AddResponse(ClanTransferResponse response) {
    _database.Execute(
        "INSERT INTO clan_transfer_responses (request, responder, record) VALUES (?, ?, ?)",
        {response.request_id, response.responder_id, Stored(response)});
    response.id = _database.LastInsertedId();
    return response;
}

std::optional<ClanTransferResponse> Transfers::Response(std::string_view responseId) {
    std::vector<ClanTransferResponse> found = ReadResponses(_database.Query(
        "SELECT id, request, responder, record FROM clan_transfer_responses WHERE id = ?",
        {responseId}));
    return found.empty() ? std::nullopt : std::optional(std::move(found[0]));
}

void Transfers::SaveResponse(const ClanTransferResponse& response) {
    _database.Execute("UPDATE clan_transfer_responses SET record = ? WHERE id = ?",
                      {Stored(response), response.id});
}

}  // namespace snug
