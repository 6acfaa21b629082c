// Starts the outside services in their fixed order and connects their results to the game:
// analytics and attribution, the cloud platform (crash reports and sign-in wait for it), the
// social network, the device user id and, last, the ads.
//
// Start-up calls, in order: CrashReporter::Init when the program starts; on the first frame
// InitAnalyze, PushHelper::Init and InitWexu; in the start-up task, after the sign-in manager
// is made, the task Init.
#pragma once
#include <string>

#include "engine/task.h"

namespace tessgrid {

class SDKManager {
 public:
  static constexpr const char* CMS_UID = "cms_uid";
  static SDKManager& Instance();

  bool FirebaseSDKCanUse() const { return _firebaseSDKCanUse; }
  bool Initialed() const { return initialed; }

  void InitAnalyze();
  void InitWexu();
  Task Init();
  void OnWexuCreated(const std::string& wexu);

  void InitFirebase();
  void InitFacebook();
  void OnFaceBookInited();
  void FBInitCallback();
  void RefreshFbLoginToken();
  void ApplyGroupB();

  // Read by the piece dealing's play-count check; below 0 passes every count.
  static inline int GreenerPlayCount = 3;
  static inline int GreenerPlayCountDaily = 0;

 private:
  bool _firebaseSDKCanUse = false;
  bool initialed = false;
};

}  // namespace tessgrid
