// The IQ mode's items: dealt and paid exactly as in the classic game, kept in a file of their own
// and counted in the IQ record.
#pragma once
#include "board/dealing/tradition_reward_handler.h"

namespace tessgrid {

class IqRewardHandler : public TraditionRewardHandler {
 public:
  IqRewardHandler() : TraditionRewardHandler("iq_blockItemInfo", EGameMode::Iq) {}

 protected:
  void CountRotateShown() override;
  int DealtItemCount() const override;
};

}  // namespace tessgrid
