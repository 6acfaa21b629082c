// The tutorial's overlay on the classic board: the mask with its title bubble and skip button,
// the guiding finger, the highlights that lift chosen widgets above the mask (the hole through
// which the player reaches them), the speech bubble and the cover of a tutorial session. It
// holds no game state and ends no step: nodes and stages call it. Other features borrow the
// finger (ShowFinger, HideFinger) for their own hints.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tessgrid {

namespace widgets {
class Text;
}

// The cover of a tutorial session: hidden or showing a tip, swallowing touches or not.
class SessionMask final : public scene::ComponentOf<SessionMask> {
 public:
  void OnCreated() override;
  void ShowText(const std::string& text);
  void SetVisible(bool visible);
  void SetBlockEventState(bool block);
  bool Visible() const;
  bool BlocksEvents() const;

 private:
  scene::Ref<widgets::Text> _text;
};

class TutorialUI {
 public:
  static constexpr const char* OldMaskPrefab = "Prefab/Tutorial/OldMask";
  static constexpr const char* FingerPrefab = "Prefab/Tutorial/OldFinger";
  static constexpr const char* SessionMaskPrefab = "Prefab/Tutorial/SessionMask";
  static constexpr const char* YinDaoDiPrefab = "Prefab/Tutorial/YinDaoDi";
  static constexpr const char* MaskParent = "PageLayer/TraditionalBlockBoard";
  static constexpr const char* MASK_NAME = "Mask";
  static constexpr float BG_ALPHA = 0.6f;
  static constexpr glm::vec2 RTL_SKIP_POSITION{-40, -45};  // from the top-right corner
  static constexpr float MIN_FINGER_TIME = 0.01f;
  static constexpr glm::vec2 FAR_AWAY{20000, 200000};
  static constexpr glm::vec2 BUBBLE_FAR_AWAY{2000000, 200000};
  static constexpr float LONG_SCREEN_RATIO = 0.5f;

  static TutorialUI& Instance();

  // Mask.
  void LoadMask(const std::string& content, std::function<void()> onSkip, bool withBg);
  void LoadMask(const std::string& path, scene::Node* parent);
  scene::Node* Mask() const { return maskTra.Get(); }
  widgets::Text* GetText() const;
  scene::Node* GetMaskTitleObject() const;
  void Clear(bool saveSkip = false, bool needFinish = false);
  void UnloadMask(bool immediately);

  // Finger.
  scene::Node* ShowFinger(scene::Node* parent, glm::vec2 localPos, glm::vec2 to, float speed, bool showLight,
                          int sortOrder = 0);
  void HideFinger();
  scene::Node* Finger() const { return finger.Get(); }

  // Highlights.
  void ShowHighLight(scene::Node* target, int canvasOrder);
  void ShowHighLight(const std::string& name, int canvasOrder);
  void CancelHighLight(scene::Node* go);
  void CancelAllHighlight();
  void SetAllHighlightRaycaster(bool state);
  std::size_t HighlightCount() const { return _highlights.size(); }

  // Guide background behind a slot's piece.
  void SetYinDaoDi(scene::Node* parent);
  void UnLoadYinDaoDi();
  scene::Node* YinDaoDi() const { return yinDaoDi.Get(); }

  // Speech bubble.
  scene::Node* ShowBubble(const std::string& path, scene::Node* parent, glm::vec2 localPos);
  void HideBubble();

  // Session cover.
  SessionMask* BeginSessionMask();
  void EndSessionMask(SessionMask*& mask);

  static bool IsLongScreenPhone();

 private:
  TutorialUI() = default;
  static scene::Node* BoardScreenNode();
  static scene::Node* Load(const std::string& path, scene::Node* parent);
  static void PlayOutAndDestroy(scene::Ref<scene::Node> mask);

  std::string _maskPrefab;
  scene::Ref<scene::Node> maskTra, finger, yinDaoDi, bubble;
  std::vector<scene::Ref<scene::Node>> _highlights;
  sigc::connection _skipClick;
};

}  // namespace tessgrid
