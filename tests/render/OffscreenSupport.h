#pragma once
// Drawing test scenes with the real GL backend, without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/OffscreenRenderer.h"
#include "tests/support/TestScene.h"

namespace qt::test {

struct Rgb {
  int r, g, b;
};

class OffscreenTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  // One context for the whole program, never torn down: unloading Mesa's
  // driver would turn its own bookkeeping into leak reports under the
  // sanitizers, with no module left to name in a suppression.
  static OffscreenRenderer* renderer() {
    static OffscreenRenderer* r = [] {
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
      return OffscreenRenderer::create(kWidth, kHeight).release();
    }();
    return r;
  }

 protected:
  void SetUp() override {
    ASSERT_NE(renderer(), nullptr) << "no OpenGL ES 3.0 context (Mesa's llvmpipe with SDL_VIDEODRIVER=offscreen)";
    SceneObject* cam = scene.createObject("Camera");
    cam->setTag("MainCamera");
    cam->transform().setLocalPosition({0, 0, -10});
    camera = cam->addComponent<Camera>();
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  }

  MeshRenderer* quad(const Vector3& at, const Vector2& size, const MaterialPtr& material,
                     const std::string& layer = "Default") {
    SceneObject* o = scene.createObject("quad");
    o->setLayer(layer);
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale({size.x, size.y, 1});
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = Mesh::quad();
    r->setSharedMaterial(material);
    return r;
  }
  static MaterialPtr colored(const std::string& shader, const Color& c) {
    auto m = Material::create(shader);
    m->setColor(c);
    return m;
  }

  void draw() { ASSERT_TRUE(renderer()->render(scene, image)); }
  // The pixel where a world point lands.
  Rgb at(const Vector3& world) const {
    const Vector3 s = camera->worldToScreenPoint(world);
    return pixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
  }
  Rgb pixel(int x, int y) const {
    const uint8_t* p = image.at(std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1));
    return {p[0], p[1], p[2]};
  }
  static void expectColor(const Rgb& got, const Rgb& want, const char* where, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
  }

  TestEnvironment env{"offscreen", kWidth, kHeight};
  Scene scene;
  Camera* camera = nullptr;
  Image image;
};

}  // namespace qt::test
