#pragma once
// The web toolchain's libc++ only ships the experimental header; everything
// else includes <coroutine> through here.
#if defined(__has_include)
#if __has_include(<coroutine>) && !defined(QT_FORCE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace qt::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace qt::co
#else
#include <experimental/coroutine>
namespace qt::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace qt::co
#endif
#endif
