#pragma once
// The outbound links of the options face and the rating prompt. They are
// build settings: a build may override them with -DQT_LINK_WEBSITE="..." etc.
// Only web addresses and the stores' own application links are ever opened.

#include "platform/Application.h"

#ifndef QT_LINK_APP_STORE_IOS
#define QT_LINK_APP_STORE_IOS "https://apps.apple.com/app/quarterturn"
#endif
// The game's page as the store application opens it, and the same page on the web.
#ifndef QT_LINK_APP_STORE_ANDROID
#define QT_LINK_APP_STORE_ANDROID "market://details?id=invalid.quarterturn"
#endif
#ifndef QT_LINK_APP_STORE_PAGE
#define QT_LINK_APP_STORE_PAGE "https://play.google.com/store/apps/details?id=invalid.quarterturn"
#endif
// A desktop build sold through a store names its application link here
// (e.g. "appstream://..."); empty: the desktop has none and rates on the web page.
#ifndef QT_LINK_APP_STORE_DESKTOP
#define QT_LINK_APP_STORE_DESKTOP ""
#endif
#ifndef QT_LINK_SOCIAL
#define QT_LINK_SOCIAL "https://social.quarterturn.invalid/"
#endif
#ifndef QT_LINK_WEBSITE
#define QT_LINK_WEBSITE "https://quarterturn.invalid/"
#endif
#ifndef QT_LINK_SOCIAL_2
#define QT_LINK_SOCIAL_2 "https://community.quarterturn.invalid/"
#endif

namespace qt {

struct Links {
  static constexpr const char* APP_STORE_LINK_IOS = QT_LINK_APP_STORE_IOS;
  static constexpr const char* APP_STORE_LINK_ANDROID = QT_LINK_APP_STORE_ANDROID;
  static constexpr const char* APP_STORE_PAGE = QT_LINK_APP_STORE_PAGE;
  static constexpr const char* APP_STORE_LINK_DESKTOP = QT_LINK_APP_STORE_DESKTOP;
  static constexpr const char* TWITTER = QT_LINK_SOCIAL;
  static constexpr const char* WEBSITE = QT_LINK_WEBSITE;
  static constexpr const char* FACEBOOK = QT_LINK_SOCIAL_2;
  // Opens `url` through the platform when it is a web or store link; false otherwise.
  static bool open(const char* url);
  // Where the game is rated on `platform`: the store application's link where
  // the platform has one, else the store's web page.
  static const char* storeLink(PlatformKind platform);
};

}  // namespace qt
