/*
 * Shows the raised save notices one after another, each for a fixed time. done_ is the index of
 * the notice on screen or, when none is, of the next one to show. onUpdate either counts down the
 * current notice or takes the next, which relies on the raised list keeping its order and growing
 * at its end.
 */
#include "app/SaveNoticeView.h"

#include <algorithm>

#include "box/BoxController.h"
#include "box/FaceSelector.h"
#include "core/FaceSize.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/text/TextMesh.h"
#include "text/Localization.h"
#include "text/TextFadeController.h"

namespace qt {

namespace {
constexpr Color kCream{0.95f, 0.91f, 0.82f, 0.95f};
constexpr Color kInk{0.22f, 0.17f, 0.12f, 0.95f};
// Below the top arrow and a puzzle's score row, above where boards begin.
constexpr float kHeight = 5.0f;

// Paper takes ink; lacquer and the night sky take cream.
bool onPaper() { return BoxController::Instance().newFaceType() == FaceSelector::FaceType::Narrative; }
}  // namespace

std::string SaveNoticeView::textOf(const SaveNoticeEntry& entry) {
  return SaveNotice::fill(Localization::returnContent(entry.key), entry);
}

Json SaveNoticeView::state() const {
  const auto& raised = SaveNotice::raised();
  if (raised.empty()) return nullptr;
  const SaveNoticeEntry& latest = raised.back();
  // With three notices raised, the latest is on screen only while done_ is 2; while an earlier one
  // shows, this says false.
  return {{"key", latest.key}, {"text", textOf(latest)}, {"onScreen", showing_ && done_ == raised.size() - 1}};
}

void SaveNoticeView::onUpdate() {
  if (showing_) {
    // Set again at each update, because the box can turn to or from a paper face while the notice
    // is up.
    if (text) text->setColor(onPaper() ? kInk : kCream);
    secondsLeft_ -= Time::deltaTime();
    if (secondsLeft_ <= 0) hide();
    return;
  }
  const auto& raised = SaveNotice::raised();
  if (done_ < raised.size()) show(raised[done_]);
}

void SaveNoticeView::show(const SaveNoticeEntry& entry) {
  showing_ = true;
  secondsLeft_ = kSecondsShown;
  // The countdown has already started, so the queue moves on even without a text to show.
  if (!text) return;
  const FaceSize& size = FaceSize::Instance();
  const float shown = std::min(size.boxWidth(), size.displayWidth());
  text->setColor(onPaper() ? kInk : kCream);
  text->rectSize = {std::max(3.0f, shown - 1.2f), 2.0f};
  text->offset = Vector3(0, kHeight, -size.boxWidth() / 2 - 0.12f);
  text->setupManually(textOf(entry), {.customPosition = true, .fadeIn = true, .fadeInWait = true, .startDelay = 0.4f});
  text->labelKey = entry.key;
}

void SaveNoticeView::hide() {
  showing_ = false;
  // Counted here and not in show, so that done_ keeps naming the notice while it is on screen.
  ++done_;
  if (text) text->setupManually({}, {.fadeIn = false});
}

void addSaveNoticeView(Scene& s, Transform& parent) {
  SceneObject* notice = s.createObject("SaveNotice", &parent);
  auto* mesh = notice->addComponent<TextMesh>();
  mesh->alignment = TextAlignment::Center;
  mesh->wordWrapping = true;
  auto* text = notice->addComponent<TextFadeController>();
  text->autoWidthToBoxSize = false;
  text->fontSize = 0.3f;
  notice->addComponent<SaveNoticeView>()->text = Ref<TextFadeController>(text);
}

}  // namespace qt
