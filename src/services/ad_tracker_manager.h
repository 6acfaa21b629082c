// When to ask the player to allow ad tracking, and when to guide one who refused it to the
// settings. On Android the platform tracker shows nothing and answers at once; on iOS the
// tracking dialogs and the system prompt follow their limits. What was done is kept in the
// preference "ad_tracker_data".
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tessgrid {

enum class EATTStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3, IOSVersionUnder14 = 100 };

struct AdTrackerDefines {
  enum class EGuideType { None = 0, AgreeWith = 1, OpenPhoneSetting = 2, OpenAppSetting = 3 };
  struct AdTrackerData {
    int Type = 0;
    std::int64_t LastShowTime = 0;
    bool FirstPhoneSetting = false;
    int FirstCode = 0;
  };
};

struct AttRect {
  float x = -1, y = -1, width = -1, height = -1;
};

// The native privacy package; on this platform a stand-in answers.
class iOSAdTracking {
 public:
  using RectListener = std::function<void(const AttRect&)>;
  using EventListener = std::function<void(const std::string&, const std::string& json)>;
  using PropertyListener = std::function<void(const std::string&, const std::string&)>;
  static void Init(RectListener onRectInited, EventListener eventListener, PropertyListener userPropertiesListener);
  static void ShowAttDialog(const std::string& source, std::function<void(EATTStatus)> onClosed);
  static EATTStatus GetStatus();
  static void OpenSystemSettings();
  static void OpenAppSettings();
};

// The argument of the pre-prompt: its text and where the system question sits.
struct ATTDialogParam {
  std::string Content;
  AttRect NativeDialogRect;  // in layout units
};

// The argument of the tracking-settings guide: its texts, and what its two buttons do.
struct ATTSettingDialogParam {
  std::string Title, Content, SureText, RejectText;
  int SourceType = 5;  // 4 over the home page, 5 elsewhere
  bool IsAppSetting = true;
  // Opens the app's or the phone's settings page, then reports the button.
  void OnSureClicked() const;
  void OnRejectClicked() const;
  static ATTSettingDialogParam App(bool overHomePage);
  static ATTSettingDialogParam Phone(bool overHomePage);
};

class IAdTracker {
 public:
  virtual ~IAdTracker() = default;
  virtual void Init() = 0;
  virtual void ShowAttDialog(std::function<void()> onComplete) = 0;
  virtual void ShowGuideDialog(AdTrackerDefines::EGuideType type,
                               std::function<void(bool shown, AdTrackerDefines::EGuideType)> response) = 0;
  virtual EATTStatus Status() = 0;
};

class AndroidAdTracker : public IAdTracker {
 public:
  void Init() override {}
  void ShowAttDialog(std::function<void()> onComplete) override {
    if (onComplete) onComplete();
  }
  void ShowGuideDialog(AdTrackerDefines::EGuideType type,
                       std::function<void(bool, AdTrackerDefines::EGuideType)> response) override {
    if (response) response(false, type);
  }
  EATTStatus Status() override { return EATTStatus::Authorized; }
};

class IOSAdTracker : public IAdTracker {
 public:
  static constexpr int ATTDialog = 64, ATTSettingDialog = 65, ATTGuide = 66;
  void Init() override;
  void ShowAttDialog(std::function<void()> onComplete) override;
  void ShowGuideDialog(AdTrackerDefines::EGuideType type,
                       std::function<void(bool, AdTrackerDefines::EGuideType)> response) override;
  EATTStatus Status() override { return iOSAdTracking::GetStatus(); }
  // The system prompt over its pre-prompt.
  void ShowATTWithMask();
  // A rectangle in points as the game's reference units.
  static AttRect GetRectInPx(const AttRect& rect);
  const AttRect& Rect() const { return _rect; }

 private:
  std::function<void()> _onAttDialogComplete;
  AttRect _rect;
};

class AdTrackerManager {
 public:
  static constexpr const char* _key = "ad_tracker_data";
  static constexpr const char* IsFirstATTFinishedKey = "IsFirstATTFinishedKey";
  static constexpr const char* IsTrackingAllowedAtFirstLaunchKey = "IsTrackingAllowedAtFirstLaunchKey";

  // The tracker follows the platform setting: "ios" asks, anything else does not.
  static AdTrackerManager& Create();
  static AdTrackerManager& Create(std::unique_ptr<IAdTracker> tracker);
  static AdTrackerManager* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }

  void Init() { _tracker->Init(); }
  // Mode 1 classic, 2 Puzzle, 4 Jigsaw start the decision.
  void OnNewGameStart(int source, int mode);
  void ProcessAtt();
  void OpenAttAgreeDialog(std::function<void()> onComplete);
  void ShowGuideDialog(AdTrackerDefines::EGuideType type);
  void SaveData();
  bool IsFirstATTFinished() const;
  void SetFirstATTAsFinished();
  const AdTrackerDefines::AdTrackerData& Data() const { return _data; }
  IAdTracker& Tracker() { return *_tracker; }

  // The dialog of the tracking flow now open, 0 when none (the driver's overlay).
  static int OpenDialog() { return openDialog_; }
  static void SetOpenDialog(int uiType) { openDialog_ = uiType; }

 private:
  void Load();
  std::unique_ptr<IAdTracker> _tracker;
  AdTrackerDefines::AdTrackerData _data;
  static inline int openDialog_ = 0;
  static inline std::unique_ptr<AdTrackerManager> instance_;
};

}  // namespace tessgrid
