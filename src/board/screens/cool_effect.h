// The praise over the board: a combo badge for several groups cleared at once, a streak badge
// for clearing moves in a row, the points of a move rising from the dropped piece, and once a
// game the record banner. One overlay serves the whole run: the game makes it at start from
// "Prefab/effect/cool_effect" over its screens, and it stands where every board stands.
//
//   <node name="cool_effect"><CoolEffect/> <node name="ComboView"/> <node name="StreakView"/> ... </node>
//
// Badges and pops restart the tweens they carry (autoplay) each time they are shown.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

namespace widgets {
class Image;
class Text;
}  // namespace widgets

enum class CoolEffectType {
  BreakRecord = 2,
  Combo3 = 9,
  Combo4 = 10,
  Combo5 = 11,
  Combo6 = 12,
  Combo7 = 13,
  Combo8 = 14,
  Combo9 = 15,
  Combo10 = 16,
  Combo11 = 17,
  Combo2 = 18,
  Combo12 = 19,
  Streak = 50,
};

// The badge of a clear of `groups` groups at once (2 to 12; more show 12); none below 2.
bool ComboTypeFor(int groups, CoolEffectType* type);
// The number a combo badge shows.
int ComboNumber(CoolEffectType type);

class CoolEffect final : public scene::ComponentOf<CoolEffect> {
 public:
  static constexpr double ComboAnimationLength = 1.45;
  static constexpr double StreakAnimationLength = 1.45;
  static constexpr double StreakAnimationDelay = 0.2;
  // The record banner: the board's celebration starts this long after it, and it goes this
  // much later again.
  static constexpr double RECORD_FINISH_WAIT = 0.7;
  static constexpr double RECORD_HIDE_DELAY = 1.0;
  // Pops smaller than this say nothing; a big pop needs more points from three groups or more.
  static constexpr int MIN_POP_POINTS = 10;
  static constexpr int BIG_POP_POINTS = 30;
  static constexpr int BIG_POP_GROUPS = 3;
  // How far from the middle a pop and the streak badge may stand, and how far the badge rises.
  static constexpr float POP_HALF_WIDTH = 17 * 25.0f;
  static constexpr float STREAK_HALF_WIDTH = 14 * 25.0f;
  static constexpr float STREAK_RISE = 7 * 25.0f;
  // The badge's highest reach in the sheet's space (y up from its pivot): the board's top edge,
  // 406 units under the sheet's top. Risen by its tween (80) it keeps its top (65 over its
  // middle) under it, clear of the star meter and the rotate count above the board; where
  // that leaves no room over the drop it stands under it.
  static constexpr float STREAK_TOP = 1920 * 0.375f - 406;
  static constexpr float STREAK_FLOAT = 80 + 65;
  // How far a score pop's number rises (its layout's tween), and half the height and width its
  // number takes: a pop keeps that much clear of the praise word and of the pops before it.
  static constexpr float POP_RISE = 120;
  static constexpr float POP_HALF_HEIGHT = 40;
  static constexpr float POP_HALF_TEXT = 80;
  // The streak badge reads "6+" from here on.
  static constexpr int MAX_STREAK_SHOWN = 6;

  // The groups cleared by the last clear; every board screen writes it in its clear handler.
  static inline int LastClearCount = 0;

  static constexpr const char* PREFAB = "Prefab/effect/cool_effect";
  // The overlay made last; it registers itself when created.
  static CoolEffect* Instance();
  // Makes the run's overlay under `parent` (the screens' root); null when its layout is missing.
  static CoolEffect* Create(scene::Node* parent);

  void PlayEffect(CoolEffectType type);
  void PlayScoreEffect(int num);
  void OnPlayBreakRecordFinish();
  bool IsPlayingBreakRecord() const;
  // Run once when the record sequence has finished (a result screen waiting for it).
  std::function<void()> PlayBreakRecordFinishCallBack;

  // The digit images: Num0 to Num9 unless the layout names others (digits="a b ...").
  const std::string& DigitSprite(int digit) const;

  bool IsComboPlaying() const { return _isComboPlaying; }
  bool IsStreakPlaying() const { return _isStreakPlaying; }

  CoolEffect() = default;
  CoolEffect(const CoolEffect& o)
      : ComponentOf(o),
        Num0(o.Num0),
        Num1(o.Num1),
        Num2(o.Num2),
        Num3(o.Num3),
        Num4(o.Num4),
        Num5(o.Num5),
        Num6(o.Num6),
        Num7(o.Num7),
        Num8(o.Num8),
        Num9(o.Num9) {}
  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  Task ComboTask();
  Task StreakTask();
  Task RecordFinish();
  // Stands a view at the last drop's score point, held within `halfWidth` of the middle and
  // raised by `rise`.
  void PlaceAtDrop(scene::Node& view, float halfWidth, float rise, float highest = 1e9f) const;
  // A pop at the drop, rising no higher than the board's top row, so that the star bar and the
  // texts above the board stay readable; earlier pops it would cover give way to it.
  void PlacePop(scene::Node& pop);
  // Moves a showing pop sideways, off the praise word while the word shows.
  void KeepOffWord(scene::Node& pop) const;
  static void Restart(scene::Node* node);

  static void SetDigit(widgets::Image* image, const std::string& sprite);

  std::string Num0 = "fx/num_0", Num1 = "fx/num_1", Num2 = "fx/num_2", Num3 = "fx/num_3", Num4 = "fx/num_4",
              Num5 = "fx/num_5", Num6 = "fx/num_6", Num7 = "fx/num_7", Num8 = "fx/num_8", Num9 = "fx/num_9";
  scene::Ref<scene::Node> _comboView, _streakView, StreakX, StreakPlus, _breakRecord, _comboScore, NormalScore, _pops;
  std::vector<scene::Ref<scene::Node>> _livePops;
  scene::Ref<widgets::Image> ComboTensImage, ComboOnesImage, StreakNumImage;
  TaskGroup _comboTask, _streakTask, _recordTasks, _vibrations;
  bool _isComboPlaying = false;
  bool _isStreakPlaying = false;
  bool _recordShowing = false;
};

// Picks the badge, the vibration and the sound of a clear.
class BoardEffectHandler {
 public:
  static void PlayClearEffect(int count, int streak);
  static void PlayCombEffect(int count);
};

}  // namespace tessgrid
