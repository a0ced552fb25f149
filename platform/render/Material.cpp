/*
 * Keeps a material's values in a flat list keyed by property id and answers whether two materials
 * match. Value setters go through slot(), which finds or adds the entry, then through changed(),
 * which moves the version and drops the cached hash. Getters use find(); floats, vectors and
 * colours fall back to the shader's default. contentHash() is computed on demand, and
 * sameContent() uses it as a quick rejection before comparing in full.
 */
#include "platform/render/Material.h"

#include <cstring>

namespace qt {

namespace {
const int kColorId = Shader::propertyToID("_Color");
const int kMainTexId = Shader::propertyToID("_MainTex");

// The order of mixing matters, so a vector with two components swapped hashes differently in
// general.
uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
// Takes the float's bit pattern, since converting by value would truncate: 0.25 and 0.75 would
// both become 0.
uint64_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
uint64_t hashVector(uint64_t h, const Vector4& v) {
  return mix(mix(mix(mix(h, bits(v.x)), bits(v.y)), bits(v.z)), bits(v.w));
}
}  // namespace

Material::Material(const std::string& shaderName) : Material(Shader::find(shaderName)) {}

Material::Material(const Shader* shader) : shader_(shader ? shader : Shader::error()) {}

// Values already set stay, as they are kept by property id and not by shader. Null becomes the
// error shader, because the other methods use shader_ without a check.
void Material::setShader(const Shader* shader) {
  shader_ = shader ? shader : Shader::error();
  changed();
}

void Material::setRenderQueue(int queue) {
  queue_ = queue;
  changed();
}

const Material::Value* Material::find(int id) const {
  for (const Value& v : values_)
    if (v.id == id) return &v;
  return nullptr;
}

// Ids stay unique because entries are added here and nowhere else. The returned reference holds
// only until the next entry is added, since values_ may then move. An existing entry takes the new
// kind but keeps its other fields.
Material::Value& Material::slot(int id, PropertyKind kind) {
  for (Value& v : values_)
    if (v.id == id) {
      v.kind = kind;
      return v;
    }
  Value v;
  v.id = id;
  v.kind = kind;
  // A new texture entry starts from the shader's own scale and offset. With a default of (2, 2, 0,
  // 0), setting just the offset to (0.5, 0) gives (2, 2, 0.5, 0), so the scale survives.
  if (kind == PropertyKind::Texture)
    if (const ShaderProperty* p = shader_->property(id)) v.st = p->value;
  values_.push_back(std::move(v));
  return values_.back();
}

void Material::setFloat(int id, float f) {
  slot(id, PropertyKind::Float).value = {f, 0, 0, 0};
  changed();
}
void Material::setColor(int id, const Color& c) {
  slot(id, PropertyKind::Vector).value = {c.r, c.g, c.b, c.a};
  changed();
}
void Material::setVector(int id, const Vector4& v) {
  slot(id, PropertyKind::Vector).value = v;
  changed();
}
void Material::setVectorArray(int id, std::vector<Vector4> values) {
  slot(id, PropertyKind::VectorArray).array = std::move(values);
  changed();
}
void Material::setTexture(int id, TexturePtr texture) {
  slot(id, PropertyKind::Texture).texture = std::move(texture);
  changed();
}
void Material::setTextureOffset(int id, const Vector2& offset) {
  Value& v = slot(id, PropertyKind::Texture);
  v.st.z = offset.x;
  v.st.w = offset.y;
  changed();
}
void Material::setTextureScale(int id, const Vector2& scale) {
  Value& v = slot(id, PropertyKind::Texture);
  v.st.x = scale.x;
  v.st.y = scale.y;
  changed();
}

float Material::getFloat(int id) const {
  // The kind is not checked: reading a vector as a float gives its x.
  if (const Value* v = find(id)) return v->value.x;
  const ShaderProperty* p = shader_->property(id);
  return p ? p->value.x : 0.0f;
}
Vector4 Material::getVector(int id) const {
  if (const Value* v = find(id)) return v->value;
  const ShaderProperty* p = shader_->property(id);
  return p ? p->value : Vector4{};
}
Color Material::getColor(int id) const {
  const Vector4 v = getVector(id);
  return {v.x, v.y, v.z, v.w};
}
std::vector<Vector4> Material::getVectorArray(int id) const {
  const Value* v = find(id);
  return v ? v->array : std::vector<Vector4>{};
}
TexturePtr Material::getTexture(int id) const {
  const Value* v = find(id);
  return v ? v->texture : nullptr;
}
Vector2 Material::getTextureOffset(int id) const {
  if (const Value* v = find(id)) return {v->st.z, v->st.w};
  return {0, 0};
}
Vector2 Material::getTextureScale(int id) const {
  if (const Value* v = find(id)) return {v->st.x, v->st.y};
  return {1, 1};
}
bool Material::hasProperty(const std::string& name) const {
  const int id = Shader::propertyToID(name);
  return find(id) || shader_->property(id);
}

Color Material::color() const { return getColor(kColorId); }
void Material::setColor(const Color& c) { setColor(kColorId, c); }
TexturePtr Material::mainTexture() const { return getTexture(kMainTexId); }
void Material::setMainTexture(TexturePtr texture) { setTexture(kMainTexId, std::move(texture)); }
Vector2 Material::mainTextureOffset() const { return getTextureOffset(kMainTexId); }
void Material::setMainTextureOffset(const Vector2& offset) { setTextureOffset(kMainTexId, offset); }
Vector2 Material::mainTextureScale() const { return getTextureScale(kMainTexId); }
void Material::setMainTextureScale(const Vector2& scale) { setTextureScale(kMainTexId, scale); }

uint64_t Material::contentHash() const {
  if (hashValid_) return hash_;
  // renderQueue() resolves -1, so an explicit queue equal to the shader's hashes like no queue at
  // all.
  uint64_t h = mix(static_cast<uint64_t>(shader_->index()) + 1, static_cast<uint64_t>(renderQueue()));
  // Order-independent over the values, so two materials set in a different
  // order still batch.
  uint64_t sum = 0;
  for (const Value& v : values_) {
    uint64_t e = mix(static_cast<uint64_t>(v.id), static_cast<uint64_t>(v.kind));
    e = hashVector(e, v.value);
    for (const Vector4& a : v.array) e = hashVector(e, a);
    if (v.kind == PropertyKind::Texture) e = hashVector(mix(e, v.texture ? v.texture->id() : 0), v.st);
    sum += e * 0x100000001b3ull;
  }
  hash_ = mix(h, sum);
  hashValid_ = true;
  return hash_;
}

bool Material::sameContent(const Material& other) const {
  if (this == &other) return true;
  // A differing hash settles it, but equal hashes may be a collision, so the values are still
  // compared below.
  if (shader_ != other.shader_ || renderQueue() != other.renderQueue() || values_.size() != other.values_.size() ||
      contentHash() != other.contentHash())
    return false;
  // One direction is enough: both lists have the same length and unique ids, so if each entry here
  // has a partner there, none is left over.
  for (const Value& v : values_) {
    const Value* o = other.find(v.id);
    if (!o || o->kind != v.kind || !(o->value == v.value) || o->texture != v.texture || !(o->st == v.st) ||
        o->array.size() != v.array.size())
      return false;
    for (size_t i = 0; i < v.array.size(); ++i)
      if (!(o->array[i] == v.array[i])) return false;
  }
  return true;
}

}  // namespace qt
