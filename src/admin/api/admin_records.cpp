/*
 * Fills the header shared by the admin requests at construction, so a token or version set later
 * does not reach a request already built.
 */
#include "admin/api/admin_records.h"

#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/cache/runtime_parameters.h"

namespace snug::AdminApi {

BaseRequest::BaseRequest()
    : AppVersion(
          RuntimeParameters::GetInstance().GetStringValule(ApiSettings::APPLICATION_VERSION)),
      GUID(ApiUtils::GenerateGuid()),
      AccessToken(RuntimeParameters::GetInstance().GetStringValule(TARN_ADMIN_ACCESS_TOKEN)) {}

}  // namespace snug::AdminApi
