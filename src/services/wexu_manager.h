// The device user id of the maker's id service: asked for at start-up, answered later by a
// message to the receiver "WexuCallbackListener". Every answer replaces the current id.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tessgrid {

// Collects the id service's settings through chained setters and declares the path from request to
// answer. WexuManager copies the settings at Init and sends its requests through the IWexu
// interface, while replies return through the static WexuCallbackListener. That listener has a
// single slot, so a second request made before the first answer takes over the callback. The state
// beyond the settings object is static and lasts until Reset.
class WexuSettings {
 public:
  WexuSettings& SetDebug(bool debug) {
    _isDebug = debug;
    return *this;
  }
  WexuSettings& SetUuid(std::string uuid) {
    _uuid = std::move(uuid);
    return *this;
  }
  bool IsDebug() const { return _isDebug; }
  const std::string& GetUuid() const { return _uuid; }

 private:
  bool _isDebug = false;
  std::string _uuid;
};

class IWexu {
 public:
  virtual ~IWexu() = default;
  virtual void Init(bool isDebug, const std::string& uuid) = 0;
  virtual void Generate(std::function<void(const std::string&)> onGenerate) = 0;
};

class AndroidWexu : public IWexu {
 public:
  void Init(bool isDebug, const std::string& uuid) override;
  void Generate(std::function<void(const std::string&)> onGenerate) override;
};

class WexuCallbackListener {
 public:
  static constexpr const char* NAME = "WexuCallbackListener";
  static std::string GetListenerObjectName();
  static void SetListener(std::function<void(const std::string&)> listener) { _listener = std::move(listener); }
  static void OnGenerate(const std::string& wexu);
  static void Reset();

 private:
  static inline bool _listenerObject = false;
  static inline std::function<void(const std::string&)> _listener;
};

class WexuManager {
 public:
  static void Init(const WexuSettings& settings);
  static void Generate(std::function<void(const std::string&)> onGenerate);
  // Empty before the first answer and after Reset. The reference is to the shared string, so its
  // text changes with a later answer; copy it to keep a particular id.
  static const std::string& GetWexu() { return _currentWexu; }
  static void Reset();

 private:
  static inline std::optional<WexuSettings> _settings;
  static inline std::unique_ptr<IWexu> _wexu;
  static inline std::string _currentWexu;
};

}  // namespace tessgrid
