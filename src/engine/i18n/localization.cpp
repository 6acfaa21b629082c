/*
 * Answers text lookups from one table of terms, by language and then by key, shared by the whole
 * program behind a mutex. Bundles feed it through AddTermsFromBundle, AddTerms and AddTerm;
 * Translate and Format read it. The methods that touch the table take the lock themselves and the
 * mutex is not recursive, so none may call another while holding it.
 */
#include "engine/i18n/localization.h"

#include <cctype>
#include <cstdlib>

#include "engine/json.h"
#include "engine/log.h"

namespace tessgrid::i18n {

Localization& Localization::Get() {
  static Localization instance;
  return instance;
}

void Localization::SetLanguage(std::string_view code) {
  std::lock_guard lock(mutex_);
  language_ = code == ARABIC ? std::string(ARABIC) : std::string(ENGLISH);
}

std::string Localization::FromLocale(std::string_view locale) {
  // Cuts at the first separator, then lowers what is left: "AR-eg" gives "AR", then "ar". "C" has
  // no separator, stays whole and ends up as English.
  std::string lang(locale.substr(0, locale.find_first_of("_.@-")));
  for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lang == ARABIC ? std::string(ARABIC) : std::string(ENGLISH);
}

std::string Localization::FromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    // The first variable that is not empty decides, even when its language is not one of the two:
    // LC_ALL "C" with LANG "ar_EG" gives English.
    if (v && *v) return FromLocale(v);
  }
  return std::string(ENGLISH);
}

// Not all or nothing: a language that holds no object makes the result false, but the terms of the
// others stay added. A value that is not a string is skipped without an error.
bool Localization::AddTerms(std::string_view json, std::string* error) {
  auto parsed = Json::Parse(json, error);
  if (!parsed || !parsed->IsObject()) {
    if (error && error->empty()) *error = "a terms file is an object of languages";
    return false;
  }
  bool ok = true;
  parsed->ForEach([&](std::string_view language, JsonView terms) {
    if (!terms.IsObject()) {
      ok = false;
      return;
    }
    terms.ForEach([&](std::string_view key, JsonView text) {
      if (text.IsString()) AddTerm(language, key, text.String());
    });
  });
  if (!ok && error) *error = "each language holds an object of terms";
  return ok;
}

void Localization::AddTerm(std::string_view language, std::string_view key, std::string_view text) {
  std::lock_guard lock(mutex_);
  terms_[std::string(language)][std::string(key)] = std::string(text);
  reported_.erase(std::string(key));
}

bool Localization::Has(std::string_view key) const {
  std::lock_guard lock(mutex_);
  for (std::string_view lang : {std::string_view(language_), ENGLISH}) {
    auto l = terms_.find(lang);
    if (l != terms_.end() && l->second.find(key) != l->second.end()) return true;
  }
  return false;
}

std::string Localization::Translate(std::string_view key) {
  std::lock_guard lock(mutex_);
  for (std::string_view lang : {std::string_view(language_), ENGLISH}) {
    auto l = terms_.find(lang);
    if (l == terms_.end()) continue;
    auto t = l->second.find(key);
    if (t != l->second.end()) return t->second;
  }
  if (reported_.insert(std::string(key)).second) log::Error("missing term \"{}\"", key);
  return std::string(key);
}

std::string Localization::Format(std::string_view key, std::initializer_list<std::string_view> args) {
  std::string text = Translate(key);
  std::size_t i = 0;
  for (std::string_view arg : args) {
    std::string mark = "{" + std::to_string(i++) + "}";
    // The search goes on after the inserted text, so an argument that contains its own mark, such
    // as "{0}" given for "{0}", does not loop for ever.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arg.size()))
      text.replace(at, mark.size(), arg);
  }
  return text;
}

void Localization::Clear() {
  std::lock_guard lock(mutex_);
  terms_.clear();
  reported_.clear();
}

std::size_t Localization::TermCount(std::string_view language) const {
  std::lock_guard lock(mutex_);
  auto l = terms_.find(language);
  return l == terms_.end() ? 0 : l->second.size();
}

}  // namespace tessgrid::i18n

#include "engine/assets/asset_bundle.h"

namespace tessgrid::i18n {

int AddTermsFromBundle(assets::AssetBundle& bundle) {
  int files = 0;
  for (const std::string& entry : bundle.Entries()) {
    // The size test keeps `size() - 5` from wrapping round on short names.
    if (entry.size() < 5 || entry.substr(entry.size() - 5) != ".json") continue;
    std::optional<std::string> text = bundle.Read(entry);
    std::string error;
    // A file that AddTerms took only in part is logged and not counted, yet its good terms stay.
    if (!text || !Localization::Get().AddTerms(*text, &error)) {
      log::Error("texts {} in {} unreadable: {}", entry, bundle.Name(), error);
      continue;
    }
    ++files;
  }
  return files;
}

}  // namespace tessgrid::i18n
