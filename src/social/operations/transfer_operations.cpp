#include "backend/api/api_settings.h"
#include "backend/api/operation.h"
#include "social/operations/social_operations.h"
#include "social/operations/transfer_records.h"

namespace snug {

void SocialOperations::AddGameTransferOrder(const TransferOrder& newOrder,
                                            ApiResult<TransferOrder> onComplete, ApiAction onError,
                                            ApiAction onTimeout) {
    AddGameTransferOrderRequest request;
    request.OrderDetail = newOrder.order_detail;
    Ask(ApiSettings::API_ADD_GAME_TRANSFER_ORDER, request, &OrderReply::Order, onComplete,
        LoggingError(WithoutStatus(onError)), onTimeout);
}

void SocialOperations::UpdateGameTransferOrder(const TransferOrder& updateOrder,
                                               ApiAction onComplete, ApiCodeError onError,
                                               ApiAction onTimeout) {
    UpdateGameTransferOrderRequest request;
    request.OrderId = updateOrder.id;
    request.OrderDetail = updateOrder.order_detail;
    request.BuyerId = updateOrder.buyer_id;
    request.OrderStatus = updateOrder.status;
    Tell<BaseResponse>(ApiSettings::API_UPDATE_GAME_TRANSFER_ORDER, request, onComplete,
                       LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::SearchGameTransferOrder(TransferOrderStatus status, int page, int limit,
                                               ListResult<TransferOrder> onComplete,
                                               ApiAction onError, ApiAction onTimeout) {
    SearchGameTransferOrdersRequest request;
    request.OrderStatus = status;
    request.Page = page;
    request.Limit = limit;
    Ask(ApiSettings::API_SEARCH_GAME_TRANSFER_ORDER, request, &OrdersReply::Orders, onComplete,
        LoggingError(WithoutStatus(onError)), onTimeout);
}

void SocialOperations::GetGameTransferOrdersByUser(ListResult<TransferOrder> onComplete,
                                                   ApiAction onError, ApiAction onTimeout) {
    Ask(ApiSettings::API_GET_GAME_TRANSFER_ORDER_BY_USER, BaseRequest(), &OrdersReply::Orders,
        onComplete, LoggingError(WithoutStatus(onError)), onTimeout);
}

void SocialOperations::AddClanTransferRequest(const ClanTransferRequest& transfer,
                                              ApiResult<ClanTransferRequest> onComplete,
                                              ApiCodeError onError, ApiAction onTimeout) {
    AddClanTransferRequestRequest request;
    request.ClanId = transfer.clan_id;
    request.RequestDetail = transfer.request_detail;
    request.Timestamp = transfer.timestamp;
    Ask(ApiSettings::API_ADD_CLAN_TRANSFER_REQUEST, request,
        &TransferRequestReply::ClanTransferRequest, onComplete,
        LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::UpdateClanTransferRequest(const ClanTransferRequest& transfer,
                                                 ApiAction onComplete, ApiCodeError onError,
                                                 ApiAction onTimeout) {
    UpdateClanTransferRequestRequest request;
    request.RequestId = transfer.id;
    request.NewStatus = transfer.status;
    Tell<BaseResponse>(ApiSettings::API_UPDATE_CLAN_TRANSFER_REQUEST, request, onComplete,
                       LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::AddClanTransferResponse(const ClanTransferResponse& response,
                                               ApiResult<ClanTransferRequest> onComplete,
                                               ApiCodeError onError, ApiAction onTimeout) {
    AddClanTransferResponseRequest request;
    request.RequestId = response.request_id;
    request.ResponseDetail = response.response_detail;
    request.Timestamp = response.timestamp;
    Ask(ApiSettings::API_ADD_CLAN_TRANSFER_RESPONSE, request,
        &TransferRequestReply::ClanTransferRequest, onComplete,
        LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::UpdateClanTransferResponse(const ClanTransferResponse& response,
                                                  ApiAction onComplete, ApiCodeError onError,
                                                  ApiAction onTimeout) {
    UpdateClanTransferResponseRequest request;
    request.ResponseId = response.id;
    request.NewStatus = response.status;
    Tell<BaseResponse>(ApiSettings::API_UPDATE_CLAN_TRANSFER_RESPONSE, request, onComplete,
                       LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::GetClanTransferRequests(std::string clanId, int page, int limit,
                                               ListResult<ClanTransferRequest> onComplete,
                                               ApiAction onError, ApiAction onTimeout) {
    GetClanTransferRequestsRequest request;
    request.ClanId = std::move(clanId);
    request.Limit = limit;
    request.Page = page;
    Ask(ApiSettings::API_GET_CLAN_TRANSFER_REQUESTS, request,
        &TransferRequestsReply::ClanTransferRequests, onComplete,
        LoggingError(WithoutStatus(onError)), onTimeout);
}

void SocialOperations::GetClanTransferRequestById(std::string transferRequestId,
                                                  ApiResult<ClanTransferRequest> onComplete,
                                                  ApiAction onError, ApiAction onTimeout) {
    GetClanTransferRequestByIdRequest request;
    request.TransferRequestId = std::move(transferRequestId);
    Ask(ApiSettings::API_GET_CLAN_TRANSFER_REQUEST_BY_ID, request,
        &TransferRequestReply::ClanTransferRequest, onComplete,
        LoggingError(WithoutStatus(onError)), onTimeout);
}

void SocialOperations::GetClanTransferRequestByUser(ListResult<ClanTransferRequest> onComplete,
                                                    ApiAction onError, ApiAction onTimeout) {
    Ask(ApiSettings::API_GET_CLAN_TRANSFER_REQUEST_BY_USER, BaseRequest(),
        &TransferRequestsReply::ClanTransferRequests, onComplete,
        LoggingError(WithoutStatus(onError)), onTimeout);
}

void SocialOperations::GetClanTransferResponsesByUser(ListResult<ClanTransferRequest> onComplete,
                                                      ApiAction onError, ApiAction onTimeout) {
    Ask(ApiSettings::API_GET_CLAN_TRANSFER_RESPONSES_BY_USER, BaseRequest(),
        &TransferRequestsReply::ClanTransferRequests, onComplete,
        LoggingError(WithoutStatus(onError)), onTimeout);
}

}  // namespace snug
