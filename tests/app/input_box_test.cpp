/*
 * These tests cover the box that ShowInputBox opens over the main window: its place and width,
 * which of its two fields shows, how Enter, Escape and the close box end it, the go folders in its
 * combo, Alt+D, and the folder and mask commands built on it. Each test queues a script on
 * backend.modalScript; the script runs inside the box's modal loop and must end it with a key or
 * Close. What the box left behind is checked once ShowInputBox, or the key that opened it,
 * returns.
 */
#include <gtest/gtest.h>

#include "app/texts.h"
#include "fixture.h"

namespace {

TEST_F(ZuntTest, InputBoxLiesOverTheLowerHalfOneFieldHigh) {
  Start();
  int clientHeight = 0;
  backend.modalScript.push_back([&](ui::Form& form) {
    // A first run's window is at left 179, top 104, height 241, so the box's top is 104 + 120 =
    // 224, the middle of the window.
    EXPECT_EQ(form.Left(), 179);
    EXPECT_EQ(form.Top(), 104 + 241 / 2);
    // Wider than the list, for its caption to be read whole.
    const int width = backend.CaptionWidth(zunt::msg::kFolderInput);
    ASSERT_GT(width, main->ClientWidth());
    EXPECT_EQ(form.ClientWidth(), width);
    EXPECT_EQ(input->Edit1.Width(), width);
    EXPECT_TRUE(input->Edit1.Visible());
    EXPECT_FALSE(input->ComboBox1.Visible());
    EXPECT_EQ(input->Edit1.Text(), "C:\\work\\");
    // 8 is the length of "C:\work\": the whole given text is selected, so typing replaces it.
    EXPECT_EQ(input->Edit1.SelLength(), 8);
    EXPECT_EQ(form.ActiveControl(), &input->Edit1);
    clientHeight = form.ClientHeight();
    backend.PressKey(form, ui::vkEscape);
  });
  EXPECT_EQ(main->ShowInputBox(zunt::msg::kFolderInput, main->CurrentDir, false), ui::mrCancel);
  // Read after the box closed: the box is exactly one edit field high.
  EXPECT_EQ(clientHeight, input->Edit1.Height());
  EXPECT_EQ(backend.modalCaptions.back(), zunt::msg::kFolderInput);
  // Stay-on-top is off while the box shows and is back on afterwards.
  EXPECT_EQ(backend.stayOnTopDuringModal.back(), false);
  EXPECT_TRUE(main->StayOnTop());
}

TEST_F(ZuntTest, InputBoxKeepsStayOnTopAloneWhenTheViewIsOff) {
  Start();
  // Alt+T turns the stay-on-top view off first; the box must leave it off rather than turn it on
  // when it closes.
  Key('T', ui::kAlt);
  AnswerInput("x");
  EXPECT_EQ(main->ShowInputBox("c", "", false), ui::mrOk);
  EXPECT_EQ(backend.stayOnTopDuringModal.back(), false);
  EXPECT_FALSE(main->StayOnTop());
  // A short caption: exactly as wide as the list.
  EXPECT_EQ(input->ClientWidth(), main->ClientWidth());
  EXPECT_EQ(input->Edit1.Width(), main->ClientWidth());
}

TEST_F(ZuntTest, EnterOnAnEmptyFieldConfirmsAndTheCloseBoxCancels) {
  Start();
  AnswerInput("");
  // An empty field still confirms, and the text stays empty instead of falling back to the given
  // "abc".
  EXPECT_EQ(main->ShowInputBox("c", "abc", false), ui::mrOk);
  EXPECT_EQ(input->Edit1.Text(), "");
  backend.modalScript.push_back([](ui::Form& form) { form.Close(); });
  EXPECT_EQ(main->ShowInputBox("c", "abc", false), ui::mrCancel);
}

TEST_F(ZuntTest, ComboOffersGoFoldersUpToTheFirstGap) {
  Start();
  // Go3 is missing, so Go4 is never offered. The "(&W)" after the folder does not appear in the
  // combo.
  text::Assign(main->Settings, "Go1", "C:\\Work\\(&W)");
  text::Assign(main->Settings, "Go2", "D:\\Data");
  text::Assign(main->Settings, "Go4", "E:\\late");
  backend.modalScript.push_back([&](ui::Form& form) {
    EXPECT_TRUE(input->ComboBox1.Visible());
    EXPECT_FALSE(input->Edit1.Visible());
    EXPECT_EQ(input->ComboBox1.Items(), (std::vector<std::string>{"C:\\Work\\", "D:\\Data"}));
    backend.PressKey(form, ui::vkReturn);
  });
  EXPECT_EQ(main->ShowInputBox("c", "", true), ui::mrOk);
}

TEST_F(ZuntTest, AltDInsertsTheDesktopIntoTheComboAtTheCaret) {
  Start();
  backend.modalScript.push_back([&](ui::Form& form) {
    // The desktop path comes from the fake system. Alt+Shift+D, with the caret set at the end of
    // "abc", inserts rather than replaces.
    backend.PressKey(form, 'D', ui::kAlt);  // "abc" fully selected: replaced
    EXPECT_EQ(input->ComboBox1.Text(), "C:\\Users\\me\\Desktop\\");
    input->ComboBox1.SetText("abc");
    input->ComboBox1.SetSelection(3, 0);
    backend.PressKey(form, 'D', ui::kAlt | ui::kShift);
    EXPECT_EQ(input->ComboBox1.Text(), "abcC:\\Users\\me\\Desktop\\");
    backend.PressKey(form, ui::vkEscape);
  });
  main->ShowInputBox("c", "abc", true);
  // In the plain field Alt+D still goes to the hidden combo box.
  backend.modalScript.push_back([&](ui::Form& form) {
    // Edit1 keeps "keep" because Alt+D writes into the hidden combo, not into the field that
    // shows.
    backend.PressKey(form, 'D', ui::kAlt);
    EXPECT_EQ(input->Edit1.Text(), "keep");
    backend.PressKey(form, ui::vkEscape);
  });
  main->ShowInputBox("c", "keep", false);
}

TEST_F(ZuntTest, FolderInputGoesToTheTypedFolder) {
  os.AddFolder("C:\\target");
  Start();
  AnswerInput("C:\\target");
  Key('O', ui::kCtrl);
  EXPECT_EQ(main->CurrentDir, "C:\\target\\");
  EXPECT_EQ(main->Caption(), "target");
  AnswerInput("");
  Key('O', ui::kCtrl);
  AnswerInput("C:\\zunt", ui::vkEscape);
  Key('O', ui::kCtrl);
  EXPECT_EQ(main->CurrentDir, "C:\\target\\");
  // Confirming the unchanged text shows the same folder again.
  backend.modalScript.push_back([&](ui::Form& form) { backend.PressKey(form, ui::vkReturn); });
  Key('O', ui::kCtrl);
  EXPECT_EQ(main->History.size(), 3u);
}

TEST_F(ZuntTest, MaskInputChangesTheListedFiles) {
  os.AddFile("C:\\work\\a.txt");
  os.AddFile("C:\\work\\b.jpg");
  Start();
  backend.modalScript.push_back([&](ui::Form& form) {
    EXPECT_EQ(input->Edit1.Text(), "*.*");
    input->Edit1.SetText("*.jpg");
    backend.PressKey(form, ui::vkReturn);
  });
  // Alt+Shift+M opens the mask box with the current mask; "*.jpg" leaves only b.jpg between the
  // parent and drive lines.
  Key('M', ui::kAlt | ui::kShift);
  EXPECT_EQ(main->Mask, "*.jpg");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"<..>", "b.jpg", "<C:>"}));
  AnswerInput("*.txt", ui::vkEscape);
  Key('M', ui::kAlt | ui::kShift);
  EXPECT_EQ(main->Mask, "*.jpg");
}

}  // namespace
