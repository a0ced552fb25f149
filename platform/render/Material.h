#pragma once
// A material: a shader and its named values (colours, floats, vectors, vector
// arrays, textures with offset and scale) and a render queue. Renderers hold
// materials by shared pointer; Renderer::material() makes a renderer its own
// copy on first use, sharedMaterial() keeps sharing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace qt {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
 public:
  // An unknown shader draws magenta (the shader logs once).
  explicit Material(const std::string& shaderName);
  explicit Material(const Shader* shader);
  static MaterialPtr create(const std::string& shaderName) { return std::make_shared<Material>(shaderName); }
  // A copy with its own values, named like the original.
  MaterialPtr clone() const { return std::make_shared<Material>(*this); }

  std::string name;
  // It covers a closed solid, so the back of its triangles is never seen:
  // the GL backend draws none of a pattern for triangles turned away.
  bool backHidden = false;

  const Shader* shader() const { return shader_; }
  void setShader(const Shader* shader);

  // -1: the shader's queue.
  int renderQueue() const { return queue_ >= 0 ? queue_ : shader_->renderQueue(); }
  void setRenderQueue(int queue);
  bool isTransparent() const { return renderQueue() >= renderqueue::FirstTransparent; }

  void setFloat(const std::string& name, float v) { setFloat(Shader::propertyToID(name), v); }
  void setColor(const std::string& name, const Color& c) { setColor(Shader::propertyToID(name), c); }
  void setVector(const std::string& name, const Vector4& v) { setVector(Shader::propertyToID(name), v); }
  void setVectorArray(const std::string& name, std::vector<Vector4> values) {
    setVectorArray(Shader::propertyToID(name), std::move(values));
  }
  void setTexture(const std::string& name, TexturePtr texture) {
    setTexture(Shader::propertyToID(name), std::move(texture));
  }
  void setTextureOffset(const std::string& name, const Vector2& offset) {
    setTextureOffset(Shader::propertyToID(name), offset);
  }
  void setTextureScale(const std::string& name, const Vector2& scale) {
    setTextureScale(Shader::propertyToID(name), scale);
  }

  // Unset values answer the shader's default (zero when it has none).
  float getFloat(const std::string& name) const { return getFloat(Shader::propertyToID(name)); }
  Color getColor(const std::string& name) const { return getColor(Shader::propertyToID(name)); }
  Vector4 getVector(const std::string& name) const { return getVector(Shader::propertyToID(name)); }
  std::vector<Vector4> getVectorArray(const std::string& name) const {
    return getVectorArray(Shader::propertyToID(name));
  }
  TexturePtr getTexture(const std::string& name) const { return getTexture(Shader::propertyToID(name)); }
  Vector2 getTextureOffset(const std::string& name) const { return getTextureOffset(Shader::propertyToID(name)); }
  Vector2 getTextureScale(const std::string& name) const { return getTextureScale(Shader::propertyToID(name)); }
  bool hasProperty(const std::string& name) const;

  void setFloat(int id, float v);
  void setColor(int id, const Color& c);
  void setVector(int id, const Vector4& v);
  void setVectorArray(int id, std::vector<Vector4> values);
  void setTexture(int id, TexturePtr texture);
  void setTextureOffset(int id, const Vector2& offset);
  void setTextureScale(int id, const Vector2& scale);
  float getFloat(int id) const;
  Color getColor(int id) const;
  Vector4 getVector(int id) const;
  std::vector<Vector4> getVectorArray(int id) const;
  TexturePtr getTexture(int id) const;
  Vector2 getTextureOffset(int id) const;
  Vector2 getTextureScale(int id) const;

  // "_Color" and "_MainTex".
  Color color() const;
  void setColor(const Color& c);
  TexturePtr mainTexture() const;
  void setMainTexture(TexturePtr texture);
  Vector2 mainTextureOffset() const;
  void setMainTextureOffset(const Vector2& offset);
  Vector2 mainTextureScale() const;
  void setMainTextureScale(const Vector2& scale);

  struct Value {
    int id = 0;
    PropertyKind kind = PropertyKind::Float;
    Vector4 value;               // float in x, or the vector / colour
    std::vector<Vector4> array;  // VectorArray
    TexturePtr texture;          // Texture
    Vector4 st{1, 1, 0, 0};      // Texture: scale xy, offset zw
  };
  const std::vector<Value>& values() const { return values_; }
  const Value* find(int id) const;

  // Changes with every set; batching compares contents only when it moved.
  uint64_t version() const { return version_; }
  // Hash of shader, queue and values: equal materials batch together.
  uint64_t contentHash() const;
  bool sameContent(const Material& other) const;

 private:
  Value& slot(int id, PropertyKind kind);
  void changed() {
    ++version_;
    hashValid_ = false;
  }

  const Shader* shader_;
  int queue_ = -1;
  std::vector<Value> values_;
  uint64_t version_ = 1;
  mutable uint64_t hash_ = 0;
  mutable bool hashValid_ = false;
};

}  // namespace qt
