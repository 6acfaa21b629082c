// Every allocation the benchmark program makes, counted, so a figure can show that a steady
// frame makes none.
#pragma once

namespace tessgrid::bench {

long AllocationCount();

}  // namespace tessgrid::bench
