/*
 * Builds the options face and runs its rows: sound and tilt switches, language, progress reset and
 * outbound links. The switches write straight into the runtime settings, while language and reset
 * change shared state and then reload the labels they were given. buildOptions creates the rows,
 * collects their labels in one list and hands that list to the components that need it. The same
 * objects are read back by writeState, which reports what the face shows.
 */
#include "faces/options/OptionsContent.h"

#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/Prefabs.h"
#include "core/SharedLooks.h"
#include "faces/common/Links.h"
#include "faces/common/MapLooks.h"
#include "input/SwipeController.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "progress/SaveData.h"
#include "progress/SaveModule.h"
#include "text/LocalizationHandler.h"
#include "text/TextFadeController.h"

namespace qt {

namespace {
float smootherStep(float t) {
  t = mathf::clamp01(t);
  return t * t * t * (t * (6 * t - 15) + 10);
}
// World position as [x, y]; an absent component gives an empty array.
Json at(const Component* c) {
  if (!c) return Json::array();
  const Vector3 p = c->transform().position();
  return {p.x, p.y};
}
}  // namespace

// ---- switches

void CreditsToggle::onCreate() {
  internalValue = option();
  updateMeshAndEffect();
}

void CreditsToggle::updateMeshAndEffect() {
  // addToggleRow sets `mesh` only after adding the component, so it may still be null here.
  if (mesh) mesh->mesh = option() ? toggle_on : toggle_off;
}

// option() returns a reference into the settings, so the assignment changes the record itself.
// Matching internalValue at once keeps onUpdate from applying the same change a second time, and
// the click sounds after the new setting is in force.
void CreditsToggle::OnMonoMouseUp() {
  option() = !option();
  internalValue = option();
  updateMeshAndEffect();
  SoundManager::Instance().play("SwitchGoalDisplay");
}

// Catches a setting changed by something other than a click on this switch, by comparing the
// record with the value last applied.
void CreditsToggle::onUpdate() {
  if (internalUpdating && internalValue != option()) {
    updateMeshAndEffect();
    internalValue = option();
  }
}

bool& CreditsToggleMusic::option() const { return SaveData::runtime.settings.soundEnabled; }
bool& CreditsToggleGyroscope::option() const { return SaveData::runtime.settings.gyroscopeEnabled; }

// onCreate calls this too, not just a click, so creating the row already applies the saved sound
// setting and starts or stops the ambience.
void CreditsToggleMusic::updateMeshAndEffect() {
  CreditsToggle::updateMeshAndEffect();
  SoundManager& sound = SoundManager::Instance();
  sound.applySoundEnabled(option());
  if (option())
    sound.ambientPlay("OverviewAmbient");
  else
    sound.ambientStop("OverviewAmbient");
}

// ---- language

void LanguageToggle::onFirstFrame() { updateScale(); }

void LanguageToggle::onUpdate() {
  lerp = mathf::clamp01(lerp + Time::deltaTime());
  // Skips the scale while at rest. This matters because the language name and the Next ring are
  // two toggles driving one visualization: the idle one would otherwise overwrite the other's
  // pulse.
  if (lerp != lastLerp) {
    lastLerp = lerp;
    updateScale();
  }
}

// At lerp 0.5 the ring stands at half of visualizationScale, at 1 at its full size.
void LanguageToggle::updateScale() {
  const float s = visualizationScale * smootherStep(lerp);
  if (visualization) visualization->setLocalScale({s, s, s});
}

// The language changes first, so that the labels and swipe texts reload in the new one. Setting
// lerp back to 0.5 shrinks the ring to half, and onUpdate, adding one per second, grows it back in
// half a second.
void LanguageToggle::OnMonoMouseUp() {
  LocalizationHandler::ToggleLanguage(addValue);
  for (TextFadeController* t : textReloads) t->ReloadWord();
  SwipeController::Instance().updateSwipeTexts(true);
  lerp = 0.5f;
  SoundManager::Instance().play("SwitchGoalDisplay");
}

// ---- reset

const char* CreditsButtonReset::stageName(Stage s) {
  switch (s) {
    case Stage::Idle:
      return "idle";
    case Stage::Asking:
      return "asking";
    case Stage::Done:
      return "done";
  }
  return "idle";
}

void CreditsButtonReset::OnMonoMouseUp() {
  SoundManager::Instance().play("SwitchGoalDisplay");
  // Progress is wiped only by a tap while the question is showing. From Idle, and also from Done,
  // a tap just asks, so a further tap after a reset can't wipe again without a new question.
  if (stage_ != Stage::Asking) {
    show(Stage::Asking, "options_reset_confirm", kAskSeconds);
    return;
  }
  resetProgress();
  show(Stage::Done, "options_reset_done", kDoneSeconds);
}

// One countdown serves both the question and the confirmation: when it runs out, the row falls
// back to Idle and an unanswered question lapses.
void CreditsButtonReset::onUpdate() {
  if (stage_ == Stage::Idle) return;
  secondsLeft_ -= Time::deltaTime();
  if (secondsLeft_ <= 0) show(Stage::Idle, "options_reset", 0);
}

// Stage and time are set even without a label, so the two-step confirmation does not depend on the
// text being there.
void CreditsButtonReset::show(Stage s, const char* key, float seconds) {
  stage_ = s;
  secondsLeft_ = seconds;
  if (!label) return;
  // The question reads as a warning; the answer and the rest in the row's own colour.
  if (s == Stage::Asking)
    label->setColor({0.96f, 0.56f, 0.46f, 0.95f});
  else
    label->resetColor();
  // The key goes in before the reload, which would otherwise bring back the previous text.
  label->keyword = key;
  label->ReloadWord();
}

// The save is replaced before the labels reload, because the language is one of its settings. The
// reset row's own label is in the list as well; the caller then gives it the confirmation text.
void CreditsButtonReset::resetProgress() {
  SaveModule::createEmptySaveFile();
  LocalizationHandler::applyHanStyle();
  for (TextFadeController* t : textReloads) t->ReloadWord();
  BoxController::Instance().addSpecialFace(Prefabs::Instance().specialGameStart, Direction::left);
}

// ---- links

const char* CreditsButtonWebsite::linkOf(Destination d) {
  // Used by both the click and writeState, so the reported address is the one a click tries to
  // open.
  switch (d) {
    case Destination::Website:
      return Links::WEBSITE;
    case Destination::Twitter:
      return Links::TWITTER;
    case Destination::Facebook:
      return Links::FACEBOOK;
    case Destination::ShopApple:
      return Links::APP_STORE_LINK_IOS;
    case Destination::ShopGoogle:
      return Links::APP_STORE_LINK_ANDROID;
  }
  return Links::WEBSITE;
}

// Reads `destination`, which therefore has to be set before this runs.
void CreditsButtonWebsite::onCreate() {
  const bool store = destination == Destination::ShopApple || destination == Destination::ShopGoogle;
  if (!Application::isMobilePlatform()) {
    // Desktop: the three pages in a row, no store.
    if (store) {
      gameObject().setActive(false);
      return;
    }
    // Values 0, 1 and 2 land at -kSpacing, 0 and +kSpacing, so the row relies on the three pages
    // having those numbers in the enum. This replaces the x given by addLink.
    const float x = (static_cast<float>(destination) - 1) * kSpacing;
    transform().setLocalPosition({x, 0, transform().localPosition().z});
    return;
  }
  // The platform does not tell the two stores apart; phones get the Android store page.
  if (destination == Destination::ShopApple) gameObject().setActive(false);
}

void CreditsButtonWebsite::OnMonoMouseUp() { Links::open(linkOf(destination)); }

// ---- rows

void OptionsContent::showTiltWhereItWorks() {
  if (!gyroscope || !sound) return;
  const bool tilt = Input::gyroAvailable();
  // The toggle sits on the knob, and the knob's parent is the row; switching off the row hides the
  // label too.
  SceneObject& tiltRow = gyroscope->transform().parent()->gameObject();
  // Nothing moves unless availability differs from what is shown, so repeated calls are harmless.
  // When the tilt row goes, the sound row moves to kSoundRowAloneY, and it returns to kSoundRowY
  // with the tilt row.
  if (tiltRow.activeSelf() == tilt) return;
  tiltRow.setActive(tilt);
  Transform& soundRow = *sound->transform().parent();
  const Vector3 p = soundRow.localPosition();
  soundRow.setLocalPosition({p.x, tilt ? kSoundRowY : kSoundRowAloneY, p.z});
}

// ---- state

void OptionsContent::writeState(Json& face) const {
  face["kind"] = "options";
  const SaveData& save = SaveData::runtime;
  // Reports the value the switch last took in, and the record only when there is no switch. The
  // tilt entry below does the same.
  face["sound"] = {{"on", sound ? sound->internalValue : save.settings.soundEnabled}, {"position", at(sound)}};
  face["gyroscope"] = {{"on", gyroscope ? gyroscope->internalValue : save.settings.gyroscopeEnabled},
                       {"shown", gyroscope && gyroscope->gameObject().activeInHierarchy()},
                       {"position", at(gyroscope)}};
  face["language"] = {{"name", LocalizationHandler::GetLanguageName(save.settings.language)},
                      {"position", at(language)},
                      {"previous", at(previousLanguage)},
                      {"next", at(nextLanguage)}};
  face["reset"] = {{"position", at(reset)},
                   {"stage", reset ? CreditsButtonReset::stageName(reset->stage()) : "idle"},
                   {"text", reset && reset->label ? reset->label->content() : ""}};
  Json links = Json::array();
  // Links hidden for this platform are left out, so a reader finds only those that can be tapped.
  for (const CreditsButtonWebsite* l : this->links)
    if (l->gameObject().activeInHierarchy())
      links.push_back({{"link", CreditsButtonWebsite::linkOf(l->destination)}, {"position", at(l)}});
  face["links"] = links;
  Json texts = Json::array();
  // The language toggle's reload list holds the labels of the whole face, which makes it the
  // source for the visible texts too.
  if (language)
    for (const TextFadeController* t : language->textReloads)
      if (t->gameObject().activeInHierarchy()) texts.push_back(t->content());
  face["texts"] = texts;
}

// ---- templates

namespace {

const Color kText{0.96f, 0.93f, 0.86f, 0.95f};

// Builds a row with a label and a knob. The knob must stay a direct child of the row, since
// showTiltWhereItWorks reaches the row through the toggle's parent. The mark starts without a mesh
// and gets the large disc or the small dot from the toggle.
template <typename T>
T* addToggleRow(Scene& s, SceneObject* root, const char* name, const char* key, float y,
                std::vector<TextFadeController*>& texts) {
  const MaterialReference& m = SharedLooks::Instance().materialReference;
  SceneObject* row = s.createObject(name, &root->transform());
  row->transform().setLocalPosition({0, y, 0});
  texts.push_back(maplooks::addLabel(s, row, "Label", key, {-0.6f, 0, -0.1f}, 0.34f, kText, 3.6f));
  SceneObject* knob = s.createObject("Switch", &row->transform());
  knob->transform().setLocalPosition({2.0f, 0, 0});
  knob->addComponent<SphereCollider>()->radius = 0.55f;
  maplooks::addShape(s, knob, "Ring", maplooks::polygon(48, 0.34f, 0.28f), m.goldColor, {0, 0, -0.05f});
  MeshRenderer* mark = maplooks::addShape(s, knob, "Mark", nullptr, m.goldColor, {0, 0, -0.06f});
  auto* toggle = knob->addComponent<T>();
  toggle->toggle_on = Mesh::disc(0.2f, 40);
  toggle->toggle_off = maplooks::polygon(48, 0.06f, 0.0f);
  toggle->mesh = mark;
  // The deliberate mismatch makes onUpdate, while internalUpdating is on, apply the setting once
  // `mesh` is in place: with the record on, this holds false and differs.
  toggle->internalValue = !toggle->option();  // the first frame shows the record
  return toggle;
}

CreditsButtonWebsite* addLink(Scene& s, SceneObject* row, CreditsButtonWebsite::Destination d, const char* key, float x,
                              std::vector<TextFadeController*>& texts) {
  SceneObject* o = s.createObject("Link" + std::to_string(static_cast<int>(d)), &row->transform());
  o->transform().setLocalPosition({x, 0, 0});
  auto* col = o->addComponent<BoxCollider>();
  col->size = {CreditsButtonWebsite::kLabelWidth - 0.1f, 0.7f, 0.2f};
  texts.push_back(maplooks::addLabel(s, o, "Label", key, {0, 0, -0.1f}, 0.2f,
                                     SharedLooks::Instance().materialReference.goldColor,
                                     CreditsButtonWebsite::kLabelWidth));
  auto* link = o->addComponent<CreditsButtonWebsite>();
  link->destination = d;
  return link;
}

SceneObject* buildOptions(Scene& s) {
  const MaterialReference& m = SharedLooks::Instance().materialReference;
  SceneObject* root = s.createObject("OptionsPrefab");
  auto* content = root->addComponent<OptionsContent>();
  std::vector<TextFadeController*> texts;
  texts.push_back(maplooks::addLabel(s, root, "Header", "options_header", {0, 5.6f, -0.1f}, 0.5f, m.goldColor, 7.0f));
  content->sound = addToggleRow<CreditsToggleMusic>(s, root, "Sound", "options_sound", 3.4f, texts);
  content->gyroscope = addToggleRow<CreditsToggleGyroscope>(s, root, "Gyroscope", "options_gyroscope", 2.0f, texts);

  SceneObject* lang = s.createObject("Language", &root->transform());
  lang->transform().setLocalPosition({0, 0.4f, 0});
  auto* lcol = lang->addComponent<BoxCollider>();
  lcol->size = {4.4f, 0.9f, 0.2f};
  texts.push_back(maplooks::addLabel(s, lang, "Label", "options_language", {0, 0, -0.1f}, 0.36f, m.goldColor, 4.4f));
  // The name steps on; the rings beside it step back and on, each pulsing when used.
  const auto arrow = [&](const char* name, float x, int step) {
    SceneObject* o = s.createObject(name, &lang->transform());
    o->transform().setLocalPosition({x, 0, 0});
    o->addComponent<SphereCollider>()->radius = 0.5f;
    MeshRenderer* ring =
        maplooks::addShape(s, o, "Visualization", maplooks::polygon(48, 1.0f, 0.8f), m.goldColor, {0, 0, -0.05f});
    // A child of the ring, so it pulses along with it. A three-sided polygon has its first corner
    // at the start angle: 0 degrees points right, 180 left.
    maplooks::addShape(s, &ring->gameObject(), "Arrow", maplooks::polygon(3, 0.42f, 0, step < 0 ? 180.0f : 0.0f),
                       m.goldColor, {step < 0 ? -0.08f : 0.08f, 0, -0.01f});
    auto* toggle = o->addComponent<LanguageToggle>();
    toggle->addValue = step;
    toggle->visualization = &ring->transform();
    return toggle;
  };
  content->previousLanguage = arrow("Previous", -2.4f, -1);
  content->nextLanguage = arrow("Next", 2.4f, 1);
  auto* language = lang->addComponent<LanguageToggle>();
  // The name has no ring of its own; tapping it pulses the Next ring.
  language->visualization = content->nextLanguage->visualization;

  SceneObject* resetRow = s.createObject("Reset", &root->transform());
  resetRow->transform().setLocalPosition({0, -1.3f, 0});
  auto* rcol = resetRow->addComponent<BoxCollider>();
  rcol->size = {4.4f, 0.8f, 0.2f};
  TextFadeController* resetLabel =
      maplooks::addLabel(s, resetRow, "Label", "options_reset", {0, 0, -0.1f}, 0.3f, kText, 4.4f);
  // addLabel gave a box of 4.4 by 0.72 (0.3 * 2.4); this one is twice as high.
  resetLabel->rectSize = {5.4f, 1.44f};  // room for the question on two lines
  texts.push_back(resetLabel);
  auto* reset = resetRow->addComponent<CreditsButtonReset>();
  reset->label = resetLabel;

  SceneObject* links = s.createObject("Links", &root->transform());
  links->transform().setLocalPosition({0, -3.6f, 0});
  using D = CreditsButtonWebsite::Destination;
  constexpr float apart = CreditsButtonWebsite::kSpacing;
  content->links = {addLink(s, links, D::Website, "options_website", -apart, texts),
                    addLink(s, links, D::Twitter, "options_social", 0, texts),
                    addLink(s, links, D::Facebook, "options_social_2", apart, texts)};
  SceneObject* stores = s.createObject("Stores", &root->transform());
  stores->transform().setLocalPosition({0, -4.8f, 0});
  content->links.push_back(addLink(s, stores, D::ShopApple, "options_rate", -0.8f, texts));
  content->links.push_back(addLink(s, stores, D::ShopGoogle, "options_rate", 0.8f, texts));
  // Handed over only now that the last label has been added. A list passed on earlier would lack
  // the later rows, and their labels would keep the old language after a switch or a reset.
  language->textReloads = texts;
  content->previousLanguage->textReloads = texts;
  content->nextLanguage->textReloads = texts;
  reset->textReloads = texts;
  content->language = language;
  content->reset = reset;
  return root;
}

}  // namespace

void registerOptionsTemplates() { Resources::registerTemplate("Text/OptionsPrefab", buildOptions); }

}  // namespace qt
