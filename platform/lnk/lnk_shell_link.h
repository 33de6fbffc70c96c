// The shell link service on this platform: link objects that read and write shortcut files in
// the Windows format through the system's file services.
#pragma once

#include "platform/lnk/link_target.h"
#include "platform/shell_link.h"
#include "platform/system.h"

namespace platform {

class LnkShellLinkService : public ShellLinkService {
 public:
  // Targets of links read are expanded with the given environment variables.
  explicit LnkShellLinkService(System& system, lnk::VariableLookup variables = lnk::HostVariable)
      : system_(system), variables_(std::move(variables)) {}

  void Initialize() override;
  void Uninitialize() override;
  // Fails with CO_E_NOTINITIALIZED while no initialisation is outstanding.
  HResult CreateShellLink(std::unique_ptr<ShellLink>& link) override;

  // What was asked of it, for checking that every user pairs its calls.
  int Initializations() const { return initializations_; }
  int Uninitializations() const { return uninitializations_; }

 private:
  System& system_;
  lnk::VariableLookup variables_;
  int initializations_ = 0;
  int uninitializations_ = 0;
};

}  // namespace platform
