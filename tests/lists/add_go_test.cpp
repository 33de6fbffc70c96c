// Adding the folder on show to the go list (Ctrl+D).
#include <gtest/gtest.h>

#include "app/texts.h"
#include "tests/app/fixture.h"

namespace {

using AddGoTest = ZuntTest;

// The first question is answered Cancel, so nothing is written. With no answer queued, the second
// question goes through, and Go3 is taken because it is the first free number: Go4 beyond the gap
// is not moved. The new menu item gets Ctrl plus its digit, and its tag is its number.
TEST_F(AddGoTest, AsksThenWritesTheFirstFreeNumber) {
  StartWithSettings({"Go1=C:\\a\\", "Go2=C:\\b\\", "Go4=C:\\d\\"});
  backend.messageAnswers = {ui::mrCancel};
  Key('D', ui::kCtrl);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, std::string("C:\\work\\") + zunt::msg::kAddGoQuestion);
  EXPECT_EQ(backend.messages[0].caption, zunt::msg::kCaptionConfirm);
  EXPECT_EQ(backend.messages[0].flags, ui::mbOkCancel);
  EXPECT_EQ(text::Lookup(main->Settings, "Go3"), "");
  Key('D', ui::kCtrl);
  EXPECT_EQ(text::Lookup(main->Settings, "Go3"), "C:\\work\\");
  ASSERT_EQ(main->mnGo->Count(), 4);
  EXPECT_EQ(main->mnGo->Item(3).Caption(), "C:\\&work\\");
  EXPECT_EQ(main->mnGo->Item(3).GetShortCut(), ui::scCtrl | '3');
  EXPECT_EQ(main->mnGo->Item(3).Tag(), 3);
}

// Go1 differs only in case and Go2 carries a marker, so neither counts as equal; Go3 is equal and
// stops the search before the free Go4, with no further message. Go5 lies past the gap and is
// never reached.
TEST_F(AddGoTest, AnEqualEntryBeforeTheGapStopsSilently) {
  StartWithSettings({"Go1=C:\\WORK\\", "Go2=C:\\work\\(&W)", "Go3=C:\\work\\", "Go5=C:\\work\\"});
  Key('D', ui::kCtrl);
  EXPECT_EQ(backend.messages.size(), 1u);  // the question only
  EXPECT_EQ(text::Lookup(main->Settings, "Go4"), "");
  EXPECT_EQ(main->mnGo->Count(), 4);
  // A differently spelt or marked entry is another entry.
  main->Settings.erase(main->Settings.begin() + text::IndexOfName(main->Settings, "Go3"));
  // With Go3 removed, the gap comes first and the folder is written there, so Go1 and Go2 were not
  // taken as duplicates.
  Key('D', ui::kCtrl);
  EXPECT_EQ(text::Lookup(main->Settings, "Go3"), "C:\\work\\");
}

TEST_F(AddGoTest, TheTenthFolderHasNoShortcutAndTheFileIsWrittenAtClose) {
  text::StringList go;
  for (int n = 1; n <= 9; ++n)
    go.push_back("Go" + std::to_string(n) + "=C:\\d" + std::to_string(n) + "\\");
  const std::string before = StartWithSettings(go);
  Key('D', ui::kCtrl);
  // Only numbers 1 to 9 get a Ctrl shortcut, so Go10 has none.
  EXPECT_EQ(main->mnGo->Item(10).GetShortCut(), 0);
  // Adding changes only the settings in memory; the file on disk keeps its old bytes until the
  // window closes.
  EXPECT_EQ(os.files[kIni], before);
  main->Close();
  EXPECT_NE(os.files[kIni].find("Go10=C:\\work\\\r\n"), std::string::npos);
}

}  // namespace
