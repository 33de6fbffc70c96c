// Shared pieces of the tests on the real file system.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/codec.h"
#include "platform/linux/linux_system.h"
#include "tests/support/temp_dir.h"

namespace platform {

// Sets an environment variable (nullopt: removes it) for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
    tzset();
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
    tzset();
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A temporary folder and the system over the real mount table; the current folder is put
// back afterwards.
class HostTest : public ::testing::Test {
 protected:
  HostTest() : cwd_(get_current_dir_name()) {}
  ~HostTest() override {
    if (cwd_ && chdir(cwd_) != 0) ADD_FAILURE() << "cannot return to " << cwd_;
    free(cwd_);
  }

  // The system path of a host path.
  std::string Sys(std::string_view hostPath) { return sys.SystemPath(hostPath); }
  // The system path of the temporary folder followed by a system name or pattern.
  std::string SysIn(std::string_view name) { return Sys(tmp.path()) + "\\" + std::string(name); }

  testing_support::TempDir tmp;
  LinuxSystem sys{0, nullptr, {}};

 private:
  char* cwd_;
};

// Collects what went wrong, in a form that also crosses a process boundary.
class Failures {
 public:
  void Expect(bool ok, const char* what) {
    if (!ok) text_ << what << "\n";
  }
  std::string Text() const { return text_.str(); }

 private:
  std::ostringstream text_;
};

// Root may read and write everything, which would hide what these checks are about: as root
// they run in a child process under the unprivileged user "nobody" (65534).
inline void RunUnprivileged(const std::function<std::string()>& check) {
  if (geteuid() != 0) {
    EXPECT_EQ(check(), "");
    return;
  }
  EXPECT_EXIT(
      {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
          std::fputs("cannot become nobody", stderr);
          _exit(2);
        }
        const std::string failures = check();
        std::fputs(failures.c_str(), stderr);
        _exit(failures.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Code page 932 text of a UTF-8 literal.
inline std::string Cp932(std::string_view utf8) { return Utf8ToCp932(utf8); }

}  // namespace platform
