// Rewards are shown by short chains of animations: a tip fades in and out, coins fly to the
// item counter, the counter shows "+n" and then the new count. A BaseAnimManager plays such a
// chain, each step starting when the one before reports that it has finished. A step is a
// component on the screen beside the widgets it moves; what changes from reward to reward
// (how many items, where the coins start) it asks of its sequencer through small interfaces.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/task.h"

namespace tessgrid {

namespace scene {
class ComponentRegistry;
struct Markup;
}  // namespace scene

class BaseAnimation;

class BaseAnimManager {
 public:
  using CompleteCallback = std::function<void()>;
  static constexpr const char* EMPTY_MESSAGE = "[AnimManager] No anim in sequence to play!";

  BaseAnimManager() = default;
  BaseAnimManager(const BaseAnimManager&) = delete;
  BaseAnimManager& operator=(const BaseAnimManager&) = delete;
  virtual ~BaseAnimManager();

  void AppendAnimToSequence(BaseAnimation* anim);
  void SetSequenceCompleteCallback(CompleteCallback callback);
  void ClearSequence();
  void PlayAnimSequence();
  // A step has finished: start the next, or run the completion actions after the last.
  void DoNext();
  void StopAnimSequence() { _currentAnimIndex = 0; }

  int CurrentAnimIndex() const { return _currentAnimIndex; }
  std::size_t Count() const { return _anims.size(); }

 private:
  std::vector<scene::Ref<BaseAnimation>> _anims;
  int _currentAnimIndex = 0;
  std::vector<CompleteCallback> _completeCallback;
};

// What the steps ask of their sequencer.
struct IAddRotateTextParameter {
  virtual ~IAddRotateTextParameter() = default;
  virtual int GetReceivedRotateCount() = 0;
};
struct IAnimIntervalParameter {
  virtual ~IAnimIntervalParameter() = default;
  virtual float GetInterval() = 0;
};
struct IFlyMultipleCoinParameter {
  virtual ~IFlyMultipleCoinParameter() = default;
  virtual int GetCoinSpawnPointIndex() = 0;
  virtual int GetSpawnCoinCount() = 0;
};
// A sequencer implements these to be fit for their steps; they ask nothing.
struct IFadeInAndOutParameter {
  virtual ~IFadeInAndOutParameter() = default;
};
struct IFlySingleCoinParameter {
  virtual ~IFlySingleCoinParameter() = default;
};
struct IScaleInAndFadeOutParameter {
  virtual ~IScaleInAndFadeOutParameter() = default;
};

class BaseAnimation : public scene::Component {
 public:
  using CompleteCallback = std::function<void()>;

  BaseAnimation() = default;
  BaseAnimation(const BaseAnimation& o) : Component(o), Name(o.Name) {}

  virtual void Play() {}
  virtual void Stop() {}
  void Init(BaseAnimManager* manager) { AnimManager = manager; }
  void SetAnimCompleteCallback(CompleteCallback callback) { AnimCompleteCallback.push_back(std::move(callback)); }
  void SetName(std::string name) { Name = std::move(name); }
  const std::string& GetName() const { return Name; }

  BaseAnimManager* AnimManager = nullptr;
  std::vector<CompleteCallback> AnimCompleteCallback;
  std::string Name;

  void OnDestroyed() override { _tasks.CancelAll(); }

 protected:
  // The sequencer as the parameter interface a step needs, or null with the step's message. The
  // messages ("... is not implemented!") name a sequencer that lacks the interface: a step was
  // appended where it cannot run, a fault of the caller that the step logs and skips.
  template <class P>
  P* Parameter(const char* missing) {
    P* p = dynamic_cast<P*>(AnimManager);
    if (!p) ReportMissing(missing);
    return p;
  }
  static void ReportMissing(const char* message);
  void Finish() {
    if (AnimManager) AnimManager->DoNext();
  }
  // A widget named in the layout by its path from this step's node.
  scene::Node* Resolve(const std::string& path) const;
  void Run(Task task) { _tasks.Start(std::move(task)); }
  // Shows the target, brings it in (a fade of its group, or a grow from nothing), waits,
  // fades the group out and finishes the step.
  Task AppearStayFade(const std::string& target, const std::string& group, bool grow, float inTime, float stay,
                      float outTime);

  TaskGroup _tasks;
};

// The items just granted: the count texts show the count before the grant, "+n" fades, and
// then the count texts show the real count.
class AddRotateTextAnim final : public scene::ComponentOf<AddRotateTextAnim, BaseAnimation> {
 public:
  static constexpr float STAY = 0.5f, FADE = 0.5f;
  void Configure(const scene::Markup& markup) override;
  void Play() override;

  std::string rotateAddedText, rotateCountText1, rotateCountText2;
  int _rotateAdded = 0;

 private:
  Task Flow(int n);
};

class AnimInterval final : public scene::ComponentOf<AnimInterval, BaseAnimation> {
 public:
  void Play() override;
};

class FadeInAndOutAnim final : public scene::ComponentOf<FadeInAndOutAnim, BaseAnimation> {
 public:
  void Configure(const scene::Markup& markup) override;
  void Play() override;
  std::string targetObject, targetCanvasGroup;
  float fadeInTime = 0.3f, stayTime = 1.0f, fadeOutTime = 0.3f;

 private:
  Task Flow();
};

// n coins from the spawn point of the won sector to the counter, one every 0.05 s.
class FlyMultipleCoinAnim final : public scene::ComponentOf<FlyMultipleCoinAnim, BaseAnimation> {
 public:
  void Configure(const scene::Markup& markup) override;
  void Play() override;
  std::string flyCoinPrefab, flyCoinSpawnParent, flyCoinTarget;
  std::vector<std::string> flyCoinSpawnPoints;

 private:
  Task Flow(int index, int count);
};

class FlySingleCoinAnim final : public scene::ComponentOf<FlySingleCoinAnim, BaseAnimation> {
 public:
  static constexpr float SHRINK = 0.15f;
  void Configure(const scene::Markup& markup) override;
  void OnStart() override;
  void Play() override;
  std::string flyCoinPrefab, flyCoinSpawnPoint, flyCoinParent, flyCoinTarget, pathMidpoint;
  float flyDuration = 0.8f;
  bool needInstantiate = true, usePath = false;

 private:
  Task Flow();
};

class ScaleInAndFadeOutAnim final : public scene::ComponentOf<ScaleInAndFadeOutAnim, BaseAnimation> {
 public:
  void Configure(const scene::Markup& markup) override;
  void Play() override;
  std::string targetObject, targetCanvasGroup;
  float scaleInTime = 0.3f, stayTime = 1.0f, fadeOutTime = 0.3f;

 private:
  Task Flow();
};

// The prize wheel turns from the free wheel into the video wheel while the won coins fly in.
class ChangePrizeWheelAnim final : public scene::ComponentOf<ChangePrizeWheelAnim, BaseAnimation> {
 public:
  static constexpr const char* StartChangePrizeWheel = "StartChangePrizeWheel";
  static constexpr float LENGTH = 7.1f;
  void Configure(const scene::Markup& markup) override;
  void Play() override;
  std::string newTipGO, newTitleGO, oldTitleGO, newRingGO, oldRingGO, newCenterGO, oldCenterGO, tipText,
      tipRotateAddedText, singleCoinIcon, multipleCoinsIcon, coinBagIcon, newTipCanvasGroup, rotateCanvasGroup,
      dlgContentCanvasGroup, flyCoinPrefab, flyCoinSpawnParent, flyCoinTarget, rotateAddedText, rotateCountText;
  int _rotateAdded = 0;

 private:
  Task Flow();
  Task Coins(int n);
};

// Flies coins one every 0.05 s from a start point to a target: each grows in 0.6 s and follows
// a curve through a point near its start in 1.8 s. `arrived` runs once when all have landed.
struct CoinFlight {
  static constexpr float SPAWN_GAP = 0.05f, GROW = 0.6f, FLIGHT = 1.8f;
  static Task Fly(scene::Node& prefab, scene::Node& parent, glm::vec2 startWorld, scene::Node& target, int count);
};

// The board screens' no-rotate reward: the grant's amount arrives by event.
class NoRotateRewardAnimManager final : public BaseAnimManager,
                                        public IScaleInAndFadeOutParameter,
                                        public IFlySingleCoinParameter,
                                        public IAddRotateTextParameter {
 public:
  static constexpr const char* ReceiveFromNoRotateReward = "ReceiveFromNoRotateReward";
  NoRotateRewardAnimManager();
  ~NoRotateRewardAnimManager() override;
  int GetReceivedRotateCount() override { return _lastReceivedRotateCount; }

 private:
  int _lastReceivedRotateCount = 0;
};

void RegisterRewardAnimations(scene::ComponentRegistry& registry);

}  // namespace tessgrid
