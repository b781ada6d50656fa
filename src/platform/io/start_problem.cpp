#include "platform/io/start_problem.h"

#include <cerrno>

namespace snug {

StartProblem::Kind StartProblem::KindOfCause(int cause, Kind otherwise) {
    // A limit on the size of files fails a write as a full disk does.
    return cause == ENOSPC || cause == EDQUOT || cause == EFBIG ? Kind::DiskFull : otherwise;
}

}  // namespace snug
