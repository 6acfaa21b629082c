// The base of every configuration table row: its id is the row's key.
#pragma once
#include "engine/archive.h"

namespace tessgrid {

struct TableVO {
  int id = 0;
  void Fields(Archive& a) { a("id", id); }
};

}  // namespace tessgrid
