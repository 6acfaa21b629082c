// Addresses, ids and credentials of the outside services. They come from the settings file
// (docs/settings.example.json shows every key); what is not given keeps the value below.
#pragma once
#include <filesystem>
#include <string>

#include "engine/json.h"

namespace tessgrid {

struct ServiceSettings {
  // The product's id on the ad platform: 24 hexadecimal digits.
  std::string adProductionId = "7e55a9c1d0b2e3f405a6b7c8";
  // Package path of the native ad bridge classes; empty for the plain names.
  std::string adBridgePackage;
  std::string analyticsClass = "AnalyticsBridge";
  std::string userIdClass = "UserIdBridge";
  std::string pushClass = "PushBridge";
  std::string notificationClass = "NotificationBridge";
  // The store page of the app, with its id; empty opens nothing.
  std::string storeUrl;
  std::string storeAppId = "net.tessgrid.game";
  // Host of the terms and privacy pages; empty uses the pages that ship with the game.
  std::string websiteHost;
  // "android" or "ios": which consent flows the platform asks for.
  std::string platform = "android";

  // Push service credentials; they ship empty and are never logged.
  std::string pushProductionId, pushKeyId, pushSecret, pushIcon;

  // Hosts of the build-time configuration services.
  std::string adConfigHost, adConfigTestHost, analyticsConfigHost, analyticsConfigDevHost;
  // The experiment service whose export gives the default experiment configuration; its test
  // service is the same host with "-test" after the first label.
  std::string abTestConfigHost;
  std::string appVersion = "1.9.5";
  // The device's country, two letters; empty leaves it to the platform (the system's region).
  std::string country;

  static ServiceSettings& Get();
  // Reads the "services" object of a settings file; keys it lacks keep their values.
  // Returns false (and changes nothing) when the file cannot be read or parsed, when "services"
  // is not an object, or when one of its known keys holds anything but text.
  bool Load(const std::filesystem::path& file, std::string* error = nullptr);
  void Read(JsonView services);
  // The first known key of `services` that holds anything but text; empty when there is none.
  static std::string BadKey(JsonView services);
  bool PushConfigured() const;
};

}  // namespace tessgrid
