// The progress window of a long file operation: what is at work, how much is done, the time
// left, and Cancel.
#pragma once

#include <QDialog>

#include "platform/file_op_channel.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace ui::qt {

class FileOpProgress : public QDialog {
 public:
  FileOpProgress(platform::FileOpChannel& channel, QWidget* parent);
  void Update(double elapsedSeconds);

 protected:
  // Closing the window is cancelling the work.
  void reject() override;

 private:
  platform::FileOpChannel& channel_;
  QLabel* current_;
  QLabel* counts_;
  QLabel* remaining_;
  QProgressBar* bar_;
  QPushButton* cancel_;
};

}  // namespace ui::qt
