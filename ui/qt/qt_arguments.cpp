#include "ui/qt/qt_arguments.h"

namespace ui::qt {

QtArguments::QtArguments(std::string_view program, const char* platformSetting)
    : texts_{std::string(program.empty() ? "zunt" : program)} {
  // An empty setting is no choice: Qt reads it as unset too.
  if (!platformSetting || *platformSetting == '\0') {
    texts_.insert(texts_.end(), {"-platform", "xcb"});
  }
  for (std::string& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
  count_ = static_cast<int>(texts_.size());
}

}  // namespace ui::qt
