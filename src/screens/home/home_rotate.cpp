#include "screens/home/home_rotate.h"

#include <limits>

#include "board/rules/board_context.h"

namespace tessgrid::HomeRotate {

int ItemCount() {
  IRotateWallet* wallet = BoardContext::Get().rotateWallet;
  return wallet ? wallet->ItemCount() : 0;
}

std::int64_t NextFreeAdTimeStamp() {
  return std::numeric_limits<std::int64_t>::max();
}

void Listen(scene::Component&, std::function<void()>, std::function<void()>, std::vector<sigc::connection>&) {}

}  // namespace tessgrid::HomeRotate
