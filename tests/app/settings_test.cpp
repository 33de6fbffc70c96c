/*
 * Checks how the settings file is read when the program starts and written when it closes. Each
 * test seeds the fake file system `os.files` at `kIni`, calls `Start()` to build the windows, and
 * checks `main` and `input`. It then closes the main window, with `Close()` or Ctrl+Q, and checks
 * the text that was saved. The file must be seeded before `Start()`, and the saved text is read
 * only after the close. The cases cover first-run defaults, lines rewritten in place, line
 * endings, byte-exact round trips, partial files, clamping of extreme numbers, and a save that
 * fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/settings_rules.h"
#include "app/texts.h"
#include "fixture.h"
#include "loaded_state.h"

namespace {

// Joins the lines with CR LF through `text::JoinLinesCrLf`, so an expected or seeded file can be
// written as a list of lines.
std::string Crlf(const std::vector<std::string>& lines) { return text::JoinLinesCrLf(lines); }

// With no file, the first close writes 22 lines: the nine entries seeded into `Settings`, then the
// thirteen window, font and view keys. Comparing the whole string fixes both the content and the
// order.
TEST_F(ZuntTest, FirstRunWritesTheNineEntriesThenTheThirteenOfTheWindow) {
  Start();
  // Ctrl+Q closes the main window, and the close is what writes the file.
  Key('Q', ui::kCtrl);
  EXPECT_FALSE(main->Visible());
  const std::string expected = Crlf({
      "Exttxt=" + J("メモ帳|notepad.exe"),
      "Extpsd=Adobe Photoshop",
      J("Popﾒﾓ帳(&N)=N,notepad.exe"),
      "Pop&Pelor=M,Quenda",
      "Pop&Mirel=S,Lanto",
      "Pop&Excel= ,C:\\Program Files\\Microsoft Office\\Office10\\EXCEL.EXE",
      "Msk1=*.*",
      "Msk2=*.jpg;*.gif;*.bmp",
      "Sort=0",
      "Width=137",
      "Height=241",
      "Left=179",
      "Top=104",
      "FCharset=128",
      "FColor=-2147483640",
      "FHeight=-12",
      "FName=" + J("ＭＳ Ｐゴシック"),
      "FSize=9",
      "BGColor=-2147483643",
      "IsFullpath=0",
      "isStayTop=1",
      "Mask=*.*",
  });
  EXPECT_EQ(os.files[kIni], expected);
}

TEST_F(ZuntTest, SavedSettingsComeBackAndAreRewrittenInPlace) {
  // The file starts with a line that has no `=`, spells the key `width` in lower case, and repeats
  // `width=999` at the end. The checks below show that names are matched without regard to case
  // and that the first match wins, since the width becomes 200 and not 999.
  os.files[kIni] =
      Crlf({"junk line", "width=200", "Height=300", "Left=10", "Top=20", "FCharset=1", "FColor=255",
            "FHeight=-16", "FName=Sans", "FSize=14", "BGColor=65280", "IsFullpath=1",
            "isStayTop=true", "Sort=3", "Mask=*.txt", "Go1=C:\\work\\", "width=999"});
  Start();
  EXPECT_EQ(main->Width(), 200);
  EXPECT_EQ(main->Height(), 300);
  EXPECT_EQ(main->Left(), 10);
  EXPECT_EQ(main->Top(), 20);
  const ui::Font& font = main->ListBox1.GetFont();
  EXPECT_EQ(font.charset, 1);
  EXPECT_EQ(font.color, 255);
  EXPECT_EQ(font.name, "Sans");
  EXPECT_EQ(font.Size(), 14);  // the size is applied last and decides the height
  // Size 14 gives a height of -19, not the file's -16, so the height is computed again from the
  // size.
  EXPECT_EQ(font.height, -19);
  EXPECT_EQ(main->ListBox1.GetColor(), 65280);
  EXPECT_TRUE(main->mnViewFullpath->Checked());
  EXPECT_FALSE(main->mnViewStaytop->Checked());  // only "1" is on
  EXPECT_FALSE(main->StayOnTop());
  // Sort kind 3 checks `mnSortSize`, whose tag is 3, and clears the check on `mnSortName`.
  EXPECT_EQ(main->SortKind, 3);
  EXPECT_TRUE(main->mnSortSize->Checked());
  EXPECT_FALSE(main->mnSortName->Checked());
  EXPECT_EQ(main->Mask, "*.txt");
  EXPECT_EQ(input->Edit1.GetFont(), font);  // the input box is made after the settings load

  // After the close, each known key is rewritten at its own index and every other line keeps its
  // place. The junk stays at index 0, the first width line becomes `Width=200`, `Sort` stays at
  // index 13, and the later duplicate is left as it was. The stay-on-top flag is saved as "0"
  // because "true" was read as off.
  main->Close();
  const auto lines = text::SplitLines(os.files[kIni]);
  EXPECT_EQ(lines[0], "junk line");
  EXPECT_EQ(lines[1], "Width=200");  // rewritten in place, spelled as assigned
  EXPECT_EQ(lines[13], "Sort=3");
  EXPECT_EQ(lines.back(), "width=999");
  EXPECT_EQ(text::Lookup(lines, "isStayTop"), "0");
}

TEST_F(ZuntTest, LoneLfCrAndNulAreReadAsTheLineRulesSay) {
  using namespace std::string_literals;
  // The `s` suffix keeps the embedded NUL in the literal. Lines end in lone LF, a lone CR before
  // `Left`, and CR LF, and each kind of ending must still separate the values.
  os.files[kIni] =
      "Width=150\nHeight=222\rLeft=3\r\nTop=4\nFCharset=0\nFColor=0\nFHeight=-12\nFName=x\n"
      "FSize=9\nBGColor=0\nMask=*.c\n\0Junk=1\n"s;
  Start();
  EXPECT_EQ(main->Height(), 222);
  EXPECT_EQ(main->Left(), 3);
  EXPECT_EQ(main->Mask, "*.c");
  EXPECT_EQ(main->SortKind, 0);  // "Sort" missing reads as 0
  // The line that begins with the NUL yields no entry named `Junk`.
  EXPECT_EQ(text::IndexOfName(main->Settings, "Junk"), -1);
  main->Close();
  // The save leaves no empty lines and writes CR LF between the values that were read.
  EXPECT_EQ(os.files[kIni].find("\n\n"), std::string::npos);
  EXPECT_NE(os.files[kIni].find("Height=222\r\nLeft=3\r\n"), std::string::npos);
}

// The file holds lines with no `=`, an empty name, and bytes that are not text, plus 60000 padding
// lines of more than 5 MB. After the close, the file must match the seeded bytes exactly.
TEST_F(ZuntTest, OddLinesAndBytesAndAHugeFileRoundTripUnchanged) {
  text::StringList extra = {"no equals sign", "=starts with equals", "Bad=\x81\xff\x80\xfd"};
  for (int i = 0; i < 60000; ++i) {
    extra.push_back("Pad" + std::to_string(i) + "=" + std::string(80, 'x'));
  }
  const std::string bytes = StartWithSettings(extra);
  ASSERT_GT(bytes.size(), 5'000'000u);
  main->Close();
  // `EXPECT_TRUE` with `==` avoids printing two strings of several megabytes when the check fails.
  EXPECT_TRUE(os.files[kIni] == bytes);
}

// A file written by hand may hold only some keys: what it holds applies, and the first save
// keeps it, so that the next start finds the same.
TEST_F(ZuntTest, FileWithoutWidthAppliesWhatItHolds) {
  os.files[kIni] = "Mask=*.txt\r\nFColor=255\r\n";
  os.AddFile("C:\\work\\a.txt");
  Start();
  EXPECT_EQ(main->Mask, "*.txt");
  EXPECT_EQ(main->ListBox1.GetFont().color, 255);
  EXPECT_EQ(main->Left(), 179);  // the layout's place where the file gives none
  // The list shows the parent line, the file and the drive line, so a partial file still lets the
  // folder load.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"<..>", "a.txt", "<C:>"}));
  EXPECT_EQ(main->Settings.size(), 2u);  // no first-run entries
  main->Close();
  EXPECT_EQ(text::Lookup(text::SplitLines(os.files[kIni]), "Mask"), "*.txt");
}

// Whatever a start accepts, the file saved at close brings the next start to the same state,
// and a file that a start refuses is refused at once, not after zunt has rewritten it.
TEST_F(ZuntTest, WhatIsSavedLoadsBackToTheSameState) {
  // `full` is a complete set of window and font keys, and `with` appends a case's extra lines
  // after it, so only the extras differ from one case to the next.
  const text::StringList full = {"Width=137",    "Height=241",         "Left=179",    "Top=104",
                                 "FCharset=128", "FColor=-2147483640", "FHeight=-12", "FName=x",
                                 "FSize=9",      "BGColor=-2147483643"};
  auto with = [&](text::StringList extra) {
    text::StringList lines = full;
    lines.insert(lines.end(), extra.begin(), extra.end());
    return text::JoinLinesCrLf(lines);
  };
  // When `starts` is false, the start must report exactly one error and leave the file byte for
  // byte as seeded.
  const struct {
    const char* what;
    std::string file;
    bool starts;
  } cases[] = {
      {"a bad Sort without Width", "Sort=\x80\r\n", false},
      {"a lone mask", "Mask=*.txt\r\n", true},
      {"an empty mask before another", with({"Mask=", "Mask=*"}), true},
      {"an empty face name before another", with({"FName=", "FName=Other"}), true},
      {"an empty Width before another", "Width=\r\nWidth=300\r\nMask=*\r\n", true},
      {"a font height that its size does not give", with({"FHeight=-14", "FSize=11"}), true},
      {"a font size that the height does not give", with({"FHeight=-14", "FSize=20"}), true},
      {"a go list with a gap", with({"Go1=C:\\a\\", "Go3=C:\\c\\", "Msk1=*.c"}), true},
  };
  // For each accepted file, the state after the first start must equal the state after the window
  // closes and starts again from what was saved. Loading the saved file therefore reproduces the
  // same state.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    os.files[kIni] = c.file;
    backend.errors.clear();
    // `Start` runs under `ui::Guarded`, and the checks below read what it reported from
    // `backend.errors`, which was cleared before the call.
    ui::Guarded(backend, [&] { Start(); });
    if (!c.starts) {
      EXPECT_EQ(backend.errors.size(), 1u);
      EXPECT_EQ(os.files[kIni], c.file);  // untouched, so the user can mend it
      continue;
    }
    // The message streamed after the assertion is built only when the assertion fails, that is,
    // when `errors` is not empty, so `errors[0]` exists there.
    ASSERT_TRUE(backend.errors.empty()) << backend.errors[0];
    const LoadedState first = StateOf(*main);
    main->Close();
    const std::string saved = os.files[kIni];
    ui::Guarded(backend, [&] { Start(); });
    ASSERT_TRUE(backend.errors.empty()) << backend.errors[0] << "\n" << saved;
    EXPECT_TRUE(StateOf(*main) == first) << saved;
  }
}

// Zeros after the sign are accepted, and "09" reads as decimal 9.
TEST_F(ZuntTest, IntegersMayHaveLeadingZeros) {
  os.files[kIni] = Crlf({"Width=00000000137", "Height=-000241", "Left=0", "Top=4", "FCharset=0",
                         "FColor=0", "FHeight=-12", "FName=x", "FSize=09", "BGColor=0"});
  Start();
  EXPECT_EQ(main->Width(), 137);
  EXPECT_EQ(main->ListBox1.GetFont().Size(), 9);
}

// Every number the strict reading accepts is safe: the window stays on the desktop and the
// font within what the toolkit draws.
TEST_F(ZuntTest, ExtremeNumbersKeepTheWindowOnTheDesktop) {
  // Each row pushes one part of the geometry to an extreme value or far off the desktop, while the
  // font keys stay ordinary.
  const text::StringList cases[] = {
      {"Width=-2147483643", "Height=241", "Left=179", "Top=104"},
      {"Width=137", "Height=-2147483648", "Left=179", "Top=104"},
      {"Width=2147483647", "Height=2147483647", "Left=-2147483648", "Top=2147483647"},
      {"Width=137", "Height=241", "Left=5000", "Top=-5000"},
  };
  for (const auto& geometry : cases) {
    SCOPED_TRACE(geometry[0] + " " + geometry[1] + " " + geometry[2] + " " + geometry[3]);
    text::StringList lines = geometry;
    for (const char* rest :
         {"FCharset=128", "FColor=0", "FHeight=-12", "FName=x", "FSize=9", "BGColor=0"}) {
      lines.push_back(rest);
    }
    os.files[kIni] = Crlf(lines);
    Start();
    // Whatever was read, the window must lie inside `backend.desktop`, must be at least the
    // minimum size, and its client area must be between 0 and the desktop width.
    const ui::Rect desk = backend.desktop;
    EXPECT_GE(main->Left(), desk.left);
    EXPECT_GE(main->Top(), desk.top);
    // Large enough for the menu bar and a few lines.
    EXPECT_GE(main->Width(), zunt::kMinWindowWidth);
    EXPECT_GE(main->Height(), zunt::kMinWindowHeight);
    EXPECT_LE(main->Left() + main->Width(), desk.left + desk.width);
    EXPECT_LE(main->Top() + main->Height(), desk.top + desk.height);
    EXPECT_GE(main->ClientWidth(), 0);
    EXPECT_GE(main->ClientHeight(), 0);
    EXPECT_LE(main->ClientWidth(), desk.width);
  }
}

// The window shown is the one saved: an absurd size read once is not written back.
TEST_F(ZuntTest, AnAbsurdSizeIsSavedAsTheWindowShown) {
  // A negative width and a zero height are read, and the save writes the minimum sizes that were
  // actually shown, not the values from the file.
  os.files[kIni] = Crlf({"Width=-2147483643", "Height=0", "Left=179", "Top=104", "FCharset=128",
                         "FColor=0", "FHeight=-12", "FName=x", "FSize=9", "BGColor=0"});
  Start();
  main->Close();
  const text::StringList saved = text::SplitLines(os.files[kIni]);
  EXPECT_EQ(text::Lookup(saved, "Width"), std::to_string(zunt::kMinWindowWidth));
  EXPECT_EQ(text::Lookup(saved, "Height"), std::to_string(zunt::kMinWindowHeight));
}

// Covers 5 sizes against 3 heights, 15 cases in all. Each must give a font within the drawing
// limits, and that font must come back unchanged after a close and a new start.
TEST_F(ZuntTest, ExtremeFontNumbersStayDrawable) {
  for (const char* size : {"FSize=1610612736", "FSize=-1610612736", "FSize=2147483647",
                           "FSize=-2147483648", "FSize=0"}) {
    for (const char* height : {"FHeight=-2147483648", "FHeight=2147483647", "FHeight=0"}) {
      SCOPED_TRACE(std::string(size) + " " + height);
      os.files[kIni] = Crlf({"Width=137", "Height=241", "Left=1", "Top=1", "FCharset=128",
                             "FColor=0", height, "FName=x", size, "BGColor=0"});
      Start();
      const ui::Font font = main->ListBox1.GetFont();
      EXPECT_LE(std::abs(font.height), ui::kMaxFontHeight);
      EXPECT_LE(std::abs(font.Size()), ui::kMaxFontPoints);
      main->Close();
      Start();
      EXPECT_EQ(main->ListBox1.GetFont(), font);
    }
  }
}

// A 40-byte face name keeps only its first 31 bytes.
TEST_F(ZuntTest, FontNameIsCutTo31Bytes) {
  os.files[kIni] =
      Crlf({"Width=1", "Height=2", "Left=3", "Top=4", "FCharset=0", "FColor=0", "FHeight=-12",
            "FName=" + std::string(40, 'n'), "FSize=9", "BGColor=0", "Sort=0"});
  Start();
  EXPECT_EQ(main->ListBox1.GetFont().name, std::string(31, 'n'));
}

// The save target is marked unwritable. The close then reports one error, the window stays visible
// and no file is created.
TEST_F(ZuntTest, UnwritableFileKeepsTheWindowOpen) {
  os.unwritable.push_back(kIni);
  Start();
  ui::Guarded(backend, [&] { main->Close(); });
  ASSERT_EQ(backend.errors.size(), 1u);
  EXPECT_EQ(backend.errors[0], J("ﾌｧｲﾙ C:\\zunt\\zunt.ini を作成できません."));
  EXPECT_TRUE(main->Visible());
  EXPECT_EQ(os.files.count(kIni), 0u);
}

// When `os.settingsFolder` is set, both the read and the write use the file in that folder, and
// nothing is written at `kIni`.
TEST_F(ZuntTest, SettingsAreReadAndWrittenWhereTheSystemKeepsThem) {
  // An installed copy, whose settings live in the user's configuration folder.
  os.settingsFolder = "C:\\home\\me\\.config\\zunt\\";
  const std::string ini = "C:\\home\\me\\.config\\zunt\\zunt.ini";
  os.files[ini] =
      Crlf({"Width=200", "Height=300", "Left=10", "Top=20", "FCharset=128", "FColor=0",
            "FHeight=-12", "FName=Sans", "FSize=9", "BGColor=0", "Sort=0", "Mask=*.txt"});
  Start();
  EXPECT_EQ(main->Width(), 200);
  EXPECT_EQ(main->Mask, "*.txt");
  main->Mask = "*.md";
  main->Close();
  // The changed mask is saved as its own CR LF line.
  EXPECT_NE(os.files[ini].find("\r\nMask=*.md\r\n"), std::string::npos) << os.files[ini];
  EXPECT_EQ(os.files.count(kIni), 0u);
}

// An empty mask removes the `Mask` line instead of writing `Mask=`.
TEST_F(ZuntTest, EmptyMaskDeletesItsLine) {
  Start();
  main->Mask = "";
  main->Close();
  EXPECT_EQ(text::IndexOfName(text::SplitLines(os.files[kIni]), "Mask"), -1);
}

// The font and colour dialogs return what `backend.fontChoice` and `backend.colorChoice` hold. The
// chosen font must reach both the list and the input field, and the colour must reach the input
// combo box.
TEST_F(ZuntTest, FontAndColourReachTheListAndTheInputBox) {
  Start();
  ui::Font big;
  big.name = "Big";
  big.height = -20;
  backend.fontChoice = big;
  backend.colorChoice = 0x00FF00;
  main->mnSetFont->Click();
  main->mnSetBgcolor->Click();
  EXPECT_EQ(main->ListBox1.GetFont(), big);
  EXPECT_EQ(input->Edit1.GetFont(), big);
  EXPECT_EQ(input->ComboBox1.GetColor(), 0x00FF00);
  // The field's height follows its new font of height -20.
  EXPECT_EQ(input->Edit1.Height(), 28);  // the field follows its font
  // Picking a font or colour leaves stay-on-top on.
  EXPECT_TRUE(main->StayOnTop());
  // Cancelled dialogs change nothing.
  backend.fontChoice.reset();
  main->mnSetFont->Click();
  EXPECT_EQ(main->ListBox1.GetFont(), big);
}

}  // namespace
