// The start's folder read ahead on a thread of its own: taken only when it is exactly what the
// start would read itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "app/early_listing.h"
#include "fixture.h"

namespace {

// Eight files and two folders in C:\work, plus C:\tmp, give every start in these tests a list
// whose lines, order and infos a stale or differently read listing would show differently.
class EarlyListingTest : public ZuntTest {
 protected:
  EarlyListingTest() {
    for (const char* name : {"b.txt", "A.TXT", "a.txt", "z", "b.c", "a.cpp", "file10", "file9"}) {
      os.AddFile(std::string("C:\\work\\") + name);
    }
    os.AddFolder("C:\\work\\Sub");
    os.AddFolder("C:\\work\\sub2");
    os.AddFolder("C:\\tmp");
    os.drives = 0x1C;  // C:, D:, E:
  }

  // What one start left on screen, plus how many folder searches the start opened itself; a start
  // that took the early read opens none.
  struct Shown {
    std::vector<std::string> lines, infos;
    std::string caption, folderName;
    int searches = 0;
  };

  // A start with what the early read saw (early, copied now) and what the start sees (os).
  Shown StartWith(const platform::FakeSystem* early) {
    std::unique_ptr<zunt::EarlyListing> ahead;
    // With no early system, services.earlyListing stays null and the start reads the folder
    // itself. The copy is taken here, so later changes to os never reach the early read.
    if (early) {
      ahead = std::make_unique<zunt::EarlyListing>(
          [copy = *early] { return std::make_unique<platform::FakeSystem>(copy); });
    }
    services.earlyListing = ahead.get();
    // Reset so the count covers only this start.
    os.searchesOpened = 0;
    Start();
    Shown shown{Lines(), main->LineInfos.ToVector(), main->Caption(), main->FolderName,
                os.searchesOpened};
    // The window and input box go now so that the next StartWith builds fresh ones over the same
    // os.
    main.reset();
    input.reset();
    return shown;
  }

  // The search counts are left out here: callers compare them on their own, since taking the read
  // is exactly what makes them differ.
  void ExpectSame(const Shown& a, const Shown& b) {
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(a.infos, b.infos);
    EXPECT_EQ(a.caption, b.caption);
    EXPECT_EQ(a.folderName, b.folderName);
  }
};

TEST_F(EarlyListingTest, TheStartTakesTheReadWhenNothingDiffers) {
  const struct {
    std::vector<std::string> args;
    const char* settings;  // nullptr: a first run
  } cases[] = {
      {{}, nullptr},
      {{"C:\\tmp"}, nullptr},
      {{}, "Sort=1\r\nMask=*.txt;;*.c*;*.txt\r\n"},
      {{"C:\\work\\"}, "Sort=0\r\nMask=*.*\r\nIsFullpath=1\r\n"},
      {{}, "Mask=\r\n"},
      // By time and by size: a watch on the folder tells that nothing changed in place.
      {{}, "Sort=2\r\n"},
      {{"C:\\work\\"}, "Sort=3\r\nMask=*.txt\r\n"},
  };
  for (const auto& c : cases) {
    os.args = c.args;
    os.files.clear();
    // Only the settings file is put back (none on a first run), so each case starts from its own
    // settings.
    if (c.settings) os.files[kIni] = c.settings;
    // Reset before each start because a start moves os.currentDir to the folder it lists, which
    // for "C:\tmp" would change the second start.
    os.currentDir = "C:\\work";
    const Shown plain = StartWith(nullptr);
    ASSERT_GT(plain.searches, 0);
    os.currentDir = "C:\\work";
    const Shown ahead = StartWith(&os);
    ExpectSame(ahead, plain);
    // No search of its own: the lines came from the read ahead.
    EXPECT_EQ(ahead.searches, 0) << (c.settings ? c.settings : "first run");
  }
}

// The early read is a copy of os before new.txt exists; a later refresh must read the folder again
// and show it.
TEST_F(EarlyListingTest, OnlyTheStartTakesIt) {
  zunt::EarlyListing ahead([copy = os] { return std::make_unique<platform::FakeSystem>(copy); });
  services.earlyListing = &ahead;
  Start();
  os.AddFile("C:\\work\\new.txt");
  main->RefreshList();
  const auto lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "new.txt"), lines.end());
}

TEST_F(EarlyListingTest, ADifferenceLeavesTheStartToReadItself) {
  const struct {
    const char* what;
    std::function<void(platform::FakeSystem& early, platform::FakeSystem& now)> differ;
  } cases[] = {
      {"a file came since", [](auto&, auto& now) { now.AddFile("C:\\work\\new.txt"); }},
      {"a file went since", [](auto&, auto& now) { now.Remove("C:\\work\\z"); }},
      {"another mask", [](auto& early, auto&) { early.files[kIni] = "Mask=*.c\r\n"; }},
      {"another order", [](auto& early, auto&) { early.files[kIni] = "Sort=1\r\n"; }},
      {"another folder", [](auto& early, auto&) { early.args = {"C:\\tmp"}; }},
      {"settings unreadable", [](auto& early, auto&) { early.files[kIni] = "Sort=x\r\n"; }},
      {"by time, a file written while it read",
       [](auto& early, auto& now) {
         // Both sides get the same order, so the only difference is the change the early system
         // saw while it read.
         early.files[kIni] = now.files[kIni] = "Sort=2\r\n";
         early.changeSeen = std::make_shared<bool>(true);
       }},
      {"by size, a file written while it read",
       [](auto& early, auto& now) {
         early.files[kIni] = now.files[kIni] = "Sort=3\r\n";
         early.changeSeen = std::make_shared<bool>(true);
       }},
      {"by time, a folder that cannot be watched",
       [](auto& early, auto& now) {
         early.files[kIni] = now.files[kIni] = "Sort=2\r\n";
         early.watchable = false;
       }},
  };
  for (const auto& c : cases) {
    platform::FakeSystem early = os;
    c.differ(early, os);
    // Both starts see the changed os; the one with the read ahead must end up with the same screen
    // and the same searches as a plain start.
    const Shown ahead = StartWith(&early);
    const Shown plain = StartWith(nullptr);
    ExpectSame(ahead, plain);
    EXPECT_EQ(ahead.searches, plain.searches) << c.what;
    // Puts back what the cases changed in os: the settings written to both sides and the file z
    // that one case removes.
    os.files.clear();
    os.AddFile("C:\\work\\z");
  }
}

}  // namespace
