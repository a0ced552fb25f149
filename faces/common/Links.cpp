/*
 * Opens outbound links through the platform and picks the rating link for each kind of platform,
 * falling back to the store's web page.
 */
#include "faces/common/Links.h"

#include "platform/Application.h"

namespace qt {

bool Links::open(const char* url) { return Application::openURL(url); }

const char* Links::storeLink(PlatformKind platform) {
  switch (platform) {
    case PlatformKind::Mobile:
      return APP_STORE_LINK_ANDROID;
    case PlatformKind::Desktop:
      return APP_STORE_LINK_DESKTOP[0] != '\0' ? APP_STORE_LINK_DESKTOP : APP_STORE_PAGE;
    case PlatformKind::Web:
      return APP_STORE_PAGE;
  }
  return APP_STORE_PAGE;
}

}  // namespace qt
