// The folder watch on Linux: inotify for the folder, the mount table's change signal for the
// drives and a timer, behind one descriptor that the event loop watches for reading.
#pragma once

#include "platform/folder_watch.h"
#include "platform/linux/handles.h"

namespace platform {

class LinuxSystem;

class LinuxFolderWatch : public FolderWatch {
 public:
  explicit LinuxFolderWatch(LinuxSystem& system);

  bool Watch(std::string_view folder, bool contents) override;
  void Stop() override;
  void WakeAfter(std::chrono::milliseconds delay) override;

  // Readable when something is to be told; the event loop then calls Dispatch.
  int Fd() const { return poll_.get(); }
  // Tells what has happened, without waiting.
  void Dispatch();

 private:
  // Reads every queued folder event; true when one was about the folder watched now.
  bool DrainFolderEvents();

  LinuxSystem& system_;
  host::UniqueFd poll_;
  host::UniqueFd inotify_;
  host::UniqueFd mounts_;
  host::UniqueFd timer_;
  int folder_ = -1;           // the watch of the folder; -1 when none
  bool mountsAdded_ = false;  // drives are followed from the first Watch on
};

}  // namespace platform
