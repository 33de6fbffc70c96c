// The command line Qt is given. Every argument the user gives is zunt's, so Qt sees the
// program's name alone; and it runs on X11 unless the user chose a platform, since the window
// services (drops, the window walk, stay on top) are X11 ones, on XWayland in a Wayland session.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui::qt {

class QtArguments {
 public:
  // platformSetting: the value of QT_QPA_PLATFORM, or null when it is not set.
  QtArguments(std::string_view program, const char* platformSetting);
  // Qt keeps pointers into the arguments for its whole life.
  QtArguments(const QtArguments&) = delete;
  QtArguments& operator=(const QtArguments&) = delete;

  const std::vector<std::string>& Texts() const { return texts_; }
  // The count and the null-terminated vector, as QApplication takes them.
  int& Count() { return count_; }
  char** Vector() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
  int count_ = 0;
};

}  // namespace ui::qt
