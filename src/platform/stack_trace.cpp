/*
 * Builds the trace text from backtrace, at most 32 frames deep; without symbols only the fixed
 * first line is returned.
 */
#include "platform/stack_trace.h"

#include <execinfo.h>

#include <cstdlib>

namespace tessgrid {

std::string CaptureStackTrace(int skip) {
  constexpr int MAX_FRAMES = 32;
  void* frames[MAX_FRAMES];
  int count = backtrace(frames, MAX_FRAMES);
  std::string out = "tessgrid.log:Write()\n";
  char** symbols = backtrace_symbols(frames, count);
  if (!symbols) return out;
  // Frame 0 is this function, hence the extra one: a skip of 0 starts at its caller.
  for (int i = skip + 1; i < count; ++i) {
    out += symbols[i];
    out += '\n';
  }
  std::free(symbols);
  return out;
}

}  // namespace tessgrid
