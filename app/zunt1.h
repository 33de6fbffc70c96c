// The main window: a narrow list of the folder on show, its menus and its state.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/folder_lines.h"
#include "app/listing_rules.h"
#include "app/services.h"
#include "platform/folder_watch.h"
#include "platform/global_memory.h"
#include "platform/shell_link.h"
#include "platform/system.h"
#include "platform/window_service.h"
#include "scmake/scmake.h"
#include "text/lines.h"
#include "text/strlist.h"
#include "ui/form.h"

class TFrmInput;
class TFrmList;
class TFrmEdExt;

class TFrmZunt : public ui::Form {
 public:
  TFrmZunt(ui::Backend& backend, zunt::Services services);
  ~TFrmZunt() override;

  // Components.
  ui::ListBox ListBox1{this};
  ui::MainMenu MainMenu1;
  ui::PopupMenu PopupMenu1;
  ui::MenuItem* mnF = nullptr;
  ui::MenuItem* mnFolderInput = nullptr;
  ui::MenuItem* mnRename = nullptr;
  ui::MenuItem* mnCopy = nullptr;
  ui::MenuItem* mnMove = nullptr;
  ui::MenuItem* mnNewFolder = nullptr;
  ui::MenuItem* mnDelete = nullptr;
  ui::MenuItem* mnDelete2 = nullptr;
  ui::MenuItem* mnMkShortcut = nullptr;
  ui::MenuItem* mnUpdate = nullptr;
  ui::MenuItem* mnAddGo = nullptr;
  ui::MenuItem* mnApplication = nullptr;
  ui::MenuItem* mnSort = nullptr;
  ui::MenuItem* mnSortName = nullptr;
  ui::MenuItem* mnSortExt = nullptr;
  ui::MenuItem* mnSortUpdate = nullptr;
  ui::MenuItem* mnSortSize = nullptr;
  ui::MenuItem* Show1 = nullptr;
  ui::MenuItem* mnViewFullpath = nullptr;
  ui::MenuItem* mnViewStaytop = nullptr;
  ui::MenuItem* mnSetting = nullptr;
  ui::MenuItem* mnSetExtapps = nullptr;
  ui::MenuItem* mnSetRpopup = nullptr;
  ui::MenuItem* KSetGo = nullptr;
  ui::MenuItem* mnSetMask = nullptr;
  ui::MenuItem* mnSetFont = nullptr;
  ui::MenuItem* mnSetBgcolor = nullptr;
  ui::MenuItem* mnQuit = nullptr;
  ui::MenuItem* mnGo = nullptr;
  ui::MenuItem* mnGoDesktop = nullptr;
  ui::MenuItem* mnM = nullptr;
  ui::MenuItem* mnMask = nullptr;
  ui::MenuItem* popAppli = nullptr;

  // The input box, created after this window (set by the program entry).
  TFrmInput* FrmInput = nullptr;

  // Fields.
  std::int32_t SortKind = 0;
  std::int32_t DriveCount = 0;
  std::int32_t SearchPos = 0;
  std::int32_t LastMatchChar = 0;
  bool BackStep = false;
  text::StringList Settings;
  // Lists of one line per entry of the folder on show, held packed.
  text::Lines WorkList;
  text::Lines LineInfos;
  text::StringList MaskParts;
  text::StringList History;
  std::string IniPath;
  std::string DesktopDir;
  std::string FolderName;
  std::string DriveLines;
  std::string CurrentDir;
  std::string LastGoodDir;
  std::string Mask;
  platform::SearchRec SearchRec;

  // Window (app/zunt1.cpp).
  void MinimizeWindow();
  void FormClose();
  void mnQuitClick(ui::MenuItem& sender);
  void mnViewFullpathClick(ui::MenuItem& sender);
  void mnViewStaytopClick(ui::MenuItem& sender);
  void ShellOpen(std::string_view file, std::string_view parameters);
  // Runs a modal dialog of this window with the stay-on-top style dropped while it is up.
  template <typename Run>
  auto WithoutStayOnTop(Run run) {
    const bool top = mnViewStaytop->Checked();
    if (top) SetStayOnTop(false);
    struct Restore {
      TFrmZunt& w;
      bool top;
      ~Restore() {
        if (top) w.SetStayOnTop(true);
      }
    } restore{*this, top};
    return run();
  }

  // Settings (app/settings.cpp).
  void LoadSettings();
  void SaveSettings(bool skipGeometry);
  void mnSetFontClick(ui::MenuItem& sender);
  void mnSetBgcolorClick(ui::MenuItem& sender);

  // Listing (app/listing.cpp).
  void RefreshList();
  void UpdateCaption();
  bool IsDirectory(std::string_view path);
  void SplitMask(std::string_view text, char separator);
  void mnSortClick(ui::MenuItem& sender);

  // Following the folder on show and the drives (app/live_list.cpp). Watching is off when
  // the settings hold "Watch=0".
  bool Watching = true;
  void FolderChanged();
  void WatchWake();
  void DrivesChanged(const std::vector<platform::GoneDrive>& gone);
  // Lists the folder on show again in place: the lines RefreshList would give, the user's
  // place kept by the entries it names; the nearest folder above when it has gone.
  void FollowFolder();

  // Navigation (app/navigation.cpp).
  void ListBox1Click();
  void ListBox1DblClick();
  void ListBox1KeyDown(int& key, ui::ShiftState shift);
  void ListBox1KeyPress(char& key);
  void ListBox1MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y);
  void mnFolderInputClick(ui::MenuItem& sender);
  void mnGoDesktopClick(ui::MenuItem& sender);
  // The next byte typed in the list is the second one of a double-byte character.
  bool SearchTrailDue = false;

  // Opening entries (launch/open_entries.cpp).
  void OpenEntries(std::string_view command);
  bool OpenEntry(std::string_view line, std::string_view program);

  // Popup programs and the launch-only command (launch/popup_programs.cpp).
  void BuildPopupMenu();
  void AddPopupItem(std::string_view caption, char letter);
  void PopupItemClick(ui::MenuItem& item);
  void popAppliClick(ui::MenuItem& sender);
  void mnApplicationClick(ui::MenuItem& sender);

  // File operations (fileops/).
  void ShellFileOp(std::int32_t kind, std::string_view sources, std::string_view destination);
  void mnCopyClick(ui::MenuItem& sender);
  void mnRenameClick(ui::MenuItem& sender);
  void mnNewFolderClick(ui::MenuItem& sender);
  void mnDeleteClick(ui::MenuItem& sender);
  void mnUpdateClick(ui::MenuItem& sender);

  // Go and mask menus (lists/go_mask_menus.cpp).
  void BuildGoMenu();
  void AddGoItem(std::string_view text, int number);
  void GoItemClick(ui::MenuItem& item);
  void BuildMaskMenu();
  void AddMaskItem(std::string_view text);
  void MaskItemClick(ui::MenuItem& item);
  void mnMaskClick(ui::MenuItem& sender);
  void mnAddGoClick(ui::MenuItem& sender);  // lists/add_go.cpp

  // Editing the four families as lists (lists/settings_lists.cpp), in the list editor and the
  // entry editor, both created after the input box (set by the program entry).
  TFrmList* FrmList = nullptr;
  TFrmEdExt* FrmEdExt = nullptr;
  int ShowListEditor(std::string_view caption);
  void RemovePrefixEntries(std::string_view prefix);
  void LoadPrefixIntoEditor(std::string_view prefix);
  void mnSetExtappsClick(ui::MenuItem& sender);
  void mnSetRpopupClick(ui::MenuItem& sender);
  void KSetGoClick(ui::MenuItem& sender);
  void mnSetMaskClick(ui::MenuItem& sender);

  // Input box (lists/show_input_box.cpp).
  int ShowInputBox(std::string_view caption, std::string_view initial, bool combo);

  // Handing files to a running window and drops (launch/, app/wm_drop_files.cpp)
  platform::WindowHandle FindWindowByTitle(std::string_view text);
  platform::GlobalHandle NewDropBlock();
  platform::GlobalHandle AddDropFile(platform::GlobalHandle block, std::string_view path);
  // Posts the block to target, which then owns it; a block that cannot be posted is released.
  void PostDropFiles(platform::WindowHandle target, platform::GlobalHandle block);
  // The whole hand-over: one block with every path, posted to target.
  void HandOverFiles(platform::WindowHandle target, const std::vector<std::string>& paths);
  void WMDropFiles(platform::GlobalHandle drop);
  // Local files dropped on the window, as host paths.
  void FormDropFiles(const std::vector<std::string>& hostPaths);

  platform::System& Os() const { return services_.system; }
  const zunt::Services& GetServices() const { return services_; }

 private:
  void BuildMainMenu();
  void BuildDriveLines(std::uint32_t mask);
  // The lines of the folder on show, FolderName and LineInfos with them (app/listing.cpp).
  void ReadFolder(text::Lines& shown, zunt::EntryLines& entries);
  // The start's folder read ahead, when it is what ReadFolder would give now (app/listing.cpp).
  bool TakeEarlyListing(text::Lines& shown, zunt::EntryLines& entries);
  // The folder's lines with the drive lines after them, and their infos.
  void ShowFolderLines(zunt::FolderLines lines, text::Lines& shown, zunt::EntryLines& entries);
  // RefreshList from the folder made current on (app/listing.cpp).
  void ShowCurrentDir();
  // Shows the nearest folder that exists from dir up, quietly (app/live_list.cpp).
  void ShowExistingFrom(std::string dir);
  void ConnectWatch();
  void DisconnectWatch();
  void StartWatch();
  void ShowChanges();
  void FollowChanges();
  enum class Live { kQuiet, kSettling, kCooling };
  Live live_ = Live::kQuiet;
  bool changed_ = false;   // changes not shown yet
  bool fresh_ = false;     // a change came since the last wake-up
  bool deferred_ = false;  // waiting for the running handler to return
  bool drivesChanged_ = false;
  int settleWakes_ = 0;
  // What the last listing of the folder on show took.
  std::chrono::steady_clock::duration listingCost_{};
  std::chrono::milliseconds QuietTime() const;
  std::vector<platform::GoneDrive> goneDrives_;

  zunt::Services services_;
  // Stands in for a missing shell link service: every link operation fails.
  platform::NoShellLinkService noShellLinks_;

 public:
  // The shell link component, one per window.
  zunt::TSCMake SCMake1{services_.shellLinks ? *services_.shellLinks : noShellLinks_};
};
