/*
 * Animates a rating bar as a chain of tweens, at most one per medal. Play stores the target and
 * PlayOnce runs a single step, to the target or the start of the next medal; when it completes,
 * CheckNextPlay redraws the bar, announces a new medal through NoteMedal and calls PlayOnce again
 * until the target is reached. _currentExp follows the tween, while _lastMedal holds the medal
 * last announced, so a rise plays once. Init and EndAnim cut the chain and show a value directly.
 */
#include "board/view/medal_exp_progress.h"

#include <algorithm>
#include <cmath>

#include "board/view/image_flowlight.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/i18n/localization.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "modes/levels/iq/iq_game_manager.h"

namespace tessgrid {

MedalScale MedalScale::Iq() {
  return {IqGameManager::GetMedalFromScore, IqGameManager::GetMedalMinScore, IqGameManager::GetMedalMaxScore,
          IqGameManager::GetMedalSprite};
}

void MedalExpProgress::Configure(const scene::Markup& m) {
  _playFullAnim = m.attributes.Bool("play-full", _playFullAnim);
}

void MedalExpProgress::OnCreated() {
  scene::Node* node = GetNode();
  // The null pointer argument only names the type to look up. A missing node or component gives an
  // empty Ref, which is why the parts are tested before use.
  auto part = [node]<class T>(const char* path, T*) {
    scene::Node* n = node->Find(path);
    return scene::Ref<T>(n ? n->Get<T>() : nullptr);
  };
  _slider = part("Slider", static_cast<widgets::Slider*>(nullptr));
  _currentLevelText = part("Level", static_cast<widgets::Text*>(nullptr));
  _currentMedalImage = part("Medal", static_cast<widgets::Image*>(nullptr));
  _medalLight = part("Medal", static_cast<ImageFlowlight*>(nullptr));
  _medalUpAnim = part("MedalUp", static_cast<anim::ClipComponent*>(nullptr));
  _levelUpAnim = part("LevelUp", static_cast<anim::ClipComponent*>(nullptr));
  if (_slider) _slider->SetInteractable(false);
}

void MedalExpProgress::OnDestroyed() {
  if (_tween) _tween->Kill();
  // Waiting icon changes use this component's members, so they end with it.
  _tasks.CancelAll();
}

void MedalExpProgress::OnEnabled() {
  if (!_playOnEnable) return;
  _playOnEnable = false;
  PlayOnce();
}

void MedalExpProgress::Init(int currentExp) {
  if (_tween) _tween->Kill();
  _animPlaying = false;
  _currentExp = _targetExp = currentExp;
  // Starting from the medal of the value itself keeps the next step from announcing a medal the
  // bar already shows.
  _lastLevel = _lastMedal = scale.medalOf(currentExp);
  RefreshBar();
  RefreshMedal(_lastMedal);
  _playOnEnable = false;
}

void MedalExpProgress::Play(int newExp) {
  _targetExp = newExp;
  if (_animPlaying) return;
  if (GetNode()->ActiveInHierarchy() && Enabled()) {
    PlayOnce();
  } else {
    _playOnEnable = true;
  }
}

void MedalExpProgress::PlayOnce() {
  const int medal = scale.medalOf(_currentExp);
  const int top = scale.maxOf(medal);
  if (top > 0 && _currentExp < _targetExp) {
    _animPlaying = true;
    // The step ends on the first value of the next medal, so that the bar shows the rise.
    const int to = std::min(_targetExp, scale.medalOf(top) == medal ? top + 1 : top);
    // With a medal that runs from 100 and a maxOf of 200, going from 150 to 350 gives a step to
    // 200, or to 201 if medalOf(200) is still the same medal.
    const float from = static_cast<float>(_currentExp);
    scene::Ref<MedalExpProgress> self(this);
    auto set = [self](const glm::vec4& v) {
      if (MedalExpProgress* bar = self.Get()) {
        bar->_currentExp = static_cast<int>(std::lround(v.x));
        if (bar->_slider) bar->_slider->SetValue(static_cast<float>(bar->_currentExp), false);
      }
    };
    _tween = std::make_shared<anim::ValueTween>(1, set, nullptr, anim::Pack(static_cast<float>(to)), STEP_TIME);
    _tween->From(anim::Pack(from));
    _tween->BindTo(anim::BindingOf(*GetNode()));
    _tween->onComplete.connect([self] {
      if (MedalExpProgress* bar = self.Get()) bar->CheckNextPlay();
    });
    _tween->Play();
    return;
  }
  // Reached with a fall, an unchanged value or the top medal, whose maxOf is not above zero; no
  // tween runs.
  _currentExp = _targetExp;
  RefreshBar();
  const int now = scale.medalOf(_currentExp);
  // A jump into a higher medal (the top one) still shows the rise.
  if (now > _lastMedal) {
    NoteMedal(now);
  } else {
    _lastLevel = _lastMedal = now;
    RefreshMedal(now);
  }
}

void MedalExpProgress::NoteMedal(int medal) {
  if (medal != _lastMedal) {
    _lastMedal = medal;
    if (_medalUpAnim) _medalUpAnim->Play(MEDAL_UP_STATE);
    SweepMedal();
    // The icon changes when the rise has shown, unless the bar is off screen.
    if (GetNode()->ActiveInHierarchy())
      _tasks.Start(RefreshMedalLater(medal));
    else
      RefreshMedal(medal);
  }
  if (medal != _lastLevel) {
    _lastLevel = medal;
    if (_levelUpAnim) _levelUpAnim->Play(LEVEL_UP_STATE);
  }
}

void MedalExpProgress::CheckNextPlay() {
  _animPlaying = false;
  const int medal = scale.medalOf(_currentExp);
  RefreshBar();
  NoteMedal(medal);
  if (_currentExp >= _targetExp) return;
  // Without the full run the medals between are skipped: with medals starting at 100, 200 and 300
  // and a target of 350, the step that ends on 100 goes on from 300. std::max keeps the value from
  // going back when the target is in the current medal.
  if (!_playFullAnim) _currentExp = std::max(_currentExp, scale.minOf(scale.medalOf(_targetExp)));
  PlayOnce();
}

void MedalExpProgress::SweepMedal() {
  ImageFlowlight* light = _medalLight.Get();
  if (!light || !_currentMedalImage) return;
  scene::Ref<ImageFlowlight> ref(light);
  // ImageFlowlight hands moveTime to its material in Update, so writing the field is enough to
  // move the band.
  anim::ValueOn<float>(
      *_currentMedalImage->GetNode(),
      [ref](float t) {
        if (ImageFlowlight* l = ref.Get()) l->moveTime = t;
      },
      0.0f, 1.0f, SWEEP_TIME)
      ->SetEase(anim::Ease::InOutSine);
}

Task MedalExpProgress::RefreshMedalLater(int medal) {
  co_await RealSeconds(MEDAL_SWITCH_DELAY);
  // The bar may have climbed on during the delay; the higher medal wins, so a late change does not
  // bring back an older icon.
  RefreshMedal(std::max(medal, scale.medalOf(_currentExp)));
}

void MedalExpProgress::EndAnim() {
  if (_tween) _tween->Kill();
  _animPlaying = false;
  _playOnEnable = false;
  _currentExp = _targetExp;
  if (_medalUpAnim) {
    _medalUpAnim->Play(medalUpAnimName);
    _medalUpAnim->GetAnimator().SetPaused(true);
  }
  _lastLevel = _lastMedal = scale.medalOf(_currentExp);
  RefreshBar();
  RefreshMedal(_lastMedal);
}

void MedalExpProgress::RefreshBar() {
  const int medal = scale.medalOf(_currentExp);
  if (_currentLevelText)
    _currentLevelText->SetText(i18n::Localization::Get().Format("ui_iqmode_level", {std::to_string(medal)}));
  if (!_slider) return;
  const int top = scale.maxOf(medal);
  if (top <= 0) {
    _slider->SetRange(0, 1);
    _slider->SetValue(1, false);
  } else {
    _slider->SetRange(static_cast<float>(scale.minOf(medal)), static_cast<float>(top));
    _slider->SetValue(static_cast<float>(_currentExp), false);
  }
}

void MedalExpProgress::RefreshMedal(int medal) {
  if (_currentMedalImage && scale.spriteOf) _currentMedalImage->SetSprite(scale.spriteOf(medal));
}

}  // namespace tessgrid
