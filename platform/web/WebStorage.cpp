#ifdef __EMSCRIPTEN__
#include "platform/web/WebStorage.h"

#include <emscripten.h>

namespace qt::web {

// The page's qtPersist coalesces requests: one copy runs at a time and a
// request during a copy starts one more afterwards.
EM_JS(void, qt_request_persist, (), {
  if (Module["qtPersist"]) Module["qtPersist"]();
});

void persistDataFolder() { qt_request_persist(); }

}  // namespace qt::web
#endif
