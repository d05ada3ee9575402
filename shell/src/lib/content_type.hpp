#pragma once
#include <string_view>

namespace fyx {
// The type recognised from leading bytes, else from the requested path's extension.
std::string_view content_type_for(std::string_view body, std::string_view requested_path);
}  // namespace fyx
