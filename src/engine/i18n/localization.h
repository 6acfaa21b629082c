// The game's texts by term key, in English and Arabic. Terms come from JSON files, one per
// feature, of the form {"en": {"key": "text"}, "ar": {"key": "text"}}, and may be added while
// the game runs. A key the current language lacks falls back to English; a key nobody has is
// logged as an error, once, and shown as the key itself.
#pragma once
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace tessgrid::i18n {

class Localization {
 public:
  static constexpr std::string_view ENGLISH = "en";
  static constexpr std::string_view ARABIC = "ar";

  static Localization& Get();

  // "en" or "ar"; anything else is English.
  void SetLanguage(std::string_view code);
  const std::string& Language() const { return language_; }
  bool IsRightToLeft() const { return language_ == ARABIC; }

  // The language of a system locale such as "ar_EG.UTF-8"; English for every other.
  static std::string FromLocale(std::string_view locale);
  // The language of the environment (LC_ALL, LC_MESSAGES, LANG).
  static std::string FromEnvironment();

  // Adds or replaces the terms of a file; false with a reason when it is not of the form.
  bool AddTerms(std::string_view json, std::string* error = nullptr);
  void AddTerm(std::string_view language, std::string_view key, std::string_view text);

  bool Has(std::string_view key) const;
  std::string Translate(std::string_view key);
  // The text with "{0}", "{1}" ... replaced by the arguments.
  std::string Format(std::string_view key, std::initializer_list<std::string_view> args);

  void Clear();
  std::size_t TermCount(std::string_view language) const;

 private:
  mutable std::mutex mutex_;
  std::string language_{ENGLISH};
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> terms_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace tessgrid::i18n

namespace tessgrid::assets {
class AssetBundle;
}

namespace tessgrid::i18n {
// Adds the terms of every file in a bundle of texts; returns how many files were read.
int AddTermsFromBundle(assets::AssetBundle& bundle);
}  // namespace tessgrid::i18n
