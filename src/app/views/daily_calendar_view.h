// The daily calendar view (the DAILY button on the title opens it).
#pragma once

#include <functional>

#include "app/views/style.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace app::views {

inline constexpr const char* kDailyEvent = "DAILY";
inline constexpr const char* kDailyViewName = "DailyView";

engine::Node& BuildDailyCalendar(engine::Context& ctx, engine::Node& parent, const Style& style,
                                 std::function<void()> onBack);

}  // namespace app::views
