/*
 * Turns a JSON recipe of voices into the bytes of a WAV file. SynthesiseRecipe checks the recipe,
 * adds the voices into one buffer of doubles, fades its end, scales the loudest sample to the
 * recipe's gain and then writes the header and the samples. Number reads the named numeric fields
 * and PutLe writes the little-endian integers. The noise generator's state runs on from voice to
 * voice, so the order of noise voices is part of the result.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "pack.h"

namespace tessgrid::assetpack {

namespace {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double FADE_OUT = 0.005;    // seconds at the end, so the clip never stops on a click
constexpr double MIN_ATTACK = 0.002;  // a sharper onset than this clicks

using Json = nlohmann::json;

// A missing optional key gives the fallback, while a wrong type is an error even for an optional
// key. The reported line is the first place in the text where the quoted key appears, whichever
// object holds it.
double Number(const fs::path& file, const std::string& text, const Json& obj, const char* key, double fallback,
              bool required) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) throw SourceError(file, 1, std::string("missing \"") + key + "\"");
    return fallback;
  }
  if (!it->is_number()) {
    auto at = text.find(std::string("\"") + key + "\"");
    throw SourceError(file, at == std::string::npos ? 1 : LineOf(text, at),
                      std::string("\"") + key + "\" must be a number");
  }
  return it->get<double>();
}

// Writes the lowest byte first: 44100 is 0xAC44 and goes out in two bytes as 44 AC. At most 4
// bytes may be asked for, since a shift by 32 is undefined.
void PutLe(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::string SynthesiseRecipe(const fs::path& file) {
  std::string text = ReadFile(file);
  Json recipe;
  try {
    recipe = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw SourceError(file, LineOf(text, e.byte > 0 ? e.byte - 1 : 0), e.what());
  }
  if (!recipe.is_object()) throw SourceError(file, 1, "a recipe is an object");
  double length = Number(file, text, recipe, "length", 0, true);
  double peak = Number(file, text, recipe, "gain", 0, true);
  // The upper limit bounds the buffer at 30 * 44100 = 1323000 samples and keeps the sizes in the
  // header far below 32 bits.
  if (!(length > 0 && length <= 30)) throw SourceError(file, 1, "\"length\" must be between 0 and 30 seconds");
  if (!(peak > 0 && peak <= 1)) throw SourceError(file, 1, "\"gain\" must be above 0 and at most 1");
  auto voices = recipe.find("voices");
  if (voices == recipe.end() || !voices->is_array() || voices->empty())
    throw SourceError(file, 1, "\"voices\" must be a list of at least one voice");

  const auto count = static_cast<std::size_t>(length * RATE);
  std::vector<double> mix(count, 0.0);
  std::uint32_t noiseState = 0x9e3779b9u;  // fixed, so every build gives the same bytes

  for (const Json& voice : *voices) {
    if (!voice.is_object()) throw SourceError(file, 1, "each voice is an object");
    std::string wave = voice.value("wave", "");
    if (wave != "sine" && wave != "triangle" && wave != "noise")
      throw SourceError(file, LineOf(text, text.find("\"wave\"")), "\"wave\" must be sine, triangle or noise");
    // Noise has no pitch, so "freq" may be left out there.
    double freq = Number(file, text, voice, "freq", 440, wave != "noise");
    double start = Number(file, text, voice, "start", 0, false);
    // The lower bound also keeps the envelope below from dividing by zero.
    double attack = std::max(MIN_ATTACK, Number(file, text, voice, "attack", 0, false));
    double decay = Number(file, text, voice, "decay", 0, true);
    double gain = Number(file, text, voice, "gain", 1, false);
    double glide = Number(file, text, voice, "glide", 0, false);
    double cutoff = Number(file, text, voice, "cutoff", 0, false);
    if (!(decay > 0)) throw SourceError(file, 1, "\"decay\" must be above 0");
    if ((wave != "noise" && !(freq > 0)) || start < 0)
      throw SourceError(file, 1, "\"freq\" must be above 0 and \"start\" not negative");

    std::vector<std::pair<double, double>> partials;
    if (auto p = voice.find("partials"); p != voice.end()) {
      if (!p->is_array()) throw SourceError(file, 1, "\"partials\" must be a list of [ratio, amplitude]");
      for (const Json& pair : *p) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number())
          throw SourceError(file, 1, "each partial is [ratio, amplitude]");
        partials.emplace_back(pair[0].get<double>(), pair[1].get<double>());
      }
    }
    // A missing or empty list means the plain tone: ratio 1 at full amplitude.
    if (partials.empty()) partials.emplace_back(1.0, 1.0);
    double amplitudeSum = 0;
    // Dividing by the sum of the absolute amplitudes keeps a voice within -1 to 1: amplitudes 1
    // and 0.5 are divided by 1.5. If all are zero, the divisor 1 avoids 0 / 0 and the voice is
    // silent.
    for (const auto& p : partials) amplitudeSum += std::abs(p.second);
    if (amplitudeSum <= 0) amplitudeSum = 1;

    // The time from the voice's start to the end of the clip, over which the glide runs. The
    // minimum prevents a division by zero for a voice that starts at or after the end.
    const double life = std::max(1e-3, length - start);
    std::vector<double> phase(partials.size(), 0.0);
    double lowpass = 0;
    // The share of the new value that the noise filter takes per sample. A cutoff of 1000 gives
    // about 0.133; no cutoff gives 1, which passes the noise through unchanged.
    const double alpha = cutoff > 0 ? 1.0 - std::exp(-2 * PI * cutoff / RATE) : 1.0;
    for (std::size_t i = static_cast<std::size_t>(start * RATE); i < count; ++i) {
      double t = static_cast<double>(i) / RATE - start;
      // Rises in a straight line during the attack, then falls to about 37% in each "decay"
      // seconds.
      double env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
      // The glide is in semitones and is reached at the end of the clip: 440 with a glide of 12
      // ends at 880.
      double f = freq * std::pow(2.0, glide * (t / life) / 12.0);
      double s = 0;
      if (wave == "noise") {
        noiseState = noiseState * 1664525u + 1013904223u;
        // The upper 24 bits of the state, divided by 2^24, lie in 0 to 1 and are then spread over
        // -1 to 1.
        double white = static_cast<double>(noiseState >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        lowpass += alpha * (white - lowpass);
        s = lowpass;
      } else {
        for (std::size_t k = 0; k < partials.size(); ++k) {
          // The phase is summed sample by sample, not computed from t, so a gliding pitch stays
          // continuous. Dropping the whole part keeps it in 0 to 1, as the triangle's branches
          // need.
          phase[k] += f * partials[k].first / RATE;
          phase[k] -= std::floor(phase[k]);
          double x = phase[k];
          // The triangle starts at 0 and rises, like the sine.
          double w = wave == "sine" ? std::sin(2 * PI * x) : x < 0.25 ? 4 * x : x < 0.75 ? 2 - 4 * x : 4 * x - 4;
          s += w * partials[k].second;
        }
        s /= amplitudeSum;
      }
      mix[i] += s * env * gain;
    }
  }

  const auto fade = static_cast<std::size_t>(FADE_OUT * RATE);
  // Counted back from the end: the last sample is multiplied by 0, and 220 samples are faded in
  // all. A shorter clip is faded over its whole length.
  for (std::size_t i = 0; i < std::min(fade, count); ++i) mix[count - 1 - i] *= static_cast<double>(i) / fade;
  double top = 0;
  for (double s : mix) top = std::max(top, std::abs(s));
  // Also catches a length too short for one sample, and keeps the division below from dividing by
  // zero.
  if (top <= 0) throw SourceError(file, 1, "the recipe is silent");
  // Voice gains therefore count only in relation to each other: doubling them all gives the same
  // clip.
  const double scale = peak / top;

  std::string wav;
  const auto dataBytes = static_cast<std::uint32_t>(count * 2);
  wav += "RIFF";
  // The RIFF size leaves out its own first 8 bytes, so of the 44 header bytes 36 are counted.
  PutLe(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);  // PCM
  PutLe(wav, 1, 2);  // mono
  PutLe(wav, RATE, 4);
  // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
  // 16-bit mono.
  PutLe(wav, RATE * 2, 4);
  PutLe(wav, 2, 2);
  PutLe(wav, 16, 2);
  wav += "data";
  PutLe(wav, dataBytes, 4);
  for (double s : mix) {
    // The clamp catches rounding that lands just past 1, which would otherwise overflow 16 bits.
    auto v = static_cast<std::int16_t>(std::lround(std::clamp(s * scale, -1.0, 1.0) * 32767));
    PutLe(wav, static_cast<std::uint16_t>(v), 2);
  }
  return wav;
}

}  // namespace tessgrid::assetpack
