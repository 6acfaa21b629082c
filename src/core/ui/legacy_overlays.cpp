/*
 * Drives overlays that are components on their own nodes, outside the BaseUI life cycle. The two
 * mask overlays switch their node on and off at once, while LowScoreUI and ConfirmUI ease in and
 * out through OverlayAnimations. Callers pass in callbacks for the outcome. Text and buttons are
 * looked up by name on creation; one that is missing is logged and left out.
 */
#include "core/ui/legacy_overlays.h"

#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "engine/anim/tween_component.h"
#include "engine/log.h"
#include "engine/widgets/text.h"

namespace tessgrid {
namespace {

widgets::Text* TextAt(scene::Node& root, std::string_view name) {
  scene::Node* n = root.FindDeep(name);
  widgets::Text* t = n ? n->Get<widgets::Text>() : nullptr;
  if (!t) log::Error("overlay {}: missing widget '{}'", root.Name(), name);
  return t;
}

UIButton* ButtonAt(scene::Node& root, std::string_view name) {
  scene::Node* n = root.FindDeep(name);
  UIButton* b = n ? n->Get<UIButton>() : nullptr;
  if (!b) log::Error("overlay {}: missing widget '{}'", root.Name(), name);
  return b;
}

// Empties the caller's slot before running, so an action that leads back here finds nothing and
// can't run twice. It may also store a new action in the slot, which then survives the call.
void RunOnce(std::function<void()>& action) {
  if (!action) return;
  auto run = std::move(action);
  action = nullptr;
  run();
}

}  // namespace

// ---- OverlayAnimations ----

void OverlayAnimations::Gather(scene::Node& root) {
  // Gathering happens once, on the first In; repeating it would add the same tweens to the groups
  // again.
  gathered_ = true;
  std::vector<anim::TweenComponent*> tweens;
  root.GetInSubtree(tweens);
  for (anim::TweenComponent* t : tweens) {
    if (t->Id() == "in") in_.Add(t->Get());
    if (t->Id() == "out") out_.Add(t->Get());
  }
}

void OverlayAnimations::In(scene::Node& root) {
  root.SetActive(true);
  if (!gathered_) Gather(root);
  in_.Play();
}

void OverlayAnimations::Out(scene::Node& root) {
  // A hidden overlay has nothing to play, and a second close during the out tweens must not start
  // over.
  if (!root.ActiveSelf() || out_.Playing()) return;
  scene::Ref<scene::Node> node(&root);
  // The node is hidden only when the out tweens end, or at once if there are none. The handle is
  // tested because the hook runs later than this call.
  out_.SetFinished([node] {
    if (node) node->SetActive(false);
  });
  out_.Play();
}

// ---- MaskUI ----

void MaskUI::OnCreated() {
  _text = TextAt(*GetNode(), "Text");
}

void MaskUI::Show(const std::string& text) {
  GetNode()->SetActive(true);
  if (_text) _text->SetText(text);
}

void MaskUI::Close() {
  // The action runs while the mask is still showing, and only for the first Close after it was
  // set.
  RunOnce(OnCloseAction);
  GetNode()->SetActive(false);
}

bool MaskUI::ShowWith(const std::any& arg) {
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
  // argument returns false and leaves the mask as it was.
  auto* args = std::any_cast<MaskUIArgs>(&arg);
  if (!args) return false;
  Show(args->Message);
  return true;
}

// ---- Mask2SenUI ----

void Mask2SenUI::OnCreated() {
  _text = TextAt(*GetNode(), "Text");
  _text2 = TextAt(*GetNode(), "Text2");
}

void Mask2SenUI::Show(const std::string& text, const std::string& text2) {
  GetNode()->SetActive(true);
  if (_text) _text->SetText(text);
  if (_text2) _text2->SetText(text2);
}

void Mask2SenUI::Close() {
  GetNode()->SetActive(false);
}

void Mask2SenUI::OnDestroyed() {
  RunOnce(OnDestroyAction);
}

// ---- LowScoreUI ----

void LowScoreUI::OnCreated() {
  SetTerm(GetNode()->FindDeep("Title"), "ui_lowscore_title");
  if (UIButton* refuse = ButtonAt(*GetNode(), "Refuse"))
    _refuse = refuse->OnClickAsObservable().connect([this] { OnRefuseClicked(); });
  if (UIButton* accept = ButtonAt(*GetNode(), "Accept"))
    _accept = accept->OnClickAsObservable().connect([this] { OnAcceptClicked(); });
  // The close button counts as a refusal and runs the same callback.
  if (UIButton* close = ButtonAt(*GetNode(), "Close"))
    _close = close->OnClickAsObservable().connect([this] { OnRefuseClicked(); });
}

void LowScoreUI::OnDestroyed() {
  // The handlers capture this, so they must not outlive the component.
  _close.disconnect();
  _refuse.disconnect();
  _accept.disconnect();
}

void LowScoreUI::Show(std::function<void()> onRefused, std::function<void()> onAccepted) {
  // Each Show replaces both callbacks, so none is left from an earlier showing; either may be
  // empty.
  _onRefused = std::move(onRefused);
  _onAccepted = std::move(onAccepted);
  _anims.In(*GetNode());
}

void LowScoreUI::OnRefuseClicked() {
  if (_onRefused) _onRefused();
  Close();
}

void LowScoreUI::OnAcceptClicked() {
  if (_onAccepted) _onAccepted();
  Close();
}

void LowScoreUI::Close() {
  _anims.Out(*GetNode());
}

// ---- ConfirmUI ----

void ConfirmUI::OnCreated() {
  SetTerm(GetNode()->FindDeep("Title"), "ui_confirm_title");
  _yes = ButtonAt(*GetNode(), "Yes");
  _no = ButtonAt(*GetNode(), "No");
  if (_yes)
    _yesClick = _yes->OnClickAsObservable().connect([this] {
      if (RestartGame) RestartGame();
      Close();
    });
  if (_no)
    _noClick = _no->OnClickAsObservable().connect([this] {
      // "No" differs from "Yes" only in this call, which comes before the restart.
      if (ClearBest) ClearBest();
      if (RestartGame) RestartGame();
      Close();
    });
  // The dialog's way out leaves the game as it is.
  if (UIButton* close = ButtonAt(*GetNode(), "Close"))
    _closeClick = close->OnClickAsObservable().connect([this] { Close(); });
}

void ConfirmUI::OnDestroyed() {
  _closeClick.disconnect();
  _yesClick.disconnect();
  _noClick.disconnect();
}

void ConfirmUI::Show() {
  _anims.In(*GetNode());
}
void ConfirmUI::Close() {
  _anims.Out(*GetNode());
}

}  // namespace tessgrid
