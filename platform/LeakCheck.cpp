/*
 * Pins the shared libraries that are loaded at the moment of the call, by listing their paths and
 * reopening each one with a flag that forbids unloading. Libraries loaded later are not covered,
 * so call it once they are in.
 */
#include "platform/LeakCheck.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QT_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QT_LEAK_CHECKED 1
#endif

#if defined(QT_LEAK_CHECKED) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace qt::LeakCheck {

void keepLibrariesLoaded() {
#if defined(QT_LEAK_CHECKED) && defined(__linux__)
  std::vector<std::string> loaded;
  // Names are copied first and opened after the walk, so dlopen does not run inside the loader's
  // iteration.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        // The main program reports an empty name; only absolute paths are kept.
        if (info->dlpi_name && info->dlpi_name[0] == '/')
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        // Zero continues the walk.
        return 0;
      },
      &loaded);
  // RTLD_NOLOAD only marks what is already there; the handle is never closed on purpose.
  for (const std::string& name : loaded) (void)dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace qt::LeakCheck
