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

// Erasing all progress asks first: the first tap turns the label into the
// question, a second tap within a few seconds erases and says so.
class CreditsButtonReset : public NonLoadingMonoMouseBehaviour {
 public:
  enum class Stage { Idle, Asking, Done };
  static constexpr float kAskSeconds = 4.0f;
  static constexpr float kDoneSeconds = 3.0f;

  std::vector<TextFadeController*> textReloads;
  TextFadeController* label = nullptr;  // the button's own text

  void OnMonoMouseUp() override;
  Stage stage() const { return stage_; }
  static const char* stageName(Stage s);

 protected:
  void onUpdate() override;

 private:
  void show(Stage s, const char* key, float seconds);
  void resetProgress();

  Stage stage_ = Stage::Idle;
  float secondsLeft_ = 0;
};

class CreditsButtonWebsite : public NonLoadingMonoMouseBehaviour {
 public:
  enum class Destination { Website = 0, Twitter = 1, Facebook = 2, ShopApple = 3, ShopGoogle = 4 };
  Destination destination = Destination::Website;
  void OnMonoMouseUp() override;
  static const char* linkOf(Destination d);

 protected:
  void onCreate() override;
};

// The root of the options content: reports what the switches show, and
// offers the tilt switch only where there is a gyroscope to tilt with.
class OptionsContent : public Component {
 public:
  static constexpr float kSoundRowY = 3.4f;
  static constexpr float kSoundRowAloneY = 2.7f;  // the tilt row hidden

  CreditsToggleMusic* sound = nullptr;
  CreditsToggleGyroscope* gyroscope = nullptr;
  LanguageToggle* language = nullptr;  // the language's name: the next one
  LanguageToggle* previousLanguage = nullptr;
  LanguageToggle* nextLanguage = nullptr;
  CreditsButtonReset* reset = nullptr;
  std::vector<CreditsButtonWebsite*> links;
  void writeState(Json& face) const;

 protected:
  void onFirstFrame() override { showTiltWhereItWorks(); }
  void onUpdate() override { showTiltWhereItWorks(); }

 private:
  // A browser learns of its gyroscope only from the first motion it reports.
  void showTiltWhereItWorks();
};

void registerOptionsTemplates();

}  // namespace qt
