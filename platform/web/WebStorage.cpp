#ifdef __EMSCRIPTEN__
#include "platform/web/WebStorage.h"

#include <emscripten.h>

namespace qt::web {

// The page's qtPersist writes the quick copy and coalesces the lasting ones:
// one runs at a time and a request during a copy starts one more afterwards.
EM_JS(void, qt_request_persist, (), {
  if (Module["qtPersist"]) Module["qtPersist"]();
});

// The page settles the storage before the game starts.
EM_JS(void, qt_storage_problem, (char* out, int size), {
  var s = Module["qtStorage"];
  stringToUTF8(s && !s.kept ? String(s.problem || "unknown") : "", out, size);
});

void persistDataFolder() { qt_request_persist(); }

std::string storageProblem() {
  char problem[64] = {};
  qt_storage_problem(problem, sizeof problem);
  return problem;
}

}  // namespace qt::web
#endif
