// The mode's texts with their one placeholder, "{0}".
#pragma once
#include <string>

namespace tessgrid::JigsawText {

inline std::string Format(std::string text, long long value) {
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

}  // namespace tessgrid::JigsawText
