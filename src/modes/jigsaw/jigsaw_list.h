// The list of jigsaw levels: pages of four pictures with arrows and page numbers, and the
// player's rotate items. A slot shows its level as just finished, finished, open, loading,
// locked with the points still needed, or out of reach; levels whose folder is not on the
// device are fetched when their slot shows. Right after a first finish the picture flies into
// its slot and a chest pays the reward into the counter.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/base_ui.h"
#include "core/widgets/ex_limit_table_view.h"
#include "engine/task.h"
#include "modes/jigsaw/jigsaw_manager.h"

namespace tessgrid {

namespace widgets {
class Button;
class Image;
class Text;
}  // namespace widgets

class JigsawListItem final : public scene::ComponentOf<JigsawListItem> {
 public:
  JigsawListItem() = default;
  JigsawListItem(const JigsawListItem& o) : ComponentOf(o) {}

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  void UpdateView(const JigsawConfig& config);
  void SetClickListener(std::function<void(int)> listener) { _onClickListener = std::move(listener); }
  void SetAsHomepageEntry() { _isHomepageEntry = true; }
  void OnClickPlayJigsaw(int levelId);
  int LevelId() const { return _levelId; }
  // Which of the six panels shows: "finish_anim", "finished", "unlocked", "loading", "lock", "cannot".
  const std::string& StateName() const { return _state; }
  void ReleasePictures();

 private:
  void Show(scene::Node* panel, const char* state);
  void SetStateFinishAnim();
  void SetStateFinished();
  void SetStateUnlocked();
  void SetStateLock();
  void SetStateCannotUnlock();
  void SetStateLoading();
  std::string FinishDate() const;

  scene::Node *_unlockRoot = nullptr, *_lockRoot = nullptr, *_finishRoot = nullptr, *_finishAnimRoot = nullptr,
              *_loadingRoot = nullptr;
  widgets::Button *_playBtnGo = nullptr, *_unlockBtnGo = nullptr, *_replayBtnGo = nullptr;
  widgets::Text *_levelTitleText = nullptr, *_finishTimeText = nullptr, *_finishTimeText2 = nullptr,
                *_unlockDescText = nullptr;
  widgets::Image *_unlockImage = nullptr, *_finishedImage = nullptr;
  std::vector<sigc::connection> _disposables;
  int _levelId = -1;
  std::function<void(int)> _onClickListener;
  bool _isHomepageEntry = false;
  std::string _state;
};

using JigsawPageData = std::vector<JigsawConfig>;

class JigsawListPage final : public scene::ComponentOf<JigsawListPage, ExTableViewItem<JigsawPageData>> {
 public:
  static constexpr int SLOTS = 4;
  JigsawListPage() = default;
  JigsawListPage(const JigsawListPage& o) : ComponentOf(o) {}
  void OnCreated() override;
  void UpdateView() override;
  void OnClose() override;
  JigsawListItem* GetItemFromId(int id) const;

 private:
  std::array<JigsawListItem*, SLOTS> _items{};
  scene::Node *_itemsPageObj = nullptr, *_comingSoonPageObj = nullptr;
};

// The five page numbers under the pages, the current one in the middle.
struct JigsawPageNums {
  std::array<widgets::Text*, 5> texts{};
  int _pageCount = -1;
  int _currentPageNum = -1;
  void UpdatePageNums(int current);
  void SetPageCount(int count) { _pageCount = count; }
};

// What the two lists of levels share: the rotate counter, and the effect of a first finish (the
// picture flies into its slot, then the extra-reward offer or the chest pays out).
class JigsawListBase : public BaseUI {
 public:
  static constexpr double FLY_LIFT_DELAY = 0.2, FLY_LIFT_TIME = 0.4, FLY_HOME_DELAY = 0.6, FLY_HOME_TIME = 0.6;
  static constexpr float FLY_LIFT_SCALE = 1.4f, FLY_LIFT_HEIGHT = 30;
  static constexpr double COIN_TIME = 0.5, CHEST_OPEN_TIME = 0.6, ADDED_FADE_DELAY = 0.3, ADDED_FADE_TIME = 0.5;
  static constexpr const char* PLACEMENT = "freeRotateVideo_new";
  static constexpr const char* POSITION_BONUS = "jigsaw_bonus_rv";
  static constexpr const char* POSITION_CHECK = "puzzle_tips_rv";
  static constexpr int EXTRA_REWARD = 2;  // what the extra-reward video adds

  JigsawListBase() = default;
  JigsawListBase(const JigsawListBase& o) : BaseUI(o) {}

 protected:
  void OnCreate() override;
  void AddEvents() override;
  void RemoveEvents() override;
  void OnClose() override;

  // The slot that shows a level now, if it is made; and what to refresh once it has landed.
  virtual JigsawListItem* SlotOf(int levelId) = 0;
  virtual void AfterFinishLanded(int levelId) = 0;
  // Whether the extra-reward answer counts when it comes after the list closed.
  virtual bool ActsOnLateAdAnswer() const { return false; }

  void SetCounter(int count);
  int ItemCount() const;
  Task FinishEffect(int levelId);
  void ResetEffects();

  struct UI {
    widgets::Text* rotateItemCount = nullptr;
    scene::Node* listItemTemplate = nullptr;
    scene::Node* listItemRoot = nullptr;
    widgets::Button *backBtn = nullptr, *leftArrow = nullptr, *rightArrow = nullptr;
    scene::Node* finishFakeTrs = nullptr;
    widgets::Image* finishFakeImage = nullptr;
    scene::Node *chestGo = nullptr, *rotateIcon = nullptr, *chestItemTrs = nullptr, *chestCoinTrs = nullptr;
    scene::Node *chestClosed = nullptr, *chestOpen = nullptr;
    widgets::Text* rotateCountTextAdded = nullptr;
  } _ui;
  int _lastFinishId = -1;
  TaskGroup _tasks;

 private:
  void RewardEffect(int levelId, scene::Node* slot);
  Task ChestEffect(int reward, scene::Node* slot);
  Task ShowAdded(int count);
  void OnExtraRewardLanded();

  int _rewardLevel = -1;
  bool _hasGotExtraReward = false;
};

class JigsawListLogic final : public scene::ComponentOf<JigsawListLogic, JigsawListBase> {
 public:
  static constexpr int DisplayPageCount = 4;
  static constexpr const char* POSITION_HOME_INTER = "jigsaw_homepage_inter";

  JigsawListLogic() = default;
  JigsawListLogic(const JigsawListLogic& o) : ComponentOf(o) {}
  ~JigsawListLogic() override;

  int CurrentPage() const;
  int PageCount() const;
  JigsawListPage* LivePage(int page) const;
  const JigsawPageNums& PageNums() const { return _pageNums; }

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  bool OnBackClicked() override;
  JigsawListItem* SlotOf(int levelId) override;
  void AfterFinishLanded(int levelId) override;

 private:
  void UpdateArrows(int page);
  void Leave();

  JigsawPageNums _pageNums;
  std::unique_ptr<ExLimitTableView<JigsawPageData, JigsawListPage>> _tableView;
  std::vector<JigsawConfig> _configList;
  std::vector<JigsawPageData> _displayConfigList;
  int _currentShowPage = 0;
};

// The levels as one long list of slots, two to a row, inside the multi-column home page's
// collection column. That page is kept off by its experiment switch, so nothing shows this list
// today; it is made and shown with its column, not through the screen registry.
class HomepageJigsawListLogic final : public scene::ComponentOf<HomepageJigsawListLogic, JigsawListBase> {
 public:
  static constexpr float RowHeight = 565.0f;
  static constexpr int PreCreateEntryCount = 8;

  HomepageJigsawListLogic() = default;
  HomepageJigsawListLogic(const HomepageJigsawListLogic& o) : ComponentOf(o) {}

  int CreatedEntryCount() const { return _createdEntryCount; }

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  JigsawListItem* SlotOf(int levelId) override;
  void AfterFinishLanded(int levelId) override;
  bool ActsOnLateAdAnswer() const override { return true; }

 private:
  void CreateEntry();
  Task CreateRest();

  std::vector<JigsawConfig> _configList;
  std::vector<scene::Ref<JigsawListItem>> _jigsawListItems;
  int _createdEntryCount = 0;
  TaskGroup _creationTask;
};

}  // namespace tessgrid
