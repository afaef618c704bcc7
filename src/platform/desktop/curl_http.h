// The desktop's HTTP client.
#pragma once

#include <memory>

#include "engine/http.h"

namespace platform_desktop {

// libcurl on a worker thread: HTTPS with certificate checks, bodies over 64 KiB refused.
std::unique_ptr<engine::HttpClient> MakeCurlHttpClient();

}  // namespace platform_desktop
