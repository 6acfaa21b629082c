// Names of the native classes and receivers that the game and the native halves agree on.
#pragma once

namespace tessgrid::native {

inline constexpr const char* AD_BRIDGE = "AdSdkBridge";
inline constexpr const char* AD_BRIDGE_SETTINGS = "AdSdkBridgeSettings";
inline constexpr const char* DEVICE = "DeviceInfo";
inline constexpr const char* UTILITY = "NativeUtility";
inline constexpr const char* ACTIVITY = "Activity";
inline constexpr const char* SHARE = "ShareBridge";
inline constexpr const char* SPLASH = "SplashBridge";
inline constexpr const char* STORE_SERVICES = "StoreServices";
inline constexpr const char* ADVERTISING_ID = "AdvertisingId";
inline constexpr const char* VIBRATOR = "Vibrator";
inline constexpr const char* TOAST = "Toast";
inline constexpr const char* CRASH_REPORTING = "CrashReporting";
inline constexpr const char* CLOUD_APP = "CloudApp";
inline constexpr const char* TRACKING_CONSENT = "TrackingConsent";
inline constexpr const char* DIALOG = "NativeDialog";
inline constexpr const char* ATTRIBUTION_PATCHER = "AttributionPatcher";

// Receivers that native code sends messages to.
inline constexpr const char* CLOUD_RECEIVER = "CloudServices";
inline constexpr const char* INTENT_RECEIVER = "IntentReceiver";
// One receiver a question, named after this with a number.
inline constexpr const char* DIALOG_RECEIVER = "NativeDialog";

}  // namespace tessgrid::native
