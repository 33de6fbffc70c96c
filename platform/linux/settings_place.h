// Where a copy of the program keeps its settings file on this host.
#pragma once

#include <string>
#include <string_view>

namespace platform::host {

struct SettingsPlace {
  std::string file;           // host path
  bool inConfigHome = false;  // its folders may still have to be made
};

// The settings file called name of the program in exeDir: beside the program where exeDir
// takes new files or already holds such a file (a portable copy), else
// configHome/<name without its extension>/name (an installed copy). A copy whose prefix holds
// its menu entry (exeDir/../share/applications/<name without extension>.desktop) is installed
// whatever its folder takes. Without a configHome (no home folder) the file stays beside the
// program.
SettingsPlace ChooseSettingsPlace(const std::string& exeDir, std::string_view name,
                                  const std::string& configHome);

// Makes the folder and the missing ones on its way, each for this user only, as the user's
// configuration folders are. True when the folder exists at the end.
bool MakeFolders(const std::string& dir);

}  // namespace platform::host
