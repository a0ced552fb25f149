#pragma once
// The outbound links of the options face and the rating prompt. They are
// build settings: a build may override them with -DQT_LINK_WEBSITE="..." etc.
// Only http(s) addresses are ever opened.

#ifndef QT_LINK_APP_STORE_IOS
#define QT_LINK_APP_STORE_IOS "https://apps.apple.com/app/quarterturn"
#endif
#ifndef QT_LINK_APP_STORE_ANDROID
#define QT_LINK_APP_STORE_ANDROID "https://play.google.com/store/apps/details?id=invalid.quarterturn"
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
  static constexpr const char* TWITTER = QT_LINK_SOCIAL;
  static constexpr const char* WEBSITE = QT_LINK_WEBSITE;
  static constexpr const char* FACEBOOK = QT_LINK_SOCIAL_2;
  // Opens `url` through the platform when it is an http(s) address; false otherwise.
  static bool open(const char* url);
};

}  // namespace qt
