#pragma once
// The options face: sound and gyroscope switches, the language switch, the
// progress reset and the outbound links.
#include <vector>

#include "input/MonoMouseBehaviour.h"
#include "platform/Json.h"
#include "platform/render/Mesh.h"

namespace qt {

class MeshRenderer;
class TextFadeController;

// A two-state switch showing one option of the save record.
class CreditsToggle : public NonLoadingMonoMouseBehaviour {
 public:
  MeshPtr toggle_off, toggle_on;
  MeshRenderer* mesh = nullptr;
  bool internalUpdating = true;  // follow changes made elsewhere
  bool internalValue = false;    // the value last shown

  void OnMonoMouseUp() override;
  virtual bool& option() const = 0;

 protected:
  void onCreate() override;
  void onUpdate() override;
  virtual void updateMeshAndEffect();
};

class CreditsToggleMusic : public CreditsToggle {
 public:
  bool& option() const override;

 protected:
  void updateMeshAndEffect() override;
};

class CreditsToggleGyroscope : public CreditsToggle {
 public:
  bool& option() const override;
};

class LanguageToggle : public NonLoadingMonoMouseBehaviour {
 public:
  static constexpr float visualizationScale = 0.33f;
  std::vector<TextFadeController*> textReloads;
  int addValue = 1;
  Transform* visualization = nullptr;
  float lerp = 1;
  float lastLerp = 1;

  void OnMonoMouseUp() override;
  void updateScale();

 protected:
  void onFirstFrame() override;
  void onUpdate() override;
};

class CreditsButtonReset : public NonLoadingMonoMouseBehaviour {
 public:
  std::vector<TextFadeController*> textReloads;
  void OnMonoMouseUp() override;
};

class CreditsButtonWebsite : public NonLoadingMonoMouseBehaviour {
 public:
  enum class Destination { Website = 0, Twitter = 1, Facebook = 2, ShopApple = 3, ShopGoogle = 4 };
  // Between the middles of neighbouring links: room for the longest label
  // (Japanese) with a clear gap, three in a row on the narrowest face.
  static constexpr float kSpacing = 2.0f;
  static constexpr float kLabelWidth = 1.9f;
  Destination destination = Destination::Website;
  void OnMonoMouseUp() override;
  static const char* linkOf(Destination d);

 protected:
  void onCreate() override;
};

// The root of the options content: reports what the switches show.
class OptionsContent : public Component {
 public:
  CreditsToggleMusic* sound = nullptr;
  CreditsToggleGyroscope* gyroscope = nullptr;
  LanguageToggle* language = nullptr;
  CreditsButtonReset* reset = nullptr;
  std::vector<CreditsButtonWebsite*> links;
  void writeState(Json& face) const;
};

void registerOptionsTemplates();

}  // namespace qt
