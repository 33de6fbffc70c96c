// Hard links within one request's trees: the first name of a file with more than one link is
// copied, and its later names become links to that copy, so that the copies stay one file.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/linux/file_job.h"

namespace platform::host {

class LinkMemo {
 public:
  // Makes name in the open folder dir a link to the copy made before of the file st (over
  // the entry there when replace is set). False when there is none, or it is no longer that
  // copy, or the source changed since, or the link cannot be made: the file is then copied.
  bool Link(FileJob& job, const struct stat& st, int dir, const std::string& name, bool replace);
  // Notes that the file st, of more than one name, was copied to name in the open folder dir,
  // whose host path is path.
  void Remember(HostCalls& calls, const struct stat& st, int dir, const std::string& name,
                const std::string& path);

 private:
  struct Copy {
    std::string path;  // host path of the copy
    dev_t dev;         // and what it is
    ino_t ino;
    struct timespec mtime;  // what the source was when copied
    off_t size;
  };
  std::map<std::pair<dev_t, ino_t>, Copy> copies_;
};

}  // namespace platform::host
