// A main window over a fake system and a fake file-operation service, on a work folder with
// three files and two sub-folders, and drive D: holding D:\Back.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/fake_file_operations.h"
#include "platform/lnk/lnk_shell_link.h"
#include "tests/app/fixture.h"

class FileCommands : public ZuntTest {
 protected:
  FileCommands() {
    services.fileOps = &ops;
    services.shellLinks = &links;
    os.drives = 0x4 | 0x8;
    os.AddFolder("D:\\Back");
    os.AddFolder("C:\\work\\sub");
    os.AddFolder("C:\\work\\two");
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
      os.AddFile(std::string("C:\\work\\") + name);
  }

  // The forms go first: the window's shortcut component uses the link service below.
  ~FileCommands() override {
    edext.reset();
    list.reset();
    input.reset();
    main.reset();
  }

  // Selects exactly the lines with these texts.
  void Select(std::initializer_list<std::string_view> texts) {
    ui::ListBox& list = main->ListBox1;
    list.ClearSelection();
    for (const std::string_view text : texts) {
      const auto& lines = list.Items();
      const auto it = std::find(lines.begin(), lines.end(), text);
      ASSERT_NE(it, lines.end()) << text;
      list.SetSelected(static_cast<int>(it - lines.begin()), true);
    }
  }

  // The initial text of the next input box is recorded, then it is answered.
  void AnswerInputSeeing(std::string& initial, std::string typed, int key = ui::vkReturn) {
    backend.modalScript.push_back([this, &initial, typed, key](ui::Form& form) {
      auto* field = static_cast<ui::Edit*>(form.ActiveControl());
      initial = field->Text();
      field->SetText(typed);
      backend.PressKey(form, key);
    });
  }

  static constexpr int kF5 = ui::vkF1 + 4, kF7 = ui::vkF1 + 6, kF8 = ui::vkF1 + 7;

  platform::FakeFileOperations ops{os};
  platform::LnkShellLinkService links{os};
};
