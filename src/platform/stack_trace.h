// The call stack of the current thread as text, one frame a line, for crash reports.
#pragma once
#include <string>

namespace tessgrid {

// The first line names the logging call itself ("tessgrid.log:Write()"), as crash reports
// expect; the frames of the caller follow. `skip` drops that many innermost frames first.
std::string CaptureStackTrace(int skip);

}  // namespace tessgrid
