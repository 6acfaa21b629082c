// The home page's argument, filled by the screens that return to it.
#pragma once

namespace tessgrid {

enum class ColumnType { MainColumn = 0, ModeColumn = 1, CollectionColumn = 2 };

struct HomePageArgs {
  bool IsFromSplash = false;  // shown by start-up over the first classic game
  tessgrid::ColumnType ColumnType = tessgrid::ColumnType::MainColumn;
};

}  // namespace tessgrid
