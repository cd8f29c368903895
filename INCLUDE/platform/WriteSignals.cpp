#include "platform/WriteSignals.h"

#ifndef _WIN32
#include <csignal>
#endif

namespace platform {
namespace {

// Ignores the signals of failed writes; nothing to do on Windows.
void IgnoreWriteSignals() noexcept {
#ifndef _WIN32
  // Neither can fail: both are valid signals that may be ignored.
  (void)std::signal(SIGPIPE, SIG_IGN);
  (void)std::signal(SIGXFSZ, SIG_IGN);
#endif
}

struct AtStartUp {
  AtStartUp() noexcept { IgnoreWriteSignals(); }
} const atStartUp;

}  // namespace
}  // namespace platform
