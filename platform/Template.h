#pragma once
// A scene-object template: a named recipe that builds an independent copy of an
// object tree each time it is instantiated. Fields set by the recipe are in
// place before any component's onCreate runs, as for authored objects.
#include <functional>
#include <memory>
#include <string>

namespace qt {

class Scene;
class SceneObject;

class Template {
 public:
  using Builder = std::function<SceneObject*(Scene&)>;
  Template(std::string path, Builder builder);

  const std::string& path() const { return path_; }
  // The last component of the path, which instances are named after.
  const std::string& name() const { return name_; }
  SceneObject* build(Scene& scene) const { return builder_ ? builder_(scene) : nullptr; }

 private:
  std::string path_;
  std::string name_;
  Builder builder_;
};

using TemplatePtr = std::shared_ptr<const Template>;

}  // namespace qt
