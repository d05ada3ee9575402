#pragma once
#include <nlohmann/json.hpp>

namespace fyx {
// Objects keep their insertion order, so records reach the page with their keys as written.
using Json = nlohmann::ordered_json;
}  // namespace fyx
