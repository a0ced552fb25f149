// The per-frame cost of the scene: lifecycle dispatch over many live
// components, and singleton access after resolution.
#include <benchmark/benchmark.h>

#include "core/SingletonComponent.h"
#include "platform/Application.h"
#include "platform/Scene.h"

namespace qt {
namespace {

// Times two things on a headless application: stepping a scene whose components each do a tiny
// update, and fetching a singleton that was already looked up once. Each benchmark sets up the
// application, fills its own scene and does one untimed step or lookup, so that first-time work
// stays out of the timed loop.
class Spinner : public Component {
 public:
  float angle = 0;

 protected:
  void onUpdate() override {
    angle += 0.5f;
    if (angle > 360.0f) angle -= 360.0f;
  }
};

class Service : public SingletonComponent<Service> {
 public:
  static constexpr const char* kTypeName = "Bench.Service";
  int calls = 0;
};

void setup() {
  LaunchOptions o;
  o.headless = true;
  Application::setupForTests(o);
}

void BM_FrameWithLiveComponents(benchmark::State& state) {
  setup();
  Scene scene;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    SceneObject* parent = scene.createObject("group");
    scene.createObject("spinner", &parent->transform())->addComponent<Spinner>();
  }
  scene.step(1.0f / 60);
  for (auto _ : state) scene.step(1.0f / 60);
  // An inverted rate over iterations times count gives seconds per component and step: 1000
  // components at 2 ms a frame show as 2 microseconds.
  state.counters["seconds_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithLiveComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_InstanceAfterResolution(benchmark::State& state) {
  setup();
  Scene scene;
  for (int i = 0; i < 1000; ++i) scene.createObject("filler")->addComponent<Spinner>();
  Service::Instance();
  for (auto _ : state) {
    Service& s = Service::Instance();
    // Using the returned reference keeps the compiler from dropping the lookup.
    benchmark::DoNotOptimize(++s.calls);
  }
}
BENCHMARK(BM_InstanceAfterResolution);

}  // namespace
}  // namespace qt
