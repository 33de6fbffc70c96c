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

// The module's one exported function. Its name (ZUNT_MODULE_MAIN, from the build) carries the
// version, so that an entry never runs a module of another version.
#define ZUNT_NAME_TEXT(name) #name
#define ZUNT_NAME_STRING(name) ZUNT_NAME_TEXT(name)
inline constexpr const char* kZuntModuleMain = ZUNT_NAME_STRING(ZUNT_MODULE_MAIN);
using ZuntModuleMainFn = int (*)(int argc, char** argv, ZuntStart& start);
