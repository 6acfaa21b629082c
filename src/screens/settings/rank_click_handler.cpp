/*
 * Turns a click on the node's own button into a request for the games-service leaderboard, with a
 * notice to show when the player is not signed in.
 */
#include "screens/settings/rank_click_handler.h"

#include "core/widgets/ui_button.h"
#include "data/text_string.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "online/service_manager.h"
#include "platform/dialog_manager.h"

namespace tessgrid {

namespace {
constexpr const char* CANCEL_TERM = "cancel";

void ShowNotSignedIn() {
  const std::string ok = TextString::ui_rateus_button_confirm();
  DialogManager::SetLabel(ok, TextString::Get(CANCEL_TERM), ok);
  DialogManager::ShowSubmitDialog(TextString::gamecenter_not_signed_title(), TextString::gamecenter_not_signed_txt(),
                                  [](bool) {});
}
}  // namespace

void RankClickHandler::OnStart() {
  scene::Node* node = GetNode();
  auto* button = node ? node->Get<UIButton>() : nullptr;
  if (!button) {
    log::Error("RankClickHandler on {} has no button", node ? node->Name() : std::string("nothing"));
    return;
  }
  // The connection is kept so that OnDestroyed can cut it; the handler captures nothing, since
  // OnRankClick is static.
  click_ = button->OnClickAsObservable().connect([] { OnRankClick(); });
}

void RankClickHandler::OnDestroyed() {
  click_.disconnect();
}

void RankClickHandler::OnRankClick() {
  // Without a service manager the click does nothing.
  if (ServiceManager* services = ServiceManager::Instance()) services->ShowLeaderBoardUi(nullptr, ShowNotSignedIn);
}

}  // namespace tessgrid
