// Every file command on a listed line acts on the entry the line was listed from, over real
// folders: never on a name that differs only in letter case, nor on one that shows alike, and
// a line whose entry is gone fails without touching another.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/zunt1.h"
#include "lists/zunedext.h"
#include "lists/zuninput.h"
#include "lists/zunlist.h"
#include "platform/codec.h"
#include "platform/file_op_channel.h"
#include "platform/linux/file_operations.h"
#include "platform/linux/linux_system.h"
#include "platform/lnk/lnk_shell_link.h"
#include "tests/platform/host_test.h"
#include "text/sjis.h"
#include "ui/headless.h"
#include "ui/headless_file_op_dialogs.h"

namespace {

using platform::FileOpAnswer;
using testing_support::ReadHostFile;

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

class RealEntries : public ::testing::Test {
 public:
  RealEntries() : cwd_(std::filesystem::current_path()) {
    work = tmp.CreateDir("work");
    tmp.CreateDir("dest");
    tmp.CreateDir("data");
  }
  ~RealEntries() override {
    Stop();
    std::filesystem::current_path(cwd_);
  }

  // The forms go first: the window's shortcut component uses the link service.
  void Stop() {
    edext.reset();
    list.reset();
    input.reset();
    main.reset();
  }

  void Start() {
    Stop();
    std::string exe = "fileops_tests";
    char* argv[] = {exe.data(), work.data(), nullptr};
    os = std::make_unique<platform::LinuxSystem>(
        2, argv, [] { return false; }, platform::host::DriveMap());
    ops = std::make_unique<platform::LinuxFileOperations>(*os, dialogs);
    links = std::make_unique<platform::LnkShellLinkService>(*os);
    zunt::Services services{*os};
    services.fileOps = ops.get();
    services.shellLinks = links.get();
    main = std::make_unique<TFrmZunt>(backend, services);
    input = std::make_unique<TFrmInput>(backend, *main);
    main->FrmInput = input.get();
    list = std::make_unique<TFrmList>(backend);
    edext = std::make_unique<TFrmEdExt>(backend, nullptr);
    main->FrmList = list.get();
    main->FrmEdExt = list->FrmEdExt = edext.get();
    backend.mainForm = main.get();
  }

  std::string Make(const std::string& name, const std::string& bytes) {
    return tmp.CreateFile("work/" + name, bytes);
  }

  // Selects the one line at index alone and makes it current.
  void SelectLine(int index) {
    ui::ListBox& box = main->ListBox1;
    box.ClearSelection();
    box.SetSelected(index, true);
    box.SetItemIndex(index);
  }
  // The indices of the lines that show text, top down.
  std::vector<int> LinesShowing(std::string_view text) const {
    std::vector<int> found;
    const text::Lines& lines = main->ListBox1.Items();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == text) found.push_back(static_cast<int>(i));
    }
    return found;
  }
  // The line whose entry is the host entry of that name.
  int LineOf(const std::string& hostName) const {
    const std::string listed = os->SystemPath(work + "/" + hostName);
    const std::string wanted(text::NamePart(listed));
    for (int i = 0; i < main->ListBox1.Count(); ++i) {
      const std::string_view line = main->ListBox1.EntryLine(i);
      if (line == wanted || line == "<" + wanted + ">") return i;
    }
    ADD_FAILURE() << "no line for " << hostName;
    return -1;
  }
  void Key(int key, ui::ShiftState shift = 0) { backend.PressKey(*main, key, shift); }
  void AnswerInput(std::string typed, std::string* shown = nullptr) {
    backend.modalScript.push_back([this, typed, shown](ui::Form& form) {
      auto* field = static_cast<ui::Edit*>(form.ActiveControl());
      if (shown) *shown = field->Text();
      field->SetText(typed);
      backend.PressKey(form, ui::vkReturn);
    });
  }
  void Confirm() { dialogs.replies.push_back({FileOpAnswer::kYes, false}); }

  static constexpr int kDelete = 46, kF7 = ui::vkF1 + 6, kF8 = ui::vkF1 + 7;

  testing_support::TempDir tmp;
  std::string work;
  // The home trash lies in the test's own folder.
  platform::ScopedEnv dataHome{"XDG_DATA_HOME", tmp / "data"};
  ui::HeadlessBackend backend;
  ui::HeadlessFileOpDialogs dialogs;
  std::unique_ptr<platform::LinuxSystem> os;
  std::unique_ptr<platform::LinuxFileOperations> ops;
  std::unique_ptr<platform::LnkShellLinkService> links;
  std::unique_ptr<TFrmZunt> main;
  std::unique_ptr<TFrmInput> input;
  std::unique_ptr<TFrmList> list;
  std::unique_ptr<TFrmEdExt> edext;

 private:
  std::filesystem::path cwd_;
};

TEST_F(RealEntries, ADeletedLineGoesWhileItsCaseTwinStaysWhole) {
  Make("a.txt", "lower");
  Make("A.TXT", "upper");
  Start();
  SelectLine(LineOf("a.txt"));
  Confirm();
  Key(kDelete, ui::kShift);
  EXPECT_FALSE(Exists(work + "/a.txt"));
  EXPECT_EQ(ReadHostFile(work + "/A.TXT"), "upper");
  // Only the deleted entry's line went.
  EXPECT_TRUE(LinesShowing("a.txt").empty());
  ASSERT_EQ(LinesShowing("A.TXT").size(), 1u);
}

TEST_F(RealEntries, ALineWhoseEntryIsGoneReachesNoOtherEntry) {
  // Each command on the line of a.txt, after another program removed a.txt.
  struct Case {
    const char* what;
    std::function<void(RealEntries&)> run;
  };
  const std::vector<Case> cases{
      {"trash", [](RealEntries& t) { t.Confirm(), t.Key(kDelete); }},
      {"delete", [](RealEntries& t) { t.Confirm(), t.Key(kDelete, ui::kShift); }},
      {"rename",
       [](RealEntries& t) {
         t.AnswerInput("renamed.txt");
         t.backend.modalScript.push_back([](ui::Form&) {});  // the box again: cancelled
         t.Key('R', ui::kAlt);
       }},
      {"move", [](RealEntries& t) { t.AnswerInput(t.tmp / "dest"), t.Key(kF8); }},
      {"copy", [](RealEntries& t) { t.AnswerInput(t.tmp / "dest"), t.Key(kF7); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make("a.txt", "lower");
    Make("A.TXT", "upper");
    Start();
    SelectLine(LineOf("a.txt"));
    std::filesystem::remove(work + "/a.txt");
    dialogs.prompts.clear();
    backend.messages.clear();
    c.run(*this);
    // The user is told of the missing entry, as the command tells of one.
    const bool reported = std::any_of(dialogs.prompts.begin(), dialogs.prompts.end(),
                                      [](const platform::FileOpPrompt& p) {
                                        return p.question == platform::FileOpQuestion::kError ||
                                               p.question == platform::FileOpQuestion::kRefused;
                                      });
    EXPECT_TRUE(reported || !backend.messages.empty());
    EXPECT_EQ(ReadHostFile(work + "/A.TXT"), "upper");
    EXPECT_FALSE(Exists(work + "/renamed.txt"));
    EXPECT_TRUE(std::filesystem::is_empty(tmp / "dest"));
    EXPECT_FALSE(Exists(tmp / "data/Trash/files/A.TXT"));
    std::filesystem::remove(work + "/A.TXT");
  }
}

TEST_F(RealEntries, LinesThatShowAlikeEachReachTheirOwnEntry) {
  Make("Caf\u00e9", "accent");
  Make("Caf?", "literal");
  tmp.CreateDir("work/d\u00e9j\u00e0");
  tmp.CreateDir("work/d?j?");
  Make("d\u00e9j\u00e0/in", "accented folder");
  Make("d?j?/in", "literal folder");
  Start();
  ASSERT_EQ(LinesShowing("Caf?").size(), 2u);
  ASSERT_EQ(LinesShowing("<d?j?>").size(), 2u);

  // Copy: each line's own bytes arrive.
  SelectLine(LineOf("Caf\u00e9"));
  AnswerInput(tmp / "dest");
  Key(kF7);
  EXPECT_EQ(ReadHostFile(tmp / "dest/Caf\u00e9"), "accent");
  EXPECT_FALSE(Exists(tmp / "dest/Caf?"));

  // Trash: the accented one goes, the literal one stays.
  SelectLine(LineOf("Caf\u00e9"));
  Confirm();
  Key(kDelete);
  EXPECT_FALSE(Exists(work + "/Caf\u00e9"));
  EXPECT_EQ(ReadHostFile(tmp / "data/Trash/files/Caf\u00e9"), "accent");
  EXPECT_EQ(ReadHostFile(work + "/Caf?"), "literal");
  ASSERT_EQ(LinesShowing("Caf?").size(), 1u);

  // Rename: the box shows the line's name; the literal file takes the new one.
  std::string shown;
  SelectLine(LinesShowing("Caf?")[0]);
  AnswerInput("plain", &shown);
  Key('R', ui::kAlt);
  EXPECT_EQ(shown, "Caf?");
  EXPECT_EQ(ReadHostFile(work + "/plain"), "literal");

  // Opening a folder line shows that folder, whose path names it exactly.
  SelectLine(LineOf("d\u00e9j\u00e0"));
  Key(ui::vkReturn);
  EXPECT_EQ(main->FolderName, "d?j?");
  EXPECT_EQ(os->HostPath(main->CurrentDir), work + "/d\u00e9j\u00e0/");
  EXPECT_EQ(ReadHostFile(*os->HostPath(main->CurrentDir + "in")), "accented folder");

  // Back up, and move the literal folder: the accented one stays.
  Key(ui::vkBack);
  SelectLine(LineOf("d?j?"));
  AnswerInput(tmp / "dest");
  Key(kF8);
  EXPECT_EQ(ReadHostFile(tmp / "dest/d?j?/in"), "literal folder");
  EXPECT_EQ(ReadHostFile(work + "/d\u00e9j\u00e0/in"), "accented folder");
}

TEST_F(RealEntries, AShortcutOfATaggedEntryOpensThatEntry) {
  tmp.CreateDir("work/Caf\u00e9");
  tmp.CreateDir("work/Caf?");
  Make("Caf\u00e9/in", "accent");
  Start();
  SelectLine(LineOf("Caf\u00e9"));
  AnswerInput(tmp / "dest");
  Key('S', ui::kAlt);
  ASSERT_TRUE(Exists(tmp / "dest/Caf\u00e9.lnk"));
  // The shortcut leads back to the accented folder, not to the literal one.
  main->CurrentDir = os->SystemPath(tmp / "dest") + "\\";
  main->RefreshList();
  SelectLine(LinesShowing("Caf?.lnk")[0]);
  Key(ui::vkReturn);
  EXPECT_EQ(os->HostPath(main->CurrentDir), work + "/Caf\u00e9/");
}

TEST_F(RealEntries, ATypedDestinationIsTheNameAsTyped) {
  tmp.CreateDir("work/Backup");
  Make("a.txt", "a");
  Start();
  SelectLine(LineOf("a.txt"));
  AnswerInput("backup");
  backend.messageAnswers = {ui::mrOk};  // make the folder
  Key(kF7);
  ASSERT_EQ(backend.messages.size(), 1u);  // asked to make "backup"
  EXPECT_EQ(ReadHostFile(work + "/backup/a.txt"), "a");
  EXPECT_TRUE(std::filesystem::is_empty(work + "/Backup"));
}

}  // namespace
