// The home page's argument, filled by the screens that return to it.
#pragma once

namespace tessgrid {

// The columns of the multi-column home page and the collection column's two sub-columns; 4 to 6
// are kept free.
enum class ColumnType {
  None = 0,
  CollectionColumn = 1,
  MainColumn = 2,
  ModeColumn = 3,
  JigsawSubColumn = 7,
  AchievementSubColumn = 8
};

struct HomePageArgs {
  bool IsFromSplash = false;  // shown by start-up over the first classic game
  // The column to open on the multi-column page; the other pages ignore it.
  tessgrid::ColumnType ColumnType = tessgrid::ColumnType::MainColumn;
};

}  // namespace tessgrid
