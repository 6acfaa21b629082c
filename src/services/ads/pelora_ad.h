// The game's one door to the native ad half. Every operation is a call on the native ad bridge;
// answers that cannot come at once arrive later through the receivers of ad_event_callback.h.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/ad_event_callback.h"

namespace tessgrid {

// BOTTOM is zero, so a zero-initialised position means the bottom edge. Both numbers are written
// out, so a member added between them would not shift either one.
enum class BannerPosition { BOTTOM = 0, TOP = 1 };

// A named ad network.
class AdPlatform {
 public:
  const std::string& Name() const { return name_; }
  std::string ToString() const { return name_; }
  // Platforms compare by name and not by address, so a copy equals the constant it was copied
  // from.
  bool operator==(const AdPlatform& o) const { return name_ == o.name_; }
  // Lower-cases the name; a name outside the table is UNKNOWN.
  static const AdPlatform& FromName(const std::string& name);

  // These are only declared here, because the class is still incomplete at this point; a new
  // network also needs its definition in a source file. They have static storage, so a pointer to
  // one can be kept without owning it. Initialisers of statics in other source files must not read
  // them, since the order between files is not fixed.
  static const AdPlatform ADMOB, ADMOBMEDIATION, FACEBOOK, APPLOVIN, APPLOVINMAX, VUNGLE, ADCOLONY, CHARTBOOST,
      IRONSOURCE, GDTAD, BUAD, PANGLE, MOPUB, SMAATO, CRITEO, FYBER, EXCHANGE, INMOBI, AMAZON, MINTEGRAL, TAPJOY,
      YANDEX, SIGMOB, KUAISHOU, PUBMATIC, CORVANTIS, BIDMACHINE, OPPO, MAIO, TOPON, NEND, ABUAD, APS, MYTARGET, UNKNOWN;

 private:
  // Private, so code outside the class cannot make a platform with a new name; it can only copy or
  // point to the constants above.
  explicit AdPlatform(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

// The record that IsValidWithValue hands to its callback beside the yes or no. In the optional
// texts, no value is kept apart from an empty text.
struct AdDetailInfo {
  // Points at a constant and owns nothing. The default is UNKNOWN rather than null, so a freshly
  // made record can be dereferenced.
  const AdPlatform* Platform = &AdPlatform::UNKNOWN;
  std::optional<std::string> AdUnitId;
  double Ecpm = 0;
  std::optional<std::string> AdType;
  int TotalWaterfallFloor = 0, CurrentWaterfallFloor = 0;
  // Throws when the text is not an object or lacks a required key.
  static AdDetailInfo FromJson(const std::string& text);
};

// Settings built by chained setters and then passed to Init. Copying them copies the texts and
// numbers but shares the two listeners, because those are held by shared_ptr.
class PeloraAdSettings {
 public:
  // Each setter returns the object it was called on, so SetDebug(true).SetShowLog(true) changes
  // one and the same object. When a chain starts from a temporary, pass it on or copy it within
  // that statement; a reference kept from it would dangle afterwards.
  PeloraAdSettings& SetProductionId(std::string v) { return Assign(_productionId, std::move(v)); }
  PeloraAdSettings& SetShowLog(bool v) { return Assign(_isShowLog, v); }
  PeloraAdSettings& SetDebug(bool v) { return Assign(_isDebug, v); }
  PeloraAdSettings& SetStatsAdImpression(bool v) { return Assign(_isStatsAdImpression, v); }
  PeloraAdSettings& SetWexu(std::string v) { return Assign(_wexu, std::move(v)); }
  PeloraAdSettings& SetEventListener(std::shared_ptr<IEventListener> v) { return Assign(_eventListener, std::move(v)); }
  PeloraAdSettings& SetInitListener(std::shared_ptr<IInitListener> v) { return Assign(_initListener, std::move(v)); }
  PeloraAdSettings& SetCampaignId(std::string v) { return Assign(_campaignId, std::move(v)); }
  PeloraAdSettings& SetMediaSource(std::string v) { return Assign(_mediaSource, std::move(v)); }
  // Unix milliseconds.
  PeloraAdSettings& SetInstallTime(std::int64_t ms) { return Assign(_installTimeMs, ms); }
  // Replaces the address and the store id together, so the pair cannot come from two different
  // calls. Assign handles one field, which is why this is written out.
  PeloraAdSettings& SetAppStoreUrl(std::string url, std::string id) {
    _appStoreUrl = std::move(url);
    _appStoreId = std::move(id);
    return *this;
  }

  const std::string& GetProductionId() const { return _productionId; }
  bool IsShowLog() const { return _isShowLog; }
  bool IsDebug() const { return _isDebug; }
  bool IsTestMode() const { return _isTestMode; }
  bool IsForceLocal() const { return _isForceLocal; }
  bool IsStatsAdImpression() const { return _isStatsAdImpression; }
  const std::string& GetWexu() const { return _wexu; }
  const std::shared_ptr<IEventListener>& GetEventListener() const { return _eventListener; }
  const std::shared_ptr<IInitListener>& GetInitListener() const { return _initListener; }
  const std::string& GetCampaignId() const { return _campaignId; }
  const std::string& GetMediaSource() const { return _mediaSource; }
  // No value means that there is no status, which is different from a status that is an empty
  // text.
  const std::optional<std::string>& GetAfStatus() const { return _afStatus; }
  std::int64_t GetInstallTime() const { return _installTimeMs; }
  // Hands out the map itself, so callers add or change values in place. It is not const, so code
  // that holds const settings, as Init does, cannot reach the map this way.
  std::map<std::string, int>& GetABTestValues() { return _abTestValues; }
  std::string GetABTestValuesJsonString() const;

 private:
  // Field and value types are deduced separately, so one body serves text, flags, numbers and
  // listeners. Forwarding keeps the setters' std::move effective, and the text or pointer is moved
  // into the field instead of copied.
  template <class T, class V>
  PeloraAdSettings& Assign(T& field, V&& v) {
    field = std::forward<V>(v);
    return *this;
  }
  std::string _productionId;
  bool _isShowLog = false, _isDebug = false, _isTestMode = false, _isForceLocal = false, _isStatsAdImpression = false;
  std::string _wexu;
  std::shared_ptr<IEventListener> _eventListener;
  std::shared_ptr<IInitListener> _initListener;
  std::string _campaignId, _mediaSource;
  std::optional<std::string> _afStatus;
  // Needs 64 bits: present-day Unix times are above 1,700,000,000,000 ms, while a 32-bit int ends
  // at 2,147,483,647. Zero stays until a time is set.
  std::int64_t _installTimeMs = 0;
  std::string _appStoreUrl, _appStoreId;
  std::vector<std::string> _testDeviceIds;
  std::map<std::string, int> _abTestValues;
};

// The set of operations a native side must provide. PeloraAd owns its implementation through a
// pointer to this type, so the destructor has to be virtual for the derived part to be destroyed.
class PeloraAdBase {
 public:
  virtual ~PeloraAdBase() = default;
  virtual void SetADListener(const std::string& placementId, std::shared_ptr<IADListener> listener) = 0;
  virtual void SetMuteAd(bool mute) = 0;
  virtual void Load(const std::string& placementId) = 0;
  virtual void SetBannerSize(const std::string& placementId, int size) = 0;
  virtual float GetBannerSizePixel(const std::string& placementId) = 0;
  virtual float GetBannerOffsetPixel(const std::string& placementId) = 0;
  // The answer goes to `cb` and not to the return value, so a caller must not assume it has
  // arrived when this returns. Whatever the callback captures has to live until then.
  virtual void IsValid(const std::string& placementId, const std::string& positionId, std::function<void(bool)> cb) = 0;
  virtual void IsValidWithValue(const std::string& placementId, const std::string& positionId,
                                std::function<void(bool, const AdDetailInfo&)> cb) = 0;
  // Takes the same three keys as Show, the show id included, whereas IsValid asks without a show
  // id.
  virtual void IsReady(const std::string& placementId, const std::string& positionId, const std::string& adShowId,
                       std::function<void(bool)> cb) = 0;
  virtual void Show(const std::string& placementId, const std::string& positionId, const std::string& adShowId) = 0;
  // Two overloads: this one names networks alone, the next one narrows them to a placement and
  // position. The pointers in the list are not owned.
  virtual void DisableAdPlatform(const std::vector<const AdPlatform*>& networks) = 0;
  virtual void DisableAdPlatform(const std::string& placementId, const std::string& positionId,
                                 const std::vector<const AdPlatform*>& networks) = 0;
  virtual void ShowBannerAD(const std::string& placementId, const std::string& positionId, BannerPosition position,
                            int offset, bool relativeSafeArea) = 0;
  // Takes the placement alone, although ShowBannerAD also takes a position.
  virtual void HideBanner(const std::string& placementId) = 0;
  // Three texts in a row: media source, campaign, status. The compiler cannot notice a swap, so
  // keep this order at every call.
  virtual void RequestForCampaign(const std::string& mediaSource, const std::string& campaignId,
                                  const std::string& afStatus) = 0;
  virtual void ShowNetworkDebugger() = 0;
  virtual void Init(const PeloraAdSettings& settings) = 0;
};

class PeloraAdAndroid : public PeloraAdBase {
 public:
  PeloraAdAndroid();
  void SetADListener(const std::string& placementId, std::shared_ptr<IADListener> listener) override;
  void SetMuteAd(bool mute) override;
  void Load(const std::string& placementId) override;
  void SetBannerSize(const std::string& placementId, int size) override;
  float GetBannerSizePixel(const std::string& placementId) override;
  float GetBannerOffsetPixel(const std::string& placementId) override;
  void IsValid(const std::string& placementId, const std::string& positionId, std::function<void(bool)> cb) override;
  void IsValidWithValue(const std::string& placementId, const std::string& positionId,
                        std::function<void(bool, const AdDetailInfo&)> cb) override;
  void IsReady(const std::string& placementId, const std::string& positionId, const std::string& adShowId,
               std::function<void(bool)> cb) override;
  void Show(const std::string& placementId, const std::string& positionId, const std::string& adShowId) override;
  // Both overloads are overridden here. Declaring just one would hide the other from calls made
  // through this class.
  void DisableAdPlatform(const std::vector<const AdPlatform*>& networks) override;
  void DisableAdPlatform(const std::string& placementId, const std::string& positionId,
                         const std::vector<const AdPlatform*>& networks) override;
  void ShowBannerAD(const std::string& placementId, const std::string& positionId, BannerPosition position, int offset,
                    bool relativeSafeArea) override;
  void HideBanner(const std::string& placementId) override;
  void RequestForCampaign(const std::string& mediaSource, const std::string& campaignId,
                          const std::string& afStatus) override;
  void ShowNetworkDebugger() override;
  void Init(const PeloraAdSettings& settings) override;

  // The networks joined by "," without blanks; empty when there are none.
  static std::string GetAdPlatformString(const std::vector<const AdPlatform*>& networks);

 private:
  std::string _bridge, _bridgeSettings;
  // Optional, so that a value never given can be told from an empty one.
  std::optional<std::string> _campaignId, _mediaSource, _afStatus;
};

// The facade the game calls. Apart from Setup, Init and the static members, its methods pass their
// arguments straight to the implementation and keep nothing themselves.
class PeloraAd {
 public:
  static PeloraAd& Get();
  // Tests put their own native side in; nothing replaces the facade itself.
  void Setup(std::unique_ptr<PeloraAdBase> impl = nullptr);

  void Init(const PeloraAdSettings& settings);
  // Static, so an id can be made without the facade's state. IsReady and Show are the calls that
  // take a show id.
  static std::string CreateAdShowId();

  // The forwarding methods dereference `_impl` without a null test, so an implementation must be
  // in place before the first of them runs. Listeners and callbacks arrive by value and are moved
  // on, which avoids a second copy.
  void SetADListener(const std::string& p, std::shared_ptr<IADListener> l) { _impl->SetADListener(p, std::move(l)); }
  void Load(const std::string& p) { _impl->Load(p); }
  void SetBannerSize(const std::string& p, int size) { _impl->SetBannerSize(p, size); }
  float GetBannerSizePixel(const std::string& p) { return _impl->GetBannerSizePixel(p); }
  float GetBannerOffsetPixel(const std::string& p) { return _impl->GetBannerOffsetPixel(p); }
  void SetMuteAd(bool mute) { _impl->SetMuteAd(mute); }
  void IsValid(const std::string& p, const std::string& pos, std::function<void(bool)> cb) {
    _impl->IsValid(p, pos, std::move(cb));
  }
  void IsValidWithValue(const std::string& p, const std::string& pos,
                        std::function<void(bool, const AdDetailInfo&)> cb) {
    _impl->IsValidWithValue(p, pos, std::move(cb));
  }
  void IsReady(const std::string& p, const std::string& pos, const std::string& id, std::function<void(bool)> cb) {
    _impl->IsReady(p, pos, id, std::move(cb));
  }
  void Show(const std::string& p, const std::string& pos, const std::string& id) { _impl->Show(p, pos, id); }
  void ShowBannerAD(const std::string& p, const std::string& pos, BannerPosition b, int offset, bool safe) {
    _impl->ShowBannerAD(p, pos, b, offset, safe);
  }
  void HideBanner(const std::string& p) { _impl->HideBanner(p); }
  void DisableAdPlatform(const std::string& p, const std::string& pos, const std::vector<const AdPlatform*>& n) {
    _impl->DisableAdPlatform(p, pos, n);
  }
  void DisableAdPlatform(const std::vector<const AdPlatform*>& n) { _impl->DisableAdPlatform(n); }
  void RequestForCampaign(const std::string& m, const std::string& c, const std::string& s) {
    _impl->RequestForCampaign(m, c, s);
  }
  void ShowNetworkDebugger() { _impl->ShowNetworkDebugger(); }

 private:
  // The facade's own settings object, held by value, so it does not depend on the lifetime of the
  // one a caller passes to Init.
  PeloraAdSettings _settings;
  // Sole owner of the native side; putting in another implementation destroys the previous one.
  std::unique_ptr<PeloraAdBase> _impl;
};

}  // namespace tessgrid
