// The list following the folder on show and the drives while other programs change them.
#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>

#include "app/live_rules.h"
#include "app/navigation_rules.h"
#include "app/zunt1.h"
#include "text/sjis.h"
#include "ui/backend.h"

namespace {

using std::chrono::milliseconds;
// A change is shown once the folder has been still for half what a listing of it costs, at
// least this long: a folder whose listing is dear waits out a burst rather than list it twice.
constexpr milliseconds kSettle{40};
constexpr milliseconds kMaxQuiet{250};
// A folder that keeps changing is shown after this much settling all the same.
constexpr milliseconds kMaxSettle{1000};
// Two updates stand at least this far apart.
constexpr milliseconds kCool{500};

// The drive letter of a system path ("D:\x\" gives 'D'); 0 for none.
char DriveOf(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return 0;
  const char c = path[0];
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

void TFrmZunt::ConnectWatch() {
  Watching = text::Lookup(Settings, "Watch") != "0";
  platform::FolderWatch* watch = services_.watch;
  if (!watch || !Watching) return;
  watch->onFolderChanged = [this] { FolderChanged(); };
  watch->onWake = [this] { WatchWake(); };
  watch->onDrivesChanged = [this](const std::vector<platform::GoneDrive>& gone) {
    DrivesChanged(gone);
  };
}

void TFrmZunt::DisconnectWatch() {
  platform::FolderWatch* watch = services_.watch;
  if (!watch || !Watching) return;
  watch->Stop();
  watch->onFolderChanged = nullptr;
  watch->onWake = nullptr;
  watch->onDrivesChanged = nullptr;
}

void TFrmZunt::StartWatch() {
  // What was told so far is in the listing that follows.
  changed_ = fresh_ = false;
  if (services_.watch && Watching)
    services_.watch->Watch(CurrentDir, zunt::ShowsSizeOrTime(SortKind));
}

milliseconds TFrmZunt::QuietTime() const {
  return std::clamp(std::chrono::duration_cast<milliseconds>(listingCost_ / 2), kSettle, kMaxQuiet);
}

void TFrmZunt::FolderChanged() {
  changed_ = fresh_ = true;
  if (live_ != Live::kQuiet) return;  // a wake-up is due
  live_ = Live::kSettling;
  settleWakes_ = 0;
  fresh_ = false;
  services_.watch->WakeAfter(QuietTime());
}

void TFrmZunt::DrivesChanged(const std::vector<platform::GoneDrive>& gone) {
  drivesChanged_ = true;
  goneDrives_.insert(goneDrives_.end(), gone.begin(), gone.end());
  // A line the user is about to press keeps its meaning: the lines change at once.
  changed_ = true;
  fresh_ = false;
  live_ = Live::kSettling;
  settleWakes_ = static_cast<int>(kMaxSettle / kSettle);
  services_.watch->WakeAfter(milliseconds(0));
}

void TFrmZunt::WatchWake() {
  if (!changed_) {
    live_ = Live::kQuiet;
    return;
  }
  // Nothing moves under a dialog or a command of our own; the list catches up when it ends.
  if (GetBackend().InHandler()) {
    if (!deferred_) {
      deferred_ = true;
      GetBackend().AfterHandlers([this] {
        deferred_ = false;
        if (changed_) ShowChanges();
      });
    }
    return;
  }
  if (live_ == Live::kCooling) {
    live_ = Live::kSettling;
    settleWakes_ = 0;
    fresh_ = false;
    services_.watch->WakeAfter(QuietTime());
    return;
  }
  if (fresh_ && ++settleWakes_ < static_cast<int>(kMaxSettle / QuietTime())) {
    fresh_ = false;
    services_.watch->WakeAfter(QuietTime());
    return;
  }
  ShowChanges();
}

void TFrmZunt::ShowChanges() {
  changed_ = fresh_ = false;
  live_ = Live::kCooling;
  services_.watch->WakeAfter(kCool);
  // Run from the event loop, not from a handler: an error goes to the error display here.
  try {
    FollowChanges();
  } catch (const std::exception& e) {
    GetBackend().ShowError(e.what());
  }
}

void TFrmZunt::FollowChanges() {
  if (drivesChanged_) {
    drivesChanged_ = false;
    BuildDriveLines(Os().GetLogicalDrives());
    const char drive = DriveOf(CurrentDir);
    const auto it =
        std::find_if(goneDrives_.begin(), goneDrives_.end(),
                     [drive](const platform::GoneDrive& g) { return g.letter == drive; });
    std::string above = it == goneDrives_.end() ? std::string() : it->above;
    goneDrives_.clear();
    if (!above.empty()) {
      ShowExistingFrom(std::move(above));
      return;
    }
  }
  FollowFolder();
}

void TFrmZunt::FollowFolder() {
  if (!Os().SetCurrentDir(CurrentDir)) {
    ShowExistingFrom(CurrentDir);
    return;
  }
  const zunt::ListPlace place = [this] {
    zunt::ListPlace p;
    for (int i = 0; i < ListBox1.Count(); ++i) {
      if (ListBox1.Selected(i)) p.selected.push_back(i);
    }
    p.itemIndex = ListBox1.ItemIndex();
    p.topIndex = ListBox1.TopIndex();
    return p;
  }();
  text::Lines infos = std::move(LineInfos);
  text::Lines shown;
  zunt::EntryLines entries;
  ReadFolder(shown, entries);
  const zunt::NamedLines before{ListBox1.Items(), ListBox1.GetEntryLines()};
  const zunt::NamedLines after{shown, entries};
  if (zunt::SameLines(before, infos, after, LineInfos)) {
    // Nothing the listing gives has changed; a line a command of ours placed stays put.
    LineInfos = std::move(infos);
    return;
  }
  const int rows = std::max(1, ListBox1.Height() / std::max(1, ListBox1.ItemHeight()));
  const zunt::ListPlace kept = zunt::KeepPlace(before, place, after, rows);
  ListBox1.SetLines(std::move(shown));
  ListBox1.SetEntryLines(std::move(entries));
  for (const int index : kept.selected) ListBox1.SetSelected(index, true);
  ListBox1.SetItemIndex(kept.itemIndex);
  ListBox1.SetTopIndex(kept.topIndex);
  LastGoodDir = CurrentDir;
  UpdateCaption();
}

void TFrmZunt::ShowExistingFrom(std::string dir) {
  if (!text::EndsWithBackslash(dir)) dir += "\\";
  while (!Os().SetCurrentDir(dir)) {
    const std::optional<std::string> parent = zunt::ParentFolder(dir);
    // A root that has gone with its volume: the host's root stays.
    dir = parent ? *parent : std::string("C:\\");
    if (!parent && !Os().SetCurrentDir(dir)) return;
  }
  CurrentDir = dir;
  ShowCurrentDir();
}
