#include "platform/io/start_problem.h"

#include <cerrno>

namespace snug {

StartProblem::Kind StartProblem::KindOfCause(int cause, Kind otherwise) {
    return cause == ENOSPC || cause == EDQUOT ? Kind::DiskFull : otherwise;
}

}  // namespace snug
