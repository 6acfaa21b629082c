// The no-rotate offer: when the last rotate item has just been spent on the classic or IQ
// board, a small card beside the rotate button offers one item for a video, for 5 s. At most
// five a day, 300 s apart, never in the first run after install, and not again on a day the
// player closed it. Its record is kept and reset daily whether or not the offer is switched on.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <sigc++/connection.h>
#include <glm/vec2.hpp>

#include "core/ui/base_ui.h"
#include "engine/archive.h"
#include "engine/scene/component.h"

namespace tessgrid {

class UIButton;

struct NoRotateRewardDefine {
  static constexpr const char* StorageKey = "NoRotateRewardStorageKey";
  static constexpr int DailyLimitOfShowPopup = 5;
  static constexpr double ShowingCD = 300.0;
  static constexpr float PopupStayTimeLimit = 5.0f;
  static constexpr int RotateRewardCount = 1;
};

struct NoRotateRewardStorage {
  int LastLaunchTime = -1;  // the living day of the last daily reset
  int PopupShowCountToday = 0;
  bool HasClickedCloseBtnToday = false;

  void Fields(Archive& a) {
    a("LastLaunchTime", LastLaunchTime)("PopupShowCountToday", PopupShowCountToday)("HasClickedCloseBtnToday",
                                                                                    HasClickedCloseBtnToday);
  }
};

class NoRotateRewardManager {
 public:
  // Keeps the record and starts a new day's count when the living day has changed.
  void Init(NoRotateRewardStorage storage);
  void InitStorageDaily();
  void RecordShowPopupTime();
  void SetCloseBtnClicked();
  int GetShowPopupTimeToday() const { return _noRotateRewardStorage.PopupShowCountToday; }
  bool CheckClickedCloseBtnToday() const { return _noRotateRewardStorage.HasClickedCloseBtnToday; }
  // Real seconds since start-up of the last offer of this run.
  double GetLastShowPopupTime() const { return _lastShowPopupTime; }
  const NoRotateRewardStorage& GetDataStorage() const { return _noRotateRewardStorage; }
  bool IsDataDirty() const { return _isDataDirty; }
  void SetDataClean() { _isDataDirty = false; }

 private:
  NoRotateRewardStorage _noRotateRewardStorage;
  bool _isDataDirty = false;
  double _lastShowPopupTime = -NoRotateRewardDefine::ShowingCD;
};

class NoRotateRewardHandler {
 public:
  static NoRotateRewardHandler& Instance();
  // Made again at every start-up.
  static void Create();

  bool CanShowNoRotatePopup() const;
  void RecordShowPopupTime() { _noRotateRewardManager.RecordShowPopupTime(); }
  void SetCloseBtnClicked() { _noRotateRewardManager.SetCloseBtnClicked(); }
  void ReceiveRotate();
  void SaveStorage();
  static NoRotateRewardStorage LoadStorage();
  const NoRotateRewardManager& Manager() const { return _noRotateRewardManager; }

 private:
  NoRotateRewardManager _noRotateRewardManager;
};

// The offer card.
class NoRotateRewardPopupLogic final : public scene::ComponentOf<NoRotateRewardPopupLogic, BaseUI> {
 public:
  NoRotateRewardPopupLogic() = default;
  NoRotateRewardPopupLogic(const NoRotateRewardPopupLogic& o) : ComponentOf(o) {}

  void Update(float dt) override;

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  void RemoveEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  struct NoRotateRewardPopupUI {
    UIButton* _closeBtn = nullptr;
    UIButton* _watchRvBtn = nullptr;
    scene::Node* card = nullptr;
  } _ui;

  // The close button's and the back key's; not BaseUI's OnClose, which runs however the card
  // goes and must not count as the player closing it.
  void OnCloseClicked();
  void OnWatch();
  void Leave();

  std::vector<sigc::connection> _disposables;
  float _stayTime = 0;
  bool _canInteract = false;
};

// Opens the card at a world point when an offer may show and a video is ready. The classic and
// IQ boards ask for it when the last item is spent, beside their rotate button.
void OfferNoRotateReward(glm::vec2 at);

}  // namespace tessgrid
