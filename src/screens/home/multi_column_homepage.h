// The multi-column home page: a row of column buttons along the bottom switches between a main
// column (best classic score, the classic start, settings, the Collection activity's entrance),
// a mode column (the featured mode and a card for every mode) and a collection column with two
// sub-columns, the pictures of the Jigsaw mode and the achievement board. It takes the current
// page's place under its experiment switch and runs the popup chain at each show. The chosen
// sub-column is remembered for the run only.
#pragma once
#include <map>
#include <vector>

#include "core/ui/base_ui.h"
#include "screens/home/home_actions.h"
#include "screens/home/home_page_args.h"
#include "screens/home/mode_cards.h"

namespace tessgrid {

namespace widgets {
class Text;
class Toggle;
}  // namespace widgets
class UIButton;
class BaseModeBtn;

namespace MultiColumnHomepageDefine {
inline constexpr ColumnType DefaultCollectionSubColumnType = ColumnType::JigsawSubColumn;
}

class MultiColumnHomepageManager {
 public:
  static MultiColumnHomepageManager& Instance();
  void SetLastCollectionSubColumnType(ColumnType type) { _lastCollectionSubColumnType = type; }
  ColumnType GetLastCollectionSubColumnType() const { return _lastCollectionSubColumnType; }

 private:
  ColumnType _lastCollectionSubColumnType = ColumnType::None;
};

class MultiColumnHomepageHandler {
 public:
  static MultiColumnHomepageHandler& Instance();
  void SetLastCollectionSubColumnType(ColumnType type) {
    MultiColumnHomepageManager::Instance().SetLastCollectionSubColumnType(type);
  }
};

// One of the column buttons: its two looks and the column it opens.
class ColumnBtn final : public scene::ComponentOf<ColumnBtn> {
 public:
  ColumnBtn() = default;
  ColumnBtn(const ColumnBtn& o) : ComponentOf(o), columnType(o.columnType) {}

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void ChangeLightState(bool highlight);
  ColumnType GetColumnType() const { return columnType; }
  UIButton* GetBtnComponent() const { return btnComponent.Get(); }

 private:
  ColumnType columnType = ColumnType::MainColumn;
  scene::Ref<UIButton> btnComponent;
  scene::Ref<scene::Node> unselectedState, selectedState;
};

// A column is a part of the page shown and closed as a screen of its own.
class BaseColumn : public BaseUI {
 public:
  BaseColumn() = default;
  BaseColumn(const BaseColumn& o) : BaseUI(o), HasSubColumn(o.HasSubColumn) {}
  virtual ColumnType GetColumnType() const { return ColumnType::MainColumn; }
  virtual ColumnType GetCurrentSubColumnType() const { return ColumnType::None; }
  bool CheckHasSubColumn() const { return HasSubColumn; }

 protected:
  bool HasSubColumn = false;
};

class MainColumn final : public scene::ComponentOf<MainColumn, BaseColumn> {
 public:
  MainColumn() = default;
  MainColumn(const MainColumn& o) : ComponentOf(o) {}
  ColumnType GetColumnType() const override { return ColumnType::MainColumn; }
  void SetFromSplash(bool fromSplash) { _isFromSplash = fromSplash; }
  void StartTraditional();

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  void RemoveEvents() override;

 private:
  scene::Ref<widgets::Text> traditionalBestScore;
  scene::Ref<UIButton> settingBtn, traditionalModeBtn;
  scene::Ref<scene::Node> collectionActivityObj;
  bool _isFromSplash = false;
  HomeTransition _transition;
};

class ModeColumn final : public scene::ComponentOf<ModeColumn, BaseColumn> {
 public:
  ModeColumn() = default;
  ModeColumn(const ModeColumn& o) : ComponentOf(o) {}
  ColumnType GetColumnType() const override { return ColumnType::ModeColumn; }
  BaseModeBtn* FeaturedButton() const { return _featuredModeBtn.Get(); }

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;

 private:
  void AddModeBtn(EGameMode mode);
  void Wire(BaseModeBtn& btn);
  void OnModeBtnClicked(EGameMode mode, ModeBtnState state, BtnPosition position);

  scene::Ref<scene::Node> featuredModeBtnParent, _list;
  std::vector<scene::Ref<BaseModeBtn>> modeBtns;
  scene::Ref<BaseModeBtn> _featuredModeBtn;
  std::vector<sigc::connection> _disposables;
  HomeTransition _transition;
};

class CollectionColumn final : public scene::ComponentOf<CollectionColumn, BaseColumn> {
 public:
  static constexpr const char* JIGSAW_LIST_PATH = "Prefab/Page/MultiColumnHomepage/HomepageJigsawList";
  static constexpr const char* ACHIEVEMENT_BOARD_PATH = "Prefab/Achievement/AchievementBoard";

  CollectionColumn() = default;
  CollectionColumn(const CollectionColumn& o) : ComponentOf(o) {}
  ColumnType GetColumnType() const override { return ColumnType::CollectionColumn; }
  ColumnType GetCurrentSubColumnType() const override { return _currentSubColumnType; }
  // Bound to the column's two-way switch: true for the achievements, false for the pictures.
  void ChangeSubColumn(bool switchValue);

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;

 private:
  void ShowSubColumn(ColumnType type);
  void CloseSubColumn();
  BaseUI* SubColumnOf(ColumnType type) const;

  scene::Ref<scene::Node> jigsawSubColumn, achievementSubColumn;
  scene::Ref<BaseUI> _jigsawListBaseUI, _achievementBoardBaseUI;
  scene::Ref<widgets::Toggle> _switch;
  ColumnType _currentSubColumnType = ColumnType::None;
};

class MultiColumnHomepageLogic final : public scene::ComponentOf<MultiColumnHomepageLogic, BaseUI> {
 public:
  MultiColumnHomepageLogic() = default;
  MultiColumnHomepageLogic(const MultiColumnHomepageLogic& o) : ComponentOf(o) {}

  void OnColumnBtnClicked(ColumnType type);
  ColumnType CurrentColumn() const { return _currentColumnType; }
  BaseColumn* Column(ColumnType type) const;

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  bool OnBackClicked() override;

 private:
  void ShowColumn(ColumnType type, ColumnType previous);
  void CloseColumn(ColumnType type);
  void LightButtons();
  void SendColumnChange(const BaseColumn* from, ColumnType to);
  void ShowPopups();

  struct MultiColumnHomepageUI {
    std::vector<scene::Ref<BaseColumn>> columns;
    std::vector<scene::Ref<ColumnBtn>> columnBtns;
  };
  MultiColumnHomepageUI _ui;
  std::map<ColumnType, scene::Ref<BaseColumn>> _columnDictionary;
  ColumnType _currentColumnType = ColumnType::MainColumn;
  bool _isFromSplash = false;
};

}  // namespace tessgrid
