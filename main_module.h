// The program is two files: a small entry, which starts the first folder's read at once, and a
// module with the toolkit and everything else, loaded while the read runs.
#pragma once

namespace zunt {
class EarlyListing;
}

// What the entry has started for the module.
struct ZuntStart {
  zunt::EarlyListing* early = nullptr;
};

// The module's one exported function. Its name (ZUNT_MODULE_MAIN, from the build) carries the
// version, so that an entry never runs a module of another version.
#define ZUNT_NAME_TEXT(name) #name
#define ZUNT_NAME_STRING(name) ZUNT_NAME_TEXT(name)
inline constexpr const char* kZuntModuleMain = ZUNT_NAME_STRING(ZUNT_MODULE_MAIN);
using ZuntModuleMainFn = int (*)(int argc, char** argv, ZuntStart& start);
