// A main window that opens and launches: the fake system records each start, a desktop of
// titled windows records each drop, and shortcut files are read through the link service.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fake_windows.h"
#include "platform/lnk/lnk_shell_link.h"
#include "scmake/scmake.h"
#include "tests/app/fixture.h"

class LaunchTest : public ZuntTest {
 protected:
  using Texts = std::vector<std::string>;
  using Starts = std::vector<std::pair<std::string, std::string>>;  // file, parameters
  static constexpr platform::WindowHandle kMain = 5;

  LaunchTest() {
    desktop.main = kMain;
    services.globalMemory = &memory;
    services.windows = &desktop;
    services.shellLinks = &links;
    // The shell finds programs by name and existing files; anything else is not found.
    os.shellResult = [this](std::string_view file) {
      const bool found =
          programs.count(std::string(file)) || os.FileExists(file) || main->IsDirectory(file);
      return platform::ShellResult{found, found ? 0 : 2};
    };
  }
  // The window's link component holds the service: it goes first.
  ~LaunchTest() override {
    input.reset();
    main.reset();
  }

  // Adds these entries to C:\work (a name ending in "\" is a folder).
  void AddEntries(const Texts& entries) {
    for (const std::string& entry : entries) {
      if (!entry.empty() && entry.back() == '\\') {
        os.AddFolder("C:\\work\\" + entry);
      } else {
        AddFileWithBytes("C:\\work\\" + entry, "");
      }
    }
  }

  // A fresh window on C:\work with these settings lines, nothing recorded yet.
  void Restart(const text::StringList& settings = {}) {
    input.reset();
    main.reset();
    os.executed.clear();
    backend.messages.clear();
    backend.posted.clear();
    desktop.posts.clear();
    os.currentDir = "C:\\work";
    StartWithSettings(settings);
  }

  // A file that the listing shows and the link service reads.
  void AddFileWithBytes(const std::string& path, std::string bytes) {
    os.AddFile(path, static_cast<std::int64_t>(bytes.size()));
    os.files[path] = std::move(bytes);
  }

  // A shortcut file written through the link component, listed in its folder.
  void AddLink(const std::string& path, const std::string& target, const std::string& args = {}) {
    zunt::TSCMake maker(links);
    const std::size_t slash = path.rfind('\\');
    maker.SetSCDir(path.substr(0, slash));
    maker.SetSCName(path.substr(slash + 1, path.size() - slash - 5));
    maker.SetLinkPath(target);
    maker.SetArgument(args);
    ASSERT_EQ(maker.MakeLink(), 0) << path;
    os.AddFile(path, static_cast<std::int64_t>(os.files[path].size()));
  }

  // Selects exactly these lines of the list.
  void Select(const Texts& lines) {
    main->ListBox1.ClearSelection();
    for (const std::string& line : lines) {
      const auto& items = main->ListBox1.Items();
      const auto it = std::find(items.begin(), items.end(), line);
      ASSERT_NE(it, items.end()) << line;
      main->ListBox1.SetSelected(static_cast<int>(it - items.begin()), true);
    }
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : backend.messages) texts.push_back(m.text + " [" + m.caption + "]");
    return texts;
  }

  platform::StdGlobalMemory memory;
  FakeWindows desktop{memory};
  platform::LnkShellLinkService links{os};
  std::set<std::string> programs = {"ed.exe", "ed", "mousepad"};
};
