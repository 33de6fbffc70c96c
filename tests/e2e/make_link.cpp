// Writes a shortcut file for the end-to-end runs through the program's own link component.
// Usage: zunt_e2e_make_link LINK TARGET [ARGUMENTS]
//   LINK is a host path ending in ".lnk"; TARGET is a host path when it begins with "/", else
//   a system path written into the shortcut as it is (such as one of another machine).
#include <cstdio>
#include <string>

#include "platform/codec.h"
#include "platform/linux/linux_system.h"
#include "platform/lnk/lnk_shell_link.h"
#include "scmake/scmake.h"
#include "text/sjis.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s LINK TARGET [ARGUMENTS]\n", argv[0]);
    return 2;
  }
  platform::LinuxSystem system(1, argv, [] { return false; });
  platform::LnkShellLinkService service(system);
  zunt::TSCMake link(service);

  const std::string file = system.SystemPath(argv[1]);
  const std::string name(text::NamePart(file));
  std::string folder(text::FolderPart(file));
  if (folder.size() > 3) folder.pop_back();
  const std::string target = argv[2];
  link.SetSCDir(folder);
  link.SetSCName(name.substr(0, name.size() - 4));
  link.SetLinkPath(target.starts_with('/') ? system.SystemPath(target)
                                           : platform::Utf8ToCp932(target));
  if (argc == 4) link.SetArgument(platform::Utf8ToCp932(argv[3]));
  const std::int32_t result = link.MakeLink();
  if (result != 0) std::fprintf(stderr, "MakeLink failed: %d\n", result);
  return result == 0 ? 0 : 1;
}
