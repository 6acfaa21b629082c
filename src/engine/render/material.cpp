/*
 * Maps a shader's property names to places in a fixed array of floats, which the renderer hands to
 * the shader as uniforms. Slot is the one lookup behind the getters, the setters and HasProperty,
 * so a new property needs only a row in the table and a shader that reads it.
 */
#include "engine/render/material.h"

#include <array>

namespace tessgrid::render {

namespace {
// A property fills values[slot] up to values[slot + width - 1], which must stay inside
// EffectParams::SIZE. The colour at slot 0 takes 0 to 3, so _Power starts at 4.
struct Property {
  std::string_view name;
  int slot;
  int width;  // 4 for a colour
};

// Where the flow light's shader reads each property; the renderer's shader uses the same slots.
constexpr std::array<Property, 12> FLOWLIGHT = {{
    {"_FlowlightColor", 0, 4},
    {"_Power", 4, 1},
    {"_MoveSpeed", 5, 1},
    {"_LargeWidth", 6, 1},
    {"_LittleWidth", 7, 1},
    {"_SkewRadio", 8, 1},
    {"_Lengthlitandlar", 9, 1},
    {"_MoveTime", 10, 1},
    {"_WidthRate", 11, 1},
    {"_HeightRate", 12, 1},
    {"_XOffset", 13, 1},
    {"_YOffset", 14, 1},
}};
}  // namespace

std::shared_ptr<Material> Material::Find(std::string_view shaderName) {
  Effect effect;
  if (shaderName == "Custom/UI/Flowlight")
    effect = Effect::Flowlight;
  else if (shaderName == "Custom/UI/Gray")
    effect = Effect::Greyscale;
  else
    return nullptr;
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<Material>(new Material(std::string(shaderName), effect));
}

// Name and width must both match, so SetFloat cannot write into a colour. The grey shader has no
// properties and gets -1 for every name.
int Material::Slot(std::string_view name, int width) const {
  if (_effect != Effect::Flowlight) return -1;
  for (const Property& p : FLOWLIGHT)
    if (p.name == name && p.width == width) return p.slot;
  return -1;
}

bool Material::HasProperty(std::string_view name) const {
  return Slot(name, 1) >= 0 || Slot(name, 4) >= 0;
}

bool Material::SetFloat(std::string_view name, float value) {
  int slot = Slot(name, 1);
  if (slot < 0) return false;
  _params.values[slot] = value;
  return true;
}

bool Material::SetColor(std::string_view name, glm::vec4 rgba) {
  int slot = Slot(name, 4);
  if (slot < 0) return false;
  for (int i = 0; i < 4; ++i) _params.values[slot + i] = rgba[i];
  return true;
}

// An unknown name reads as 0, just like a stored 0; HasProperty tells them apart.
float Material::GetFloat(std::string_view name) const {
  int slot = Slot(name, 1);
  return slot < 0 ? 0.f : _params.values[slot];
}

glm::vec4 Material::GetColor(std::string_view name) const {
  int slot = Slot(name, 4);
  if (slot < 0) return glm::vec4(0);
  return {_params.values[slot], _params.values[slot + 1], _params.values[slot + 2], _params.values[slot + 3]};
}

}  // namespace tessgrid::render
