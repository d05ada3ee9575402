#pragma once
// Files in a per-user directory that no other user may read or replace.
#include <filesystem>
#include <span>
#include <string>

namespace fyx::host {

// Creates `dir` owner-only if missing; false (with `reason`) unless it is a directory of this
// user closed to everyone else, where another user could otherwise sit.
bool prepare_private_directory(const std::filesystem::path& dir, std::string& reason);

// Makes `file` (in a private directory) hold exactly `bytes`, readable by this user only. A file
// that already holds them is left alone; otherwise the new one replaces it in one step, so a
// process that loads or maps the old one meanwhile keeps a whole file.
bool install_private_file(const std::filesystem::path& file, std::span<const unsigned char> bytes, std::string& reason);

}  // namespace fyx::host
