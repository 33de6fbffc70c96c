#include "ui/qt/file_op_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <memory>

#include "platform/file_op_channel.h"
#include "ui/form.h"
#include "ui/qt/file_op_progress.h"
#include "ui/qt/file_op_question.h"
#include "ui/qt/keyboard_return.h"
#include "ui/qt/qt_backend.h"

namespace ui::qt {

namespace {

// What the user-interface thread knows of one operation it follows; the working thread only
// posts to it through the application object, which outlives every operation.
struct Following {
  QEventLoop* loop = nullptr;
  bool woken = false;
  void Wake() {
    woken = true;
    if (loop) loop->quit();
  }
};

}  // namespace

void QtFileOpDialogs::Follow(platform::FileOpChannel& channel, bool silent) {
  auto following = std::make_shared<Following>();
  channel.SetWaker([weak = std::weak_ptr<Following>(following)] {
    QMetaObject::invokeMethod(
        qApp,
        [weak] {
          if (const auto f = weak.lock()) f->Wake();
        },
        Qt::QueuedConnection);
  });
  const Form* main = backend_.MainForm();
  QWidget* parent = main ? backend_.WindowOf(*main) : nullptr;
  if (parent && !parent->isVisible()) parent = nullptr;

  // The time of the work, for its estimate: the time questions were open is not counted.
  QElapsedTimer clock;
  clock.start();
  qint64 asked = 0;
  const auto worked = [&] { return static_cast<double>(clock.elapsed() - asked) / 1000.0; };
  std::unique_ptr<FileOpProgress> progress;
  FileOpQuestion* asking = nullptr;
  // One window takes the user's input at a time: the progress window comes up only from this
  // loop, never from within a question's own loop, and a question goes over it.
  bool progressDue = false;
  QTimer showProgress;
  showProgress.setSingleShot(true);
  QObject::connect(&showProgress, &QTimer::timeout, [&] {
    progressDue = true;
    following->Wake();
  });
  QTimer refresh;
  QObject::connect(&refresh, &QTimer::timeout, [&] {
    if (progress) progress->Update(worked());
    // A prompt taken back (the work was cancelled) leaves no question behind.
    if (asking && !channel.Pending()) asking->reject();
  });
  showProgress.start(silent ? timing_.silentProgressAfter : timing_.progressAfter);
  refresh.start(timing_.refresh);

  QEventLoop loop;
  for (;;) {
    if (const std::optional<platform::FileOpPrompt> prompt = channel.Pending()) {
      // The time the user takes to answer is not the work's: the progress window stays due
      // as long after the answer as it was before the question, and never comes over it.
      const int due = showProgress.isActive() ? showProgress.remainingTime() : -1;
      showProgress.stop();
      FileOpQuestion question(*prompt, progress ? progress.get() : parent);
      asking = &question;
      const qint64 askedAt = clock.elapsed();
      const platform::FileOpReply reply = question.Ask();
      asked += clock.elapsed() - askedAt;
      asking = nullptr;
      if (QWidget* under = progress ? progress.get() : parent) ReturnKeyboard(question, *under);
      channel.Answer(reply);
      if (due >= 0) showProgress.start(due);
      continue;
    }
    if (channel.Finished()) break;
    if (progressDue && !progress) {
      progress = std::make_unique<FileOpProgress>(channel, parent);
      progress->Update(worked());
      progress->show();
      continue;  // from now on the user may press Cancel
    }
    if (following->woken) {
      following->woken = false;
      continue;
    }
    // Until a window of ours is up the user's input waits, so that nothing starts another
    // command meanwhile; the windows are still painted.
    following->loop = &loop;
    loop.exec(progress ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    following->loop = nullptr;
  }
  channel.SetWaker(nullptr);
  if (progress && parent) {
    progress->hide();
    ReturnKeyboard(*progress, *parent);
  }
}

}  // namespace ui::qt
