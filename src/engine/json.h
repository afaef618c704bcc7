// JSON text: nlohmann's ordered_json keeps members in the order of the text.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
