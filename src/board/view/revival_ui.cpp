/*
 * Runs one offer from Show to Answer. A click on the video button asks the ad manager for a reward
 * ad, whose callbacks end in Answer, while a click on close goes there directly. _showing lets the
 * first answer through and turns later ones into no-ops, and _videoPending blocks both buttons
 * until the ad has reported.
 */
#include "board/view/revival_ui.h"

#include "core/audio/audio_system.h"
#include "core/widgets/ui_button.h"
#include "engine/scene/node.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

void RevivalUI::OnCreated() {
  scene::Node& root = *GetNode();
  auto button = [&root](const char* path) {
    scene::Node* n = root.Find(path);
    return scene::Ref<UIButton>(n ? n->Get<UIButton>() : nullptr);
  };
  _video = button("Dialog/Panel/Body/Video");
  _close = button("Dialog/Panel/Close");
  if (UIButton* b = _video.Get()) _videoClick = b->OnClickAsObservable().connect([this] { OnVideoClicked(); });
  if (UIButton* b = _close.Get()) _closeClick = b->OnClickAsObservable().connect([this] { OnDeclined(); });
  root.SetActive(false);
}

void RevivalUI::OnDestroyed() {
  _videoClick.disconnect();
  _closeClick.disconnect();
}

bool RevivalUI::ShowWith(const std::any& arg) {
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
  // argument leaves the overlay unopened.
  const auto* args = std::any_cast<RevivalUIArgs>(&arg);
  if (!args) return false;
  Show(*args);
  return true;
}

void RevivalUI::Show(RevivalUIArgs args) {
  _args = std::move(args);
  _showing = true;
  _videoPending = false;
  _adShowId = GameAdManager::CreateAdShowId();
  _anims.In(*GetNode());
}

void RevivalUI::OnVideoClicked() {
  if (!_showing || _videoPending) return;
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) {
    Answer(false);
    return;
  }
  AudioPlayer::PlayAudio(GameAudioType::BtnClick);
  _videoPending = true;
  // Each callback asks this Ref again, as the overlay may be gone by the time the ad reports.
  auto self = scene::Ref<RevivalUI>(this);
  ads->ShowRewardAd(
      _adShowId, false, POSITION, POSITION,
      [self](bool valid) {
        RevivalUI* ui = self.Get();
        if (ui && !valid) ui->Answer(false);
      },
      [self](const std::string&) {
        if (RevivalUI* ui = self.Get()) ui->Answer(true);
      },
      [self](const std::string&) {
        if (RevivalUI* ui = self.Get()) ui->Answer(false);
      });
}

void RevivalUI::OnDeclined() {
  // While a video plays its own answer decides.
  if (!_showing || _videoPending) return;
  AudioPlayer::PlayAudio(GameAudioType::BtnClick);
  Answer(false);
}

void RevivalUI::Answer(bool success) {
  _videoPending = false;
  if (!_showing) return;
  _showing = false;
  _anims.Out(*GetNode());
  // Taken out of the member before the call, so a callback may open the overlay again with new
  // arguments.
  RevivalUIArgs args = std::move(_args);
  _args = {};
  if (success ? args.OnSuccess : args.OnFailure) (success ? args.OnSuccess : args.OnFailure)();
}

}  // namespace tessgrid
