#pragma once

namespace fyx {
// Runs the desktop shell until it exits; never returns normally.
[[noreturn]] void run_shell(int argc, char** argv);
}  // namespace fyx
