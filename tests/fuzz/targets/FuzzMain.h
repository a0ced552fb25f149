#pragma once
// Shared set-up of the fuzz targets: quiet logs, services without a window.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Application.h"
#include "platform/Log.h"

namespace qt::fuzz {

inline void quietSetUp() {
  Log::setEchoToStderr(false);
  LaunchOptions options;
  options.headless = true;
  options.saveDir = "/tmp";
  Application::setupForTests(options);
}

inline std::string bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace qt::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qt::fuzz::quietSetUp();
  return 0;
}
