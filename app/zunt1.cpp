/*
 * Builds the main window, runs its start-up and holds its small window handlers. The constructor
 * lays out the form, wires the list box and form events to member handlers, then loads the
 * settings, starts the watch, builds the menus and drive lines, picks the folder and lists it. It
 * then drops the folder read ahead, and only then accepts dropped files. Closing saves the
 * settings. ShellOpen reports only not-found and access-denied failures.
 */
#include "app/zunt1.h"

#include "app/texts.h"
#include "text/sjis.h"
#include "ui/backend.h"

TFrmZunt::TFrmZunt(ui::Backend& backend, zunt::Services services)
    : ui::Form(backend), services_(services) {
  // Layout.
  SetCaption("zunt");
  SetBorderStyle(ui::BorderStyle::SizeToolWin);
  SetCloseBox(false);
  BuildMainMenu();
  SetBounds(179, 104, 137, 241);
  SetStayOnTop(true);
  ListBox1.SetAlign(ui::Align::Client);
  ListBox1.SetItemHeight(12);
  ListBox1.OnClick = [this] { ListBox1Click(); };
  ListBox1.OnDblClick = [this] { ListBox1DblClick(); };
  ListBox1.OnKeyDown = [this](int& key, ui::ShiftState shift) { ListBox1KeyDown(key, shift); };
  ListBox1.OnKeyPress = [this](char& key) { ListBox1KeyPress(key); };
  ListBox1.OnMouseDown = [this](ui::MouseButton button, ui::ShiftState shift, int x, int y) {
    ListBox1MouseDown(button, shift, x, y);
  };
  ListBox1.SetFocus();
  OnClose = [this] { FormClose(); };
  OnDropFiles = [this](const std::vector<std::string>& paths) { FormDropFiles(paths); };

  // Start-up, in order.
  const std::uint32_t drives = Os().GetLogicalDrives();
  SortKind = 0;
  BackStep = false;
  IniPath = Os().SettingsFile("zunt.ini");
  LoadSettings();
  ConnectWatch();
  BuildGoMenu();
  BuildPopupMenu();
  BuildMaskMenu();
  BuildDriveLines(drives);
  DesktopDir = Os().DesktopDir() + "\\";
  LastGoodDir = Os().GetCurrentDir();
  const std::vector<std::string> args = Os().Args();
  // Exactly one argument names the folder to open: it is resolved as typed and given a trailing
  // backslash if it lacks one. No arguments, or several, fall back to the process's current
  // folder.
  if (args.size() == 1) {
    CurrentDir = Os().ResolveTypedFolder(args[0]);
    if (!text::EndsWithBackslash(CurrentDir)) CurrentDir += "\\";
  } else {
    CurrentDir = Os().GetCurrentDir();
  }
  Realize();
  RefreshList();
  // The folder read ahead serves this first listing only.
  services_.earlyListing = nullptr;
  SetAcceptFiles(true);
}

// The watch is disconnected in the body, before any member is destroyed.
TFrmZunt::~TFrmZunt() { DisconnectWatch(); }

void TFrmZunt::BuildDriveLines(std::uint32_t mask) {
  const std::string lineTemplate = "<X:>";
  DriveCount = 0;
  DriveLines.clear();
  // Only bits 0 to 25, the letters A to Z, are read. For example, mask 5 (bits 0 and 2) gives
  // "<A:>\n<C:>\n" and a DriveCount of 2.
  for (int bit = 0; bit < 26; ++bit) {
    if ((mask & (1u << bit)) == 0) continue;
    ++DriveCount;
    std::string line = lineTemplate;
    line[1] = static_cast<char>('A' + bit);
    DriveLines += line + "\n";
  }
}

void TFrmZunt::MinimizeWindow() { Minimize(); }

void TFrmZunt::FormClose() { SaveSettings(false); }

void TFrmZunt::mnQuitClick(ui::MenuItem&) { Close(); }

void TFrmZunt::mnViewFullpathClick(ui::MenuItem&) {
  mnViewFullpath->SetChecked(!mnViewFullpath->Checked());
  UpdateCaption();
}

void TFrmZunt::mnViewStaytopClick(ui::MenuItem&) {
  mnViewStaytop->SetChecked(!mnViewStaytop->Checked());
  // The style follows the menu check, which WithoutStayOnTop also reads to drop the style while a
  // dialog is up and restore it afterwards.
  SetStayOnTop(mnViewStaytop->Checked());
}

void TFrmZunt::ShellOpen(std::string_view file, std::string_view parameters) {
  const platform::ShellResult result = Os().ShellExecute(file, parameters);
  if (result.ok) return;
  // Not found, and (on this platform) a file given files to run that is no program: a
  // document or folder named as an "Ext" or "Pop" program would otherwise open and drop them.
  const char* suffix = result.error == platform::kShellFileNotFound   ? zunt::msg::kNotFoundSuffix
                       : result.error == platform::kShellAccessDenied ? zunt::msg::kCannotRunSuffix
                                                                      : nullptr;
  // Any other failure is left without a message box.
  if (!suffix) return;
  const std::string message = zunt::msg::kFilePrefix + std::string(file) + suffix;
  GetBackend().MessageBox(message, zunt::msg::kCaptionError, ui::mbOk);
}
