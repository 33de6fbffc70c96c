// The program is two files: this small entry, which starts the first folder's read and the font
// set-up at once, and a module with the toolkit and everything else, loaded while they run.
#pragma once

#include <functional>

namespace zunt {
class EarlyListing;
}

// What the entry has started for the module.
struct ZuntStart {
  zunt::EarlyListing* early = nullptr;
  // Returns once the font configuration is read.
  std::function<void()> awaitFonts;
};

// The module's one exported function, found by this name.
inline constexpr const char* kZuntModuleMain = "ZuntModuleMain";
using ZuntModuleMainFn = int (*)(int argc, char** argv, ZuntStart& start);
