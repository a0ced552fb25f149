#pragma once
// Shaders by name. A shader is data here: its GLSL ES 3.0 fragment code, how
// it blends, its default render queue and the defaults of its named values.
// Only the GL backend compiles them, so headless runs can use every material.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace qt {

enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode { Off, Back, Front };

namespace renderqueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
// The sky goes after every opaque surface, so the depth test skips the pixels
// the box covers, and before anything blended over it.
inline constexpr int Skybox = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
// Queues above this are sorted far to near and drawn without depth writes.
inline constexpr int FirstTransparent = 2501;
}  // namespace renderqueue

enum class PropertyKind { Float, Vector, VectorArray, Texture };

// Textures the backend provides when a material sets none.
enum class BuiltinTexture { White, Black, SoftDisc };

struct ShaderProperty {
  int id = 0;
  PropertyKind kind = PropertyKind::Float;
  Vector4 value;  // floats in x; colours as r, g, b, a
  BuiltinTexture texture = BuiltinTexture::White;
  int arraySize = 0;  // for VectorArray
};

class Shader {
 public:
  // Nothing (and one warning per name) for an unknown name.
  static const Shader* find(const std::string& name);
  // The magenta shader drawn in place of a missing one.
  static const Shader* error();
  static const std::vector<const Shader*>& all();

  // Named values are interned to small integers.
  static int propertyToID(const std::string& name);
  static const std::string& propertyName(int id);

  const std::string& name() const { return name_; }
  int renderQueue() const { return queue_; }
  BlendMode blend() const { return blend_; }
  bool zWrite() const { return zWrite_; }
  CullMode cull() const { return cull_; }
  const std::string& fragmentSource() const { return fragment_; }
  // GLSL of `vec4 pattern(vec2 p)`, for a surface whose look at p (its main
  // texture's uv, scaled and offset) changes with neither time nor light: the
  // backend draws it once per material into the texture the fragment reads as
  // "_Pattern" at v_uv. Empty for the others.
  const std::string& patternSource() const { return pattern_; }
  // Texels of the pattern's height per pixel of the face's height: below 1
  // for a pattern of smooth noise spread over more than one face.
  float patternDensity() const { return patternDensity_; }
  // Whether the fragment reads its pattern at its own uv. One that reads it
  // elsewhere (the sky by direction, red tiles by world position) has its
  // pattern drawn whole: what a draw's uvs cover says nothing of its reach.
  bool patternAtUv() const { return patternAtUv_; }
  const std::vector<ShaderProperty>& properties() const { return properties_; }
  const ShaderProperty* property(int id) const;
  // Position in the registry; a stable sort key.
  int index() const { return index_; }

  struct Definition {
    std::string name;
    BlendMode blend = BlendMode::Opaque;
    int queue = renderqueue::Geometry;
    bool zWrite = true;
    CullMode cull = CullMode::Off;
    std::string fragment;
    std::vector<std::pair<std::string, ShaderProperty>> properties;
    std::string pattern;
    float patternDensity = 1.0f;
    bool patternAtUv = true;
  };
  explicit Shader(const Definition& d, int index);

 private:
  std::string name_;
  BlendMode blend_;
  int queue_;
  bool zWrite_;
  CullMode cull_;
  std::string fragment_;
  std::string pattern_;
  float patternDensity_;
  bool patternAtUv_;
  std::vector<ShaderProperty> properties_;
  int index_;
};

// The vertex stage every shader shares, and the helpers its fragments may use.
const std::string& shaderVertexSource();
const std::string& shaderFragmentPrelude();

}  // namespace qt
