/*
 * Checks the localization handler and the label component that uses it inside a scene. The current
 * language is read from the shared SaveData::runtime, so each test sets it before its first
 * lookup. Objects are built through templates, whose builder fills in the component fields before
 * instantiate returns.
 */
#include <gtest/gtest.h>

#include "platform/Template.h"
#include "platform/text/TextMesh.h"
#include "progress/SaveData.h"
#include "tests/support/TestScene.h"
#include "text/LocalizationHandler.h"
#include "text/SimpleLocalization.h"

namespace qt {
namespace {

TEST(LocalizationHandlerTest, ShippedTablesInTheChosenLanguage) {
  test::TestEnvironment env("localization");
  Scene scene;
  SaveData::runtime.settings.language = 15;  // German
  LocalizationHandler& handler = LocalizationHandler::Instance();
  ASSERT_TRUE(handler.canReturnContent("map"));
  const std::string german = handler.returnContent("map");
  // The explicit 10 asks for English whatever language is saved, so a difference shows that the
  // call without a language followed the setting.
  EXPECT_NE(german, handler.returnContent("map", 10));
  EXPECT_EQ(handler.returnContent("no_such_label"), "no_such_label");

  const Template t("Label", [](Scene& s) {
    SceneObject* o = s.createObject("Label");
    o->addComponent<TextMesh>();
    // The key is set inside the builder so that it is there when the component fills the TextMesh
    // beside it.
    o->addComponent<SimpleLocalization>()->key = "map";
    return o;
  });
  SceneObject* label = scene.instantiate(&t);
  EXPECT_EQ(label->getComponent<TextMesh>()->text, german);

  SaveData::runtime.settings.language = 40;
  LocalizationHandler::ToggleLanguage(1);
  EXPECT_EQ(SaveData::runtime.settings.language, 10) << "from Chinese the list wraps to English";
  SaveData::runtime.settings.language = 99;
  EXPECT_EQ(LocalizationHandler::GetLanguage(), 10);
  EXPECT_EQ(SaveData::runtime.settings.language, 10) << "an unsupported language is replaced by English";
}

TEST(LocalizationHandlerTest, ExperimentalEntriesComeAfterTheTables) {
  test::TestEnvironment env("experimental");
  Scene scene;
  SaveData::runtime.settings.language = 10;
  const Template t("Handler", [](Scene& s) {
    SceneObject* o = s.createObject("Handler");
    auto* h = o->addComponent<LocalizationHandler>();
    // "map" clashes with a shipped label and "fresh_key" does not, so one entry tests precedence
    // and the other shows that the experimental list was added.
    h->experimental = {XMLData{"map", 1, {{"English", "overridden"}}}, XMLData{"fresh_key", 2, {{"English", "new"}}}};
    return o;
  });
  scene.instantiate(&t);
  LocalizationHandler& handler = LocalizationHandler::Instance();
  EXPECT_NE(handler.returnContent("map"), "overridden") << "the table's entry wins";
  EXPECT_EQ(handler.returnContent("fresh_key"), "new");
}

}  // namespace
}  // namespace qt
