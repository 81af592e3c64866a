#include "platform/Platform.h"

namespace platform {

Services& Sys() {
  static Services services;
  return services;
}

}  // namespace platform
