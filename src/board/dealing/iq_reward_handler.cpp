#include "board/dealing/iq_reward_handler.h"

#include "modes/levels/iq/iq_game_manager.h"

namespace tessgrid {

void IqRewardHandler::CountRotateShown() {
  if (IqGameManager* iq = IqGameManager::Instance()) iq->Storage.BlockRotateShow++;
}

}  // namespace tessgrid
