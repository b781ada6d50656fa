#include "platform/services/outside_services.h"

#include "platform/services/local_services.h"

namespace snug {

OutsideServices& OutsideServices::Get() {
    return Runtime::Service<OutsideServices>();
}

OutsideServices::OutsideServices() {
    InstallLocalCloud(*this);
    InstallLocalSignIns(*this);
    InstallLocalAnalytics(*this);
}

}  // namespace snug
