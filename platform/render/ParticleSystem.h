#pragma once
// CPU particles: emitted by rate, by bursts or on demand from a point, box,
// circle, sphere or the surface of a mesh; they move, slow, drift, grow and
// fade over their life and are drawn as camera-facing quads. Advanced in
// onUpdate by the frame clock, drawn with random values from qt::Random.
#include <vector>

#include "platform/render/Renderer.h"

namespace qt {

struct MinMax {
  float min = 0, max = 0;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads like a number
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  float pick() const;
};

enum class ParticleShape { Point, Box, Circle, Sphere, Mesh };
enum class SimulationSpace { Local, World };

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
};

class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees, about the view axis
    float spin = 0;      // degrees per second
    Color color = Color::white();
    float seed = 0;  // drives the drift
  };

  ParticleSystem();

  // Main settings.
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  MinMax startLifetime{5.0f};
  MinMax startSpeed{5.0f};
  MinMax startSize{1.0f};
  MinMax startRotation{0.0f};
  MinMax angularVelocity{0.0f};
  // Each particle's colour is a random blend of the two.
  Color startColor = Color::white();
  Color startColor2 = Color::white();
  float gravityModifier = 0.0f;  // units per second squared, downwards
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;

  // Emission.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;

  // Shape.
  ParticleShape shape = ParticleShape::Point;
  Vector3 boxSize{1, 1, 1};
  float radius = 1.0f;
  float arc = 360.0f;         // degrees of the circle used
  bool emitFromEdge = false;  // circle: on the rim only
  MeshPtr shapeMesh;          // Mesh: triangles of this mesh, in local space
  Vector3 boxDirection{0, 0, -1};
  float randomizeDirection = 0.0f;  // 0 the shape's direction, 1 any direction

  // Over the lifetime.
  float drag = 0.0f;  // fraction of speed lost per second
  Vector3 velocityOverLifetime;
  float driftStrength = 0.0f;  // gentle wander, units per second
  float driftFrequency = 0.5f;
  Color colorOverLifetimeStart = Color::white();
  Color colorOverLifetimeEnd = Color::white();
  float fadeIn = 0.0f;   // fraction of the life spent appearing
  float fadeOut = 0.0f;  // fraction of the life spent fading away
  float sizeOverLifetimeStart = 1.0f;
  float sizeOverLifetimeEnd = 1.0f;

  void play();
  // Stops emitting; with clear the particles vanish too.
  void stop(bool clear = false);
  void clear();
  // Emits now, whether playing or not.
  void emit(int count);
  // Advances by dt seconds (onUpdate calls this with the frame time).
  void simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  const Mesh* meshForView(const RenderView& view, const Matrix4x4& localToWorld, bool& worldSpace) override;

 protected:
  void onFirstFrame() override;
  void onUpdate() override;

 private:
  void emitOne(const Matrix4x4& toWorld);
  void shapePoint(Vector3& position, Vector3& direction);
  void meshPoint(Vector3& position, Vector3& direction);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool started_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
  Mesh mesh_;
  // Cumulative triangle areas of the shape mesh, rebuilt when it changes.
  std::vector<float> areas_;
  uint64_t areasFor_ = 0;
  uint64_t areasVersion_ = 0;
};

}  // namespace qt
