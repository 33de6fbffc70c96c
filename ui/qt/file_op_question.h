// One question or error report of the file-operation service: its text, a button for each
// choice (the first is the default; Esc and the close button give the cancelling answer) and,
// where offered, "for all".
#pragma once

#include <QDialog>

#include "platform/file_op_channel.h"

class QCheckBox;

namespace ui::qt {

class FileOpQuestion : public QDialog {
 public:
  FileOpQuestion(const platform::FileOpPrompt& prompt, QWidget* parent);
  // Runs the dialog; closing it any other way gives the prompt's cancelling answer.
  platform::FileOpReply Ask();

 private:
  platform::FileOpReply reply_;
  QCheckBox* forAll_ = nullptr;
};

}  // namespace ui::qt
