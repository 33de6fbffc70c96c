/*
 * These tests cover the list the main window builds for its current folder: parent, folder, file
 * and drive lines in that order, masks, the sort orders with their infos and caption, the
 * full-path caption, the history, folders that cannot be opened, a double-byte folder name,
 * IsDirectory, and Shift starting a second instance. ListingTest starts the window in a chosen
 * folder by setting the fake system's current folder before Start. Sort orders are chosen by
 * clicking their menu items, as a user would.
 */
#include <gtest/gtest.h>

#include "app/texts.h"
#include "fixture.h"

namespace {

using Lines_t = std::vector<std::string>;

class ListingTest : public ZuntTest {
 protected:
  void StartIn(const char* folder) {
    os.currentDir = folder;
    Start();
  }
  // A click both re-sorts the list and records the order in the settings as Sort.
  void SortBy(ui::MenuItem* item) { item->Click(); }
};

TEST_F(ListingTest, RootHasNoParentLineAndShowsItsWholePath) {
  os.AddFolder("C:\\sub");
  StartIn("C:\\");
  EXPECT_EQ(Lines(), (Lines_t{"<sub>", "<work>", "<zunt>", "<C:>"}));
  // A root has no parent line, and its name is the whole path.
  EXPECT_EQ(main->FolderName, "C:\\");
  EXPECT_EQ(main->Caption(), "C:\\");
}

TEST_F(ListingTest, EmptyFolderHoldsParentAndDrivesWithTheParentSelected) {
  StartIn("C:\\work");
  // The fixture leaves C:\work empty and the fake has only the C: drive, so two lines remain.
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "<C:>"}));
  EXPECT_EQ(main->ListBox1.ItemIndex(), 0);
  EXPECT_TRUE(main->ListBox1.Selected(0));
}

TEST_F(ListingTest, FoldersFirstThenMaskedFilesEachSortedThenDrives) {
  os.AddFolder("C:\\work\\Beta");
  os.AddFolder("C:\\work\\alpha");
  os.AddFolder("C:\\work\\.hidden", platform::faDirectory | platform::faHidden);
  os.AddFile("C:\\work\\b.txt");
  os.AddFile("C:\\work\\A.doc");
  os.AddFile("C:\\work\\c.jpg");
  os.drives = 0x4 | 0x8;
  StartIn("C:\\work");
  // Hidden folders are listed too. Folders and files are each sorted with letter case ignored:
  // alpha before Beta, A.doc before b.txt.
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "<.hidden>", "<alpha>", "<Beta>", "A.doc", "b.txt", "c.jpg",
                              "<C:>", "<D:>"}));
  // Mask parts are separated by ";", and the empty part between ";;" matches nothing extra.
  main->Mask = "*.txt;;*.doc";
  main->RefreshList();
  EXPECT_EQ(Lines(),
            (Lines_t{"<..>", "<.hidden>", "<alpha>", "<Beta>", "A.doc", "b.txt", "<C:>", "<D:>"}));
  main->Mask = "*.*;*.txt";
  main->RefreshList();
  // Each part lists its own matches, so b.txt, matched by both "*.*" and "*.txt", shows twice.
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "<.hidden>", "<alpha>", "<Beta>", "A.doc", "b.txt", "b.txt",
                              "c.jpg", "<C:>", "<D:>"}));
  main->Mask = "";
  main->RefreshList();
  // An empty mask lists no files; folders and drives stay.
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "<.hidden>", "<alpha>", "<Beta>", "<C:>", "<D:>"}));
}

TEST_F(ListingTest, SortOrdersAndTheirInfos) {
  os.AddFolder("C:\\work\\sub");
  os.AddFile("C:\\work\\z", 300, {2021, 5, 1, 10, 0, 0});
  os.AddFile("C:\\work\\b.c", 5, {2019, 1, 1, 0, 0, 0});
  os.AddFile("C:\\work\\a.cpp", 40, {2200, 1, 1, 0, 0, 0});
  StartIn("C:\\work");
  // By extension: z (none), then c, then cpp.
  SortBy(main->mnSortExt);
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "<sub>", "z", "b.c", "a.cpp", "<C:>"}));
  EXPECT_EQ(text::Lookup(main->Settings, "Sort"), "1");
  EXPECT_EQ(main->Caption(), "work");

  SortBy(main->mnSortSize);
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "<sub>", "b.c", "a.cpp", "z", "<C:>"}));
  // Folder, parent and drive lines show the folder's name; file lines show their sizes 5, 40 and
  // 300.
  EXPECT_EQ(main->LineInfos, (text::Lines{"work", "work", "5", "40", "300", "work"}));
  EXPECT_FALSE(main->mnSortName->Checked());
  EXPECT_TRUE(main->mnSortSize->Checked());

  SortBy(main->mnSortUpdate);
  // By time: 2019, 2021, 2200. LineInfos[4] is a.cpp's time.
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "<sub>", "b.c", "z", "a.cpp", "<C:>"}));
  EXPECT_EQ(main->LineInfos[0], "work");  // the parent shows the folder's name
  EXPECT_EQ(main->LineInfos[4], "2200/01/01 00:00:00");
  EXPECT_EQ(main->Caption(), "work");
  main->ListBox1.SetItemIndex(3);
  main->ListBox1Click();
  EXPECT_EQ(main->Caption(), "2021/05/01 10:00:00");
}

TEST_F(ListingTest, SortValueOutOfRangeListsByName) {
  os.AddFile("C:\\work\\b");
  os.AddFile("C:\\work\\a");
  os.currentDir = "C:\\work";
  StartWithSettings({"Sort=9"});
  // An out-of-range Sort lists by name, and there is still one info for each line.
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "a", "b", "<C:>"}));
  EXPECT_EQ(main->LineInfos.size(), Lines().size());
}

TEST_F(ListingTest, FullPathViewShowsCurrentDir) {
  os.AddFolder("C:\\work\\deep");
  StartIn("C:\\work\\deep");
  // Alt+P toggles between the whole path, with its trailing backslash, and the folder's name.
  Key('P', ui::kAlt);
  EXPECT_EQ(main->Caption(), "C:\\work\\deep\\");
  Key('P', ui::kAlt);
  EXPECT_EQ(main->Caption(), "deep");
}

TEST_F(ListingTest, CaptionFollowsTheCurrentLine) {
  os.AddFile("C:\\work\\a", 7);
  StartIn("C:\\work");
  SortBy(main->mnSortSize);
  // Down from the parent goes to a, whose info under size order is its size, 7.
  Key(ui::vkDown);
  EXPECT_EQ(main->Caption(), "7");
  Key(ui::vkDown);
  EXPECT_EQ(main->Caption(), "work");  // a drive line
}

TEST_F(ListingTest, HistoryGrowsWithEveryRefresh) {
  StartIn("C:\\work");
  main->RefreshList();
  main->CurrentDir = "C:\\zunt";
  main->RefreshList();
  // Refreshing the same folder is counted again. Entries end in a backslash, while os.currentDir
  // is set without one.
  EXPECT_EQ(main->History, (text::StringList{"C:\\work\\", "C:\\work\\", "C:\\zunt\\"}));
  EXPECT_EQ(main->LastGoodDir, "C:\\zunt\\");
  EXPECT_EQ(os.currentDir, "C:\\zunt");
}

TEST_F(ListingTest, AFolderThatCannotBeShownLeavesEverythingAsItWas) {
  os.AddFolder("C:\\locked");
  os.Deny("C:\\locked");
  StartIn("C:\\work");
  const auto before = Lines();
  for (const char* target : {"C:\\gone", "C:\\locked"}) {
    main->CurrentDir = target;
    main->RefreshList();
    // A missing folder and a denied one fail alike: one error message naming the folder with a
    // backslash added, and the folder, lines and history as they were.
    EXPECT_EQ(backend.messages.back().text,
              std::string(target) + "\\" + zunt::msg::kCannotOpenSuffix);
    EXPECT_EQ(backend.messages.back().caption, zunt::msg::kCaptionError);
    EXPECT_EQ(main->CurrentDir, "C:\\work\\");
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(main->History.size(), 1u);
  }
}

TEST_F(ListingTest, AStartFolderThatCannotBeShownKeepsTheLayoutCaption) {
  os.args = {"C:\\gone"};
  StartIn("C:\\work");
  // A start folder that cannot be shown leaves the layout's caption, an empty list, an empty
  // history and CurrentDir unnormalised, without its backslash.
  EXPECT_EQ(main->Caption(), "zunt");
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(main->CurrentDir, "C:\\work");
  EXPECT_TRUE(main->History.empty());
}

TEST_F(ListingTest, TrailByteOfTheLastCharacterIsNoBackslash) {
  // In CP932 the second byte of the last character has the value of a backslash; the path must
  // still gain its own backslash, and FolderName keeps the whole last character.
  const std::string folder = J("C:\\一覧表");
  os.AddFolder(folder);
  os.args = {folder};
  Start();
  EXPECT_EQ(main->CurrentDir, folder + "\\");
  EXPECT_EQ(main->FolderName, J("一覧表"));
}

TEST_F(ListingTest, IsDirectoryOnlyForPlainFolders) {
  os.AddFolder("C:\\work\\plain");
  os.AddFolder("C:\\work\\hid", platform::faDirectory | platform::faHidden);
  os.AddFolder("C:\\work\\sys", platform::faDirectory | platform::faSysFile);
  os.AddFile("C:\\work\\f.txt");
  StartIn("C:\\work");
  // Only a plain folder counts, with or without its trailing backslash; hidden or system folders,
  // files and missing paths do not.
  EXPECT_TRUE(main->IsDirectory("C:\\work\\plain"));
  EXPECT_TRUE(main->IsDirectory("C:\\work\\plain\\"));
  EXPECT_FALSE(main->IsDirectory("C:\\work\\hid"));
  EXPECT_FALSE(main->IsDirectory("C:\\work\\sys"));
  EXPECT_FALSE(main->IsDirectory("C:\\work\\f.txt"));
  EXPECT_FALSE(main->IsDirectory("C:\\work\\missing"));
  // "?" stands for a character the name cannot show, never for another entry.
  EXPECT_FALSE(main->IsDirectory("C:\\work\\pla?n"));
  // Wildcard characters in the path match no entry.
  EXPECT_FALSE(main->IsDirectory("C:\\work\\*"));
}

TEST_F(ListingTest, ShiftStartsASecondInstanceAfterSavingWithoutGeometry) {
  os.AddFolder("C:\\My Dir");
  StartIn("C:\\work");
  // The geometry is changed so that its absence from the saved file shows that it was left out.
  main->SetBounds(1, 2, 300, 400);
  os.shiftDown = true;
  main->CurrentDir = "C:\\My Dir";
  main->RefreshList();
  ASSERT_EQ(os.executed.size(), 1u);
  EXPECT_EQ(os.executed[0].first, os.exePath);
  EXPECT_EQ(os.executed[0].second, "\"C:\\My Dir\\\"");
  EXPECT_EQ(main->CurrentDir, "C:\\work\\");
  EXPECT_EQ(main->History.size(), 1u);
  const auto saved = text::SplitLines(os.files[kIni]);
  EXPECT_EQ(text::IndexOfName(saved, "Width"), -1);
  EXPECT_EQ(text::Lookup(saved, "Mask"), "*.*");
}

TEST_F(ListingTest, SecondInstanceIsNotStartedWhenSettingsCannotBeWritten) {
  StartIn("C:\\work");
  os.unwritable.push_back(kIni);
  os.shiftDown = true;
  main->CurrentDir = "C:\\zunt";
  // Guarded catches the write failure as one reported error; nothing is started, and the folder
  // stays.
  ui::Guarded(backend, [&] { main->RefreshList(); });
  EXPECT_EQ(backend.errors.size(), 1u);
  EXPECT_TRUE(os.executed.empty());
  EXPECT_EQ(main->CurrentDir, "C:\\work\\");
}

TEST_F(ListingTest, ShiftIsIgnoredBeforeTheFirstListing) {
  // Shift held during the start's own listing starts nothing, and the start counts as one visit.
  os.shiftDown = true;
  StartIn("C:\\work");
  EXPECT_TRUE(os.executed.empty());
  EXPECT_EQ(main->History.size(), 1u);
}

}  // namespace
