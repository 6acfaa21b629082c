/*
 * Splits a typed line into a verb, its words and the raw text after the verb, and reads single
 * words as numbers on request. A blank line leaves the verb empty, which the driver answers as an
 * empty command. An absent or malformed number comes back as nullopt, so handlers can test it
 * without catching exceptions.
 */
#include "command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tessgrid::drive {

CommandLine CommandLine::Parse(std::string_view line) {
  CommandLine c;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string_view::npos) return c;
  std::size_t end = line.find_first_of(" \t", i);
  c.verb = std::string(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
  if (end == std::string_view::npos) return c;
  std::size_t restStart = line.find_first_not_of(" \t", end);
  if (restStart == std::string_view::npos) return c;
  // Inner and trailing blanks survive here but not in args: "type a  b" keeps both spaces in rest.
  c.rest = std::string(line.substr(restStart));
  std::size_t p = restStart;
  while (p < line.size()) {
    std::size_t q = line.find_first_of(" \t", p);
    if (q == std::string_view::npos) q = line.size();
    if (q > p) c.args.emplace_back(line.substr(p, q - p));
    p = line.find_first_not_of(" \t", q);
    if (p == std::string_view::npos) break;
  }
  return c;
}

std::optional<int> CommandLine::Int(std::size_t i) const {
  if (i >= args.size()) return std::nullopt;
  int v = 0;
  const std::string& s = args[i];
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole word must be used up, so "12x" fails, as does a value too large for int.
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> CommandLine::Number(std::size_t i) const {
  if (i >= args.size()) return std::nullopt;
  const std::string& s = args[i];
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // strtod also reads "inf" and "nan", which the finite test turns away.
  if (end != s.c_str() + s.size() || s.empty() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace tessgrid::drive
