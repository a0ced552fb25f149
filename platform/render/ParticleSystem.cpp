/*
 * Emits particles from a shape, moves them each frame and turns them into camera-facing quads.
 * emit() creates particles through emitOne(), which takes a start point and direction from
 * shapePoint(); simulate() ages, moves and removes them, then emits what is due in the step;
 * meshForView() builds the geometry for one view. Positions are stored in the simulation space:
 * world particles are transformed once at birth, local ones each time they are drawn, so only the
 * latter follow the object.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/MaterialLibrary.h"

namespace qt {

// Equal ends return without drawing a random number, and swapped ends are put in order first.
float MinMax::pick() const { return min == max ? min : Random::range(std::min(min, max), std::max(min, max)); }

namespace {
Vector3 randomDirection() {
  // Uniform on the sphere: z uniform, angle uniform.
  const float z = Random::range(-1.0f, 1.0f);
  const float a = Random::range(0.0f, 2.0f * kPi);
  // The radius of the sphere's slice at height z: z = 0.6 gives 0.8. The max() keeps rounding from
  // putting a negative number under the root.
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}
}  // namespace

ParticleSystem::ParticleSystem() { setSharedMaterial(MaterialLibrary::get("particles")); }

void ParticleSystem::onFirstFrame() {
  // started_ is set by stop() as well as play(), so a system stopped before its first frame is not
  // started here.
  if (playOnAwake && !started_) play();
}

void ParticleSystem::onUpdate() { simulate(Time::deltaTime()); }

void ParticleSystem::play() {
  if (!playing_) {
    time_ = 0;
    emitCarry_ = 0;
  }
  playing_ = true;
  emitting_ = true;
  started_ = true;
  // Bursts at time zero go out at once, as the system starts.
  for (const ParticleBurst& b : bursts)
    if (b.time <= 0) emit(b.count);
}

// Without clearParticles the living particles stay, and simulate() goes on moving them until they
// expire. The next play() begins again at time zero.
void ParticleSystem::stop(bool clearParticles) {
  emitting_ = false;
  playing_ = false;
  started_ = true;
  if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

// Works whether or not the system is playing. Particles beyond maxParticles are dropped, not saved
// for later. The matrix is fetched once, as the whole batch leaves from the same place.
void ParticleSystem::emit(int count) {
  if (count <= 0) return;
  const Matrix4x4 toWorld =
      simulationSpace == SimulationSpace::World ? transform().localToWorldMatrix() : Matrix4x4::identity();
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) emitOne(toWorld);
}

void ParticleSystem::emitOne(const Matrix4x4& toWorld) {
  Vector3 pos, dir;
  shapePoint(pos, dir);
  if (randomizeDirection > 0) dir = Vector3::lerp(dir, randomDirection(), randomizeDirection).normalized();
  Particle p;
  p.position = toWorld.multiplyPoint(pos);
  // The direction is not normalised after the transform, so in world space the object's scale also
  // scales the speed.
  p.velocity = toWorld.multiplyVector(dir) * startSpeed.pick();
  // The floor keeps lifetime above zero, because meshForView() divides age by it.
  p.lifetime = std::max(startLifetime.pick(), 0.001f);
  p.size = startSize.pick();
  p.rotation = startRotation.pick();
  p.spin = angularVelocity.pick();
  p.color = Color::lerp(startColor, startColor2, Random::value());
  p.seed = Random::range(0.0f, 1000.0f);
  particles_.push_back(p);
}

void ParticleSystem::shapePoint(Vector3& position, Vector3& direction) {
  switch (shape) {
    case ParticleShape::Point:
      position = Vector3::zero();
      direction = randomDirection();
      return;
    case ParticleShape::Box:
      position = {Random::range(-0.5f, 0.5f) * boxSize.x, Random::range(-0.5f, 0.5f) * boxSize.y,
                  Random::range(-0.5f, 0.5f) * boxSize.z};
      direction = boxDirection.normalized();
      return;
    case ParticleShape::Circle: {
      const float a = Random::range(0.0f, std::clamp(arc, 0.0f, 360.0f)) * kDeg2Rad;
      // The square root spreads points evenly over the area: a random value of 0.25 gives half the
      // radius, and the inner half-radius disc holds a quarter of the area. Without it they would
      // crowd at the centre.
      const float r = emitFromEdge ? radius : radius * std::sqrt(Random::value());
      direction = {std::cos(a), std::sin(a), 0};
      position = direction * r;
      return;
    }
    case ParticleShape::Sphere:
      direction = randomDirection();
      // The cube root does for volume what the square root does for a disc: 0.125 gives half the
      // radius, within which lies an eighth of the volume.
      position = direction * (emitFromEdge ? radius : radius * std::cbrt(Random::value()));
      return;
    case ParticleShape::Mesh:
      meshPoint(position, direction);
      return;
  }
}

// Picks a triangle with a chance proportional to its area, then an even point on it, and sends the
// particle along the front normal. A missing, empty or zero-area mesh gives the origin facing
// back.
void ParticleSystem::meshPoint(Vector3& position, Vector3& direction) {
  position = Vector3::zero();
  direction = Vector3::back();
  if (!shapeMesh || shapeMesh->triangles().empty()) return;
  const Mesh& m = *shapeMesh;
  // The running area sums are kept until another mesh or a new version appears, so edits to the
  // mesh must raise its version to be noticed here.
  if (areasFor_ != m.id() || areasVersion_ != m.version()) {
    areas_.clear();
    float sum = 0;
    for (size_t t = 0; t + 2 < m.triangles().size(); t += 3) {
      const Vector3 a = m.vertices()[static_cast<size_t>(m.triangles()[t])];
      const Vector3 b = m.vertices()[static_cast<size_t>(m.triangles()[t + 1])];
      const Vector3 c = m.vertices()[static_cast<size_t>(m.triangles()[t + 2])];
      sum += Vector3::cross(b - a, c - a).magnitude() * 0.5f;
      areas_.push_back(sum);
    }
    areasFor_ = m.id();
    areasVersion_ = m.version();
  }
  if (areas_.empty() || areas_.back() <= 0) return;
  const float pick = Random::range(0.0f, areas_.back());
  // Finds the first running sum not below the pick. Triangles of area 1 and 3 give sums 1 and 4; a
  // pick of 2.5 lands on the second, which owns three quarters of the range.
  const size_t tri = std::min<size_t>(
      static_cast<size_t>(std::lower_bound(areas_.begin(), areas_.end(), pick) - areas_.begin()), areas_.size() - 1);
  const Vector3 a = m.vertices()[static_cast<size_t>(m.triangles()[tri * 3])];
  const Vector3 b = m.vertices()[static_cast<size_t>(m.triangles()[tri * 3 + 1])];
  const Vector3 c = m.vertices()[static_cast<size_t>(m.triangles()[tri * 3 + 2])];
  float u = Random::value(), v = Random::value();
  // The two values cover a parallelogram, and pairs summing above 1 lie in its far half. Mirroring
  // them brings them back evenly: 0.8 and 0.7 become 0.2 and 0.3.
  if (u + v > 1) {
    u = 1 - u;
    v = 1 - v;
  }
  position = a + (b - a) * u + (c - a) * v;
  direction = Vector3::cross(b - a, c - a).normalized();
  if (direction.sqrMagnitude() == 0) direction = Vector3::back();
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  // Age and move.
  const Vector3 gravity{0, -9.81f * gravityModifier, 0};
  // Drag 2 with a step of 0.1 keeps 0.8 of the velocity. The clamp at zero stops a long step from
  // reversing the motion.
  const float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  size_t alive = 0;
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + gravity * dt) * keep;
    Vector3 drift;
    if (driftStrength > 0) {
      // The seed shifts the phase, so particles born together do not sway in step. The drift is
      // added to the movement only and never builds up in the stored velocity.
      const float t = (p.age + p.seed) * driftFrequency * 2.0f * kPi;
      drift = Vector3{std::sin(t + p.seed), std::cos(t * 0.83f + p.seed * 1.7f), 0} * driftStrength;
    }
    p.position += (p.velocity + velocityOverLifetime + drift) * dt;
    p.rotation += p.spin * dt;
    // Survivors are packed to the front in the same pass. alive never exceeds the index being
    // read, so no unread particle is overwritten and the order is kept.
    particles_[alive++] = p;
  }
  particles_.resize(alive);

  // Emit for this step.
  if (!emitting_) return;
  const float before = time_;
  time_ += dt;
  for (const ParticleBurst& b : bursts)
    if (b.time > 0 && before < b.time && time_ >= b.time) emit(b.count);
  emitCarry_ += rateOverTime * dt;
  // The fraction is carried over, so low rates still emit: 10 per second at steps of 0.016 adds
  // 0.16 each time, and the seventh step reaches 1.12, emits one and keeps 0.12.
  const int n = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(n);
  emit(n);
  if (time_ >= duration) {
    if (looping) {
      // The overshoot is kept so loops do not drift: 1.03 with duration 1 continues at 0.03.
      // Bursts at or before that moment go out now, because the next step only looks at times
      // after it.
      time_ -= duration;
      for (const ParticleBurst& b : bursts)
        if (b.time <= time_) emit(b.count);
    } else {
      emitting_ = false;
    }
  }
}

// Writes world-space vertices even for local particles, so the caller must not apply the object's
// matrix again. The one mesh is rebuilt on each call, so the returned pointer shows this view only
// until the next call.
const Mesh* ParticleSystem::meshForView(const RenderView& view, const Matrix4x4& localToWorld, bool& worldSpace) {
  worldSpace = true;
  if (particles_.empty()) return nullptr;
  const bool local = simulationSpace == SimulationSpace::Local;
  const Matrix4x4 toWorld = local ? localToWorld : Matrix4x4::identity();
  // Size follows the length of the object's transformed x axis, so the quads stay square even when
  // the other axes are scaled differently.
  const float sizeScale = local ? localToWorld.multiplyVector(Vector3::right()).magnitude() : 1.0f;

  std::vector<Vector3>& v = mesh_.editVertices();
  std::vector<Vector3>& n = mesh_.editNormals();
  std::vector<Vector2>& uv = mesh_.editUV();
  std::vector<Color>& col = mesh_.editColors();
  std::vector<int>& tri = mesh_.editTriangles();
  const size_t count = particles_.size();
  v.resize(count * 4);
  n.assign(count * 4, -view.forward);
  uv.resize(count * 4);
  col.resize(count * 4);
  tri.resize(count * 6);
  for (size_t i = 0; i < count; ++i) {
    const Particle& p = particles_[i];
    const float life = mathf::clamp01(p.age / p.lifetime);
    float alpha = 1.0f;
    // Both fades are fractions of the lifetime: fadeIn 0.2 at life 0.1 gives 0.5, fadeOut 0.25 at
    // life 0.9 gives 0.4. Where they overlap the factors multiply.
    if (fadeIn > 0 && life < fadeIn) alpha *= life / fadeIn;
    if (fadeOut > 0 && life > 1.0f - fadeOut) alpha *= (1.0f - life) / fadeOut;
    Color c = p.color * Color::lerp(colorOverLifetimeStart, colorOverLifetimeEnd, life);
    c.a *= alpha;
    const float size =
        p.size * sizeScale * mathf::lerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, life) * 0.5f;
    const float ang = p.rotation * kDeg2Rad;
    // r and u are half edges in the camera's plane, hence the 0.5 in the size; a positive rotation
    // turns the quad counter-clockwise on screen.
    const Vector3 r = (view.right * std::cos(ang) + view.up * std::sin(ang)) * size;
    const Vector3 u = (view.up * std::cos(ang) - view.right * std::sin(ang)) * size;
    const Vector3 centre = toWorld.multiplyPoint(p.position);
    const size_t b = i * 4;
    v[b] = centre - r - u;
    v[b + 1] = centre - r + u;
    v[b + 2] = centre + r + u;
    v[b + 3] = centre + r - u;
    uv[b] = {0, 0};
    uv[b + 1] = {0, 1};
    uv[b + 2] = {1, 1};
    uv[b + 3] = {1, 0};
    col[b] = col[b + 1] = col[b + 2] = col[b + 3] = c;
    Mesh::writeQuadTriangles(&tri[i * 6], static_cast<int>(b));
  }
  // Recomputes the bounds from the new corners and raises the version, without which the GL side
  // would keep the previous quads.
  mesh_.markChanged();
  return &mesh_;
}

}  // namespace qt
