// The list following its folder and the drives: the user's place kept by the entries it names.
#include <gtest/gtest.h>

#include "app/live_rules.h"
#include "fixture.h"
#include "platform/fake_file_operations.h"
#include "platform/fake_folder_watch.h"

namespace zunt {
// gtest finds this through argument-dependent lookup in namespace zunt, and uses it to print a
// ListPlace when a comparison fails.
void PrintTo(const ListPlace& p, std::ostream* os) {
  *os << "selected {";
  for (int i : p.selected) *os << i << ' ';
  *os << "} current " << p.itemIndex << " top " << p.topIndex;
}
}  // namespace zunt

namespace {

using Lines_t = std::vector<std::string>;
using std::chrono::milliseconds;

// One KeepPlace case: lines before and after a change, the place before (selected lines, current
// line, top line), and the place expected after.
struct KeepCase {
  const char* what;
  Lines_t before;
  zunt::ListPlace place;
  Lines_t after;
  zunt::ListPlace kept;
};

TEST(KeepPlaceTest, CurrentSelectedAndTopLinesFollowTheirEntries) {
  const KeepCase cases[] = {
      {"lines added above move every kept line down",
       {"<..>", "a", "b", "c", "d"},
       {
           {2, 4},
           4,
           1,
       },
       {"<..>", "0", "1", "a", "b", "c", "d"},
       {{4, 6}, 6, 4}},
      {"a selected line that went loses its mark; the current one keeps its own",
       {"<..>", "a", "b", "c"},
       {{1, 2}, 2, 0},
       {"<..>", "b", "c"},
       {{1}, 1, 0}},
      {"a current line that went passes to the next one, with the selection",
       {"<..>", "a", "b", "c"},
       {{2}, 2, 0},
       {"<..>", "a", "c"},
       {{2}, 2, 0}},
      {"the last line gone: the one before it",
       {"<..>", "a", "b"},
       {{2}, 2, 0},
       {"<..>", "a"},
       {{1}, 1, 0}},
      {"a renamed current line is gone; others stay selected",
       {"<..>", "a", "b", "c"},
       {{1, 2}, 2, 0},
       {"<..>", "a", "c", "x"},
       {{1}, 2, 0}},
      {"twins keep which one was current",
       {"<..>", "b.txt", "b.txt", "c"},
       {{2}, 2, 0},
       {"<..>", "a", "b.txt", "b.txt", "c"},
       {{3}, 3, 1}},
      {"a line added between the top and the current line pushes the current one down",
       {"a", "b", "c", "d", "e", "f"},
       {{5}, 5, 3},
       {"a", "b", "c", "d", "x", "e", "f"},
       {{6}, 6, 4}},
      {"lines gone above the top: the top line keeps its entry",
       {"a", "b", "c", "d", "e", "f", "g"},
       {{6}, 6, 4},
       {"c", "d", "e", "f", "g"},
       {{4}, 4, 2}},
      {"the current line pulled into view from below the rows",
       {"a", "b", "c"},
       {{2}, 2, 0},
       {"a", "0", "1", "2", "3", "b", "c"},
       {{6}, 6, 4}},
  };
  // Without entry names, each line is matched by its text alone.
  const zunt::EntryLines none;
  for (const KeepCase& c : cases) {
    const text::Lines before(c.before), after(c.after);
    const zunt::ListPlace got = zunt::KeepPlace({before, none}, c.place, {after, none}, /*rows=*/3);
    EXPECT_EQ(got, c.kept) << c.what;
  }
}

TEST(KeepPlaceTest, TaggedLinesAreKeptByTheNameTheyStandFor) {
  // Two names that show alike: the line keeps the one it was listed from.
  const text::Lines before(Lines_t{"<..>", "a?", "a?"}), after(Lines_t{"<..>", "a?", "a?", "z"});
  const zunt::EntryLines beforeNames{{1, "a\x01x"}, {2, "a\x01y"}};
  const zunt::EntryLines afterNames{{1, "a\x01y"}, {2, "a\x01x"}};
  const zunt::ListPlace got =
      zunt::KeepPlace({before, beforeNames}, {{1}, 1, 0}, {after, afterNames}, 10);
  EXPECT_EQ(got, (zunt::ListPlace{{2}, 2, 0}));
}

class LiveListTest : public ZuntTest {
 protected:
  LiveListTest() {
    // Four files, b to e; the window gets the fake watch and file operations, so changes only
    // arrive when a test calls Change and Wake.
    for (const char* name : {"b", "c", "d", "e"}) os.AddFile(std::string("C:\\work\\") + name);
    services.watch = &watch;
    services.fileOps = &fileOps;
  }
  // The window goes before the services it was given.
  ~LiveListTest() override {
    edext.reset();
    list.reset();
    input.reset();
    main.reset();
  }
  // What another program's change brings once the folder has been still.
  void Settle() {
    watch.Change();
    // After a change the window asks to be woken in 40 ms; Wake then runs that update.
    EXPECT_EQ(watch.wake, milliseconds(40));
    watch.Wake();
  }
  void Select(std::initializer_list<int> lines, int current) {
    main->ListBox1.ClearSelection();
    for (int line : lines) main->ListBox1.SetSelected(line, true);
    main->ListBox1.SetItemIndex(current);
  }
  std::vector<int> Selected() const {
    std::vector<int> out;
    for (int i = 0; i < main->ListBox1.Count(); ++i)
      if (main->ListBox1.Selected(i)) out.push_back(i);
    return out;
  }

  platform::FakeFolderWatch watch;
  platform::FakeFileOperations fileOps{os};
};

TEST_F(LiveListTest, AnotherProgramsChangesShowWithThePlaceKept) {
  StartWithSettings();
  EXPECT_EQ(watch.watched, "C:\\work\\");
  Select({2, 4}, 4);  // c and e, e current
  main->SearchPos = 3;
  const std::size_t history = main->History.size();
  os.AddFile("C:\\work\\a");
  os.Remove("C:\\work\\d");
  Settle();
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "a", "b", "c", "e", "<C:>"}));
  EXPECT_EQ(Selected(), (std::vector<int>{3, 4}));
  EXPECT_EQ(main->ListBox1.ItemIndex(), 4);
  // Type-to-find goes on; nothing counts as a visit.
  EXPECT_EQ(main->SearchPos, 3);
  EXPECT_EQ(main->History.size(), history);
  EXPECT_TRUE(backend.messages.empty());
}

TEST_F(LiveListTest, WritesAndTouchesAreWatchedOnlyInOrdersThatShowSizesOrTimes) {
  StartWithSettings();
  EXPECT_FALSE(watch.contents);
  const std::pair<std::int32_t, bool> cases[] = {
      {zunt::kByTime, true}, {zunt::kBySize, true}, {zunt::kByExtension, false}};
  for (const auto& [order, contents] : cases) {
    main->SortKind = order;
    main->RefreshList();
    EXPECT_EQ(watch.contents, contents) << order;
  }
}

TEST_F(LiveListTest, UpdatesComeHalfASecondApartAndABurstSettlesFirst) {
  StartWithSettings();
  os.AddFile("C:\\work\\a");
  Settle();
  ASSERT_EQ(Lines().size(), 7u);
  // After one update the next is not asked for before 500 ms.
  EXPECT_EQ(watch.wake, milliseconds(500));
  os.AddFile("C:\\work\\f");
  watch.Change();
  EXPECT_EQ(Lines().size(), 7u) << "no update before the half second is over";
  watch.Wake();
  EXPECT_EQ(watch.wake, milliseconds(40));
  // Still changing: it waits, though not for ever.
  int wakes = 0;
  for (; wakes < 100 && Lines().size() == 7u; ++wakes) {
    watch.Change();
    watch.Wake();
  }
  EXPECT_EQ(Lines().size(), 8u);
  EXPECT_GT(wakes, 5);
  // Changes keep arriving at each 40 ms wake, so the update waits; 25 wakes are one second, after
  // which it updates anyway.
  EXPECT_LE(wakes, 25);  // a second of settling
  // Once still, nothing more is asked for: an idle window wakes no more.
  watch.Wake();
  // A negative wake means no wake is asked for.
  EXPECT_LT(watch.wake.count(), 0);
}

TEST_F(LiveListTest, NothingMovesUnderADialogAndTheListCatchesUpAfter) {
  StartWithSettings();
  Lines_t during;
  backend.modalScript.push_back([&](ui::Form& form) {
    os.AddFile("C:\\work\\a");
    // This runs inside the Ctrl+O box: the change is seen, but the list keeps its lines until the
    // handler returns.
    Settle();
    during = Lines();
    backend.PressKey(form, ui::vkEscape);
  });
  Key('O', ui::kCtrl);
  ASSERT_EQ(backend.modalCaptions.size(), 1u);
  EXPECT_EQ(during, (Lines_t{"<..>", "b", "c", "d", "e", "<C:>"}));
  // The handler that ran the dialog has returned.
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "a", "b", "c", "d", "e", "<C:>"}));
}

TEST_F(LiveListTest, AFolderMadeHereKeepsItsPlaceUntilAnotherProgramChangesSomething) {
  StartWithSettings();
  Select({3}, 3);  // d
  backend.modalScript.push_back([&](ui::Form& form) {
    static_cast<ui::Edit*>(form.ActiveControl())->SetText("new");
    backend.PressKey(form, ui::vkReturn);
  });
  // Insert asks for a name and puts <new> at the current line, before d, without resorting.
  Key(ui::vkInsert);
  const Lines_t patched = Lines();
  ASSERT_EQ(patched, (Lines_t{"<..>", "b", "c", "<new>", "d", "e", "<C:>"}));
  Settle();  // the folder's own change
  // The watch's report of the folder this window made changes nothing, so <new> stays where it was
  // put.
  EXPECT_EQ(Lines(), patched);
  watch.Wake();
  os.AddFile("C:\\work\\f");
  Settle();
  // Another program's change brings a full reading, and <new> moves to its sorted place among the
  // folders.
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "<new>", "b", "c", "d", "e", "f", "<C:>"}));
}

TEST_F(LiveListTest, AFolderThatWentGivesTheNearestOneAboveQuietly) {
  os.AddFolder("C:\\work\\sub\\deep");
  os.args = {"C:\\work\\sub\\deep"};
  StartWithSettings();
  os.Remove("C:\\work\\sub\\deep");
  os.Remove("C:\\work\\sub");
  Settle();
  // Both the folder and its parent went; the list moves to C:\work\, the nearest folder that
  // remains, with no message, and the watch follows it.
  EXPECT_EQ(main->CurrentDir, "C:\\work\\");
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "b", "c", "d", "e", "<C:>"}));
  EXPECT_TRUE(backend.messages.empty());
  EXPECT_EQ(watch.watched, "C:\\work\\");
}

TEST_F(LiveListTest, DrivesFollowTheMountsAndAVolumeThatWentLeavesItsFolder) {
  os.drives = 0x4 | 0x8;  // C: D:
  os.AddFolder("D:\\photos");
  os.AddFolder("C:\\mnt");
  os.args = {"D:\\photos"};
  StartWithSettings();
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "<C:>", "<D:>"}));
  os.drives = 0x4 | 0x8 | 0x10;  // E: comes
  watch.onDrivesChanged({});
  watch.Wake();
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "<C:>", "<D:>", "<E:>"}));
  os.drives = 0x4 | 0x10;  // D: goes while it is on show
  os.Remove("D:\\photos");
  // The pair gives, for the drive D that went, the folder the list moves to; that is C:\mnt, not
  // the root of another drive.
  watch.onDrivesChanged({{'D', "C:\\mnt"}});
  watch.Wake();
  EXPECT_EQ(main->CurrentDir, "C:\\mnt\\");
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "<C:>", "<E:>"}));
  EXPECT_TRUE(backend.messages.empty());
}

TEST_F(LiveListTest, WatchZeroWatchesNothingAndTheSettingsStayAsTheyWere) {
  const std::string written = StartWithSettings({"Watch=0"});
  EXPECT_EQ(watch.watches, 0);
  EXPECT_FALSE(watch.onFolderChanged);
  main->SaveSettings(true);
  // With Watch=0 nothing is watched, and saving writes the file back byte for byte, keeping the
  // Watch=0 line.
  EXPECT_EQ(os.files[kIni], written);
}

TEST_F(LiveListTest, FirstRunSettingsGainNoWatchLine) {
  Start();
  // With no settings file, watching is on, and saving then adds no Watch line.
  EXPECT_TRUE(main->Watching);
  EXPECT_EQ(watch.watches, 1);
  main->SaveSettings(false);
  EXPECT_EQ(os.files[kIni].find("Watch"), std::string::npos);
}

}  // namespace
