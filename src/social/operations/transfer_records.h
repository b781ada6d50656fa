#pragma once

#include <string>
#include <vector>

#include "backend/api/api_call.h"
#include "model/records/transfer.h"

// Transfers between players, and within a clan, on the wire. An operation without fields sends the
// bare header, and replies of one shape share a record.
namespace snug {

struct AddGameTransferOrderRequest : BaseRequest {
    std::string OrderDetail;
    SNUG_RECORD(AddGameTransferOrderRequest, BaseRequest, OrderDetail)
};

struct UpdateGameTransferOrderRequest : BaseRequest {
    std::string OrderId;
    std::string OrderDetail;
    std::string BuyerId;
    TransferOrderStatus OrderStatus = TransferOrderStatus::Waiting;
    SNUG_RECORD(UpdateGameTransferOrderRequest, BaseRequest, OrderId, OrderDetail, BuyerId,
                OrderStatus)
};

struct SearchGameTransferOrdersRequest : BaseRequest {
    TransferOrderStatus OrderStatus = TransferOrderStatus::Waiting;
    int Page = 1;
    int Limit = 10;
    SNUG_RECORD(SearchGameTransferOrdersRequest, BaseRequest, OrderStatus, Page, Limit)
};

struct AddClanTransferRequestRequest : BaseRequest {
    std::string ClanId;
    std::string RequestDetail;
    std::string Timestamp;
    SNUG_RECORD(AddClanTransferRequestRequest, BaseRequest, ClanId, RequestDetail, Timestamp)
};

struct UpdateClanTransferRequestRequest : BaseRequest {
    std::string RequestId;
    ClanTransferRequestStatus NewStatus = ClanTransferRequestStatus::Open;
    SNUG_RECORD(UpdateClanTransferRequestRequest, BaseRequest, RequestId, NewStatus)
};

struct AddClanTransferResponseRequest : BaseRequest {
    std::string RequestId;
    std::string ResponseDetail;
    std::string Timestamp;
    SNUG_RECORD(AddClanTransferResponseRequest, BaseRequest, RequestId, ResponseDetail, Timestamp)
};

struct UpdateClanTransferResponseRequest : BaseRequest {
    std::string ResponseId;
    ClanTransferResponseStatus NewStatus = ClanTransferResponseStatus::Transferred;
    SNUG_RECORD(UpdateClanTransferResponseRequest, BaseRequest, ResponseId, NewStatus)
};

struct GetClanTransferRequestsRequest : BaseRequest {
    std::string ClanId;
    int Limit = 10;
    int Page = 1;
    SNUG_RECORD(GetClanTransferRequestsRequest, BaseRequest, ClanId, Limit, Page)
};

struct GetClanTransferRequestByIdRequest : BaseRequest {
    std::string TransferRequestId;
    SNUG_RECORD(GetClanTransferRequestByIdRequest, BaseRequest, TransferRequestId)
};

struct OrderReply : BaseResponse {
    TransferOrder Order;
    SNUG_RECORD(OrderReply, BaseResponse, Order)
};

struct OrdersReply : BaseResponse {
    std::vector<TransferOrder> Orders;
    SNUG_RECORD(OrdersReply, BaseResponse, Orders)
};

struct TransferRequestReply : BaseResponse {
    snug::ClanTransferRequest ClanTransferRequest;
    SNUG_RECORD(TransferRequestReply, BaseResponse, ClanTransferRequest)
};

struct TransferRequestsReply : BaseResponse {
    std::vector<ClanTransferRequest> ClanTransferRequests;
    SNUG_RECORD(TransferRequestsReply, BaseResponse, ClanTransferRequests)
};

}  // namespace snug
