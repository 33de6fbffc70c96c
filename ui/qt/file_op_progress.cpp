/*
 * A progress window that reads the channel's progress at each Update. It shows the current item,
 * the counts, the time left and a bar. Cancel, Esc and the close button all reach reject, which
 * cancels the channel.
 */
#include "ui/qt/file_op_progress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/file_op_texts.h"
#include "ui/qt/convert.h"

namespace ui::qt {

FileOpProgress::FileOpProgress(platform::FileOpChannel& channel, QWidget* parent)
    : QDialog(parent), channel_(channel) {
  setWindowTitle(ToQString(platform::ProgressTitle(channel.Progress().operation)));
  // While it is up, no other window of the program takes input.
  setWindowModality(Qt::ApplicationModal);
  setMinimumWidth(360);
  auto* layout = new QVBoxLayout(this);
  current_ = new QLabel(this);
  current_->setTextFormat(Qt::PlainText);
  current_->setWordWrap(true);
  counts_ = new QLabel(this);
  remaining_ = new QLabel(this);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 0);  // busy until the totals are known
  cancel_ =
      new QPushButton(ToQString(platform::AnswerCaption(platform::FileOpAnswer::kCancel)), this);
  connect(cancel_, &QPushButton::clicked, this, &FileOpProgress::reject);
  for (QWidget* w : {static_cast<QWidget*>(current_), static_cast<QWidget*>(counts_),
                     static_cast<QWidget*>(remaining_), static_cast<QWidget*>(bar_)}) {
    layout->addWidget(w);
  }
  layout->addWidget(cancel_, 0, Qt::AlignRight);
}

void FileOpProgress::Update(double elapsedSeconds) {
  const platform::FileOpProgress p = channel_.Progress();
  current_->setText(ToQString(p.current));
  counts_->setText(ToQString(platform::ProgressCounts(p)));
  remaining_->setText(ToQString(platform::RemainingTime(p, elapsedSeconds)));
  // The bar follows bytes when a byte total is known, else items; with neither total it stays
  // busy.
  const bool byBytes = p.bytesTotal > 0;
  const std::uint64_t total = byBytes ? p.bytesTotal : p.itemsTotal;
  const std::uint64_t done = byBytes ? p.bytesDone : p.itemsDone;
  if (total > 0) {
    bar_->setRange(0, 1000);
    // The value is in tenths of a percent and clamped to the total: 3 of 8 bytes gives 375.
    bar_->setValue(static_cast<int>(std::min<std::uint64_t>(done, total) * 1000 / total));
  }
}

void FileOpProgress::reject() {
  channel_.Cancel();
  // The window stays open until the work ends; only Cancel is disabled.
  cancel_->setEnabled(false);
}

}  // namespace ui::qt
