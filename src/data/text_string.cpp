/*
 * Looks up a term through the shared Localization object, with no cache here.
 */
#include "data/text_string.h"

#include "engine/i18n/localization.h"

namespace tessgrid::TextString {

std::string Get(std::string_view key) {
  return i18n::Localization::Get().Translate(key);
}

}  // namespace tessgrid::TextString
