// Whether the web view composites its layers on the GPU.
#pragma once

#include <filesystem>
#include <string_view>

namespace fyx::host {

/**
 * True when the machine can render on a GPU: some DRM render node ("renderD*") in `dri_folder`
 * is readable and writable, and Mesa is not told to render in software (`always_software` is the
 * value of LIBGL_ALWAYS_SOFTWARE, empty when unset). Without one (virtual machines, remote and
 * virtual displays) GL runs in software, where accelerated compositing costs the web process more
 * CPU and memory than painting directly.
 */
bool gpu_available(std::string_view always_software, const std::filesystem::path& dri_folder = "/dev/dri");

}  // namespace fyx::host
