// Materials made at run time from a shader the renderer knows by name, with named colour and
// number properties. Each shader lays its properties out in the values its effect reads.
//
//   auto m = render::Material::Find("Custom/UI/Flowlight");
//   m->SetFloat("_MoveTime", 0.4f);
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/render/draw_list.h"

namespace tessgrid::render {

class Material {
 public:
  // A fresh material of a known shader ("Custom/UI/Flowlight", "Custom/UI/Gray"); null for any
  // other name.
  static std::shared_ptr<Material> Find(std::string_view shaderName);

  const std::string& ShaderName() const { return _shader; }
  Effect GetEffect() const { return _effect; }
  // False, and nothing written, for a name the shader does not have.
  bool HasProperty(std::string_view name) const;
  bool SetFloat(std::string_view name, float value);
  bool SetColor(std::string_view name, glm::vec4 rgba);
  float GetFloat(std::string_view name) const;
  glm::vec4 GetColor(std::string_view name) const;
  const EffectParams& Params() const { return _params; }

 private:
  Material(std::string shader, Effect effect) : _shader(std::move(shader)), _effect(effect) {}
  int Slot(std::string_view name, int width) const;

  std::string _shader;
  Effect _effect;
  EffectParams _params;
};

}  // namespace tessgrid::render
