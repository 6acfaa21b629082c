#include "board/dealing/iq_reward_handler.h"

#include "modes/levels/iq/iq_game_manager.h"

namespace tessgrid {

int IqRewardHandler::DealtItemCount() const {
  IqGameManager* iq = IqGameManager::Instance();
  return iq ? iq->Storage.BlockRotateShow : 0;
}

void IqRewardHandler::CountRotateShown() {
  if (IqGameManager* iq = IqGameManager::Instance()) iq->Storage.BlockRotateShow++;
}

}  // namespace tessgrid
