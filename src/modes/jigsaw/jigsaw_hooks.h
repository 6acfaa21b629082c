// What the Jigsaw mode asks of features that start-up connects to it.
#pragma once
#include <functional>

namespace tessgrid::JigsawHooks {

// Pays rotate items for a level's first finish; and the player's rotate items now.
inline std::function<void(int count)> addRotateItems;
inline std::function<int()> rotateItemCount;

}  // namespace tessgrid::JigsawHooks
