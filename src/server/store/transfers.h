#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/transfer.h"
#include "platform/io/database.h"
#include "server/store/page.h"

namespace snug {

// Orders between players, and the requests for help within a clan with their responses. Each goes
// with the account that made it.
class Transfers {
public:
    explicit Transfers(Database& database) : _database(database) {}

    // Give the record with its id.
    TransferOrder AddOrder(TransferOrder order);
    std::optional<TransferOrder> Order(std::string_view orderId);
    void SaveOrder(const TransferOrder& order);
    // Newest first.
    std::vector<TransferOrder> OrdersIn(TransferOrderStatus status, Page page);
    // Those that the user sells or buys.
    std::vector<TransferOrder> OrdersOf(std::string_view userId);

    ClanTransferRequest AddRequest(ClanTransferRequest request);
    // With its responses, oldest first.
    std::optional<ClanTransferRequest> Request(std::string_view requestId);
    void SaveRequest(const ClanTransferRequest& request);
    std::vector<ClanTransferRequest> RequestsOfClan(std::string_view clanId, Page page);
    std::vector<ClanTransferRequest> RequestsBy(std::string_view userId);
    // Those that the user has responded to.
    std::vector<ClanTransferRequest> RequestsAnsweredBy(std::string_view userId);

    ClanTransferResponse AddResponse(ClanTransferResponse response);
    std::optional<ClanTransferResponse> Response(std::string_view responseId);
    void SaveResponse(const ClanTransferResponse& response);

private:
    std::vector<TransferOrder> ReadOrders(const std::vector<SqlRow>& rows);
    std::vector<ClanTransferRequest> ReadRequests(const std::vector<SqlRow>& rows);
    std::vector<ClanTransferResponse> ReadResponses(const std::vector<SqlRow>& rows);

    Database& _database;
};

}  // namespace snug
