// The file-operation service's dialogs on Qt, following work that runs on a thread of its own.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/file_op_channel.h"
#include "platform/file_op_texts.h"
#include "platform/file_operation.h"
#include "qt_fixture.h"
#include "ui/qt/convert.h"
#include "ui/qt/file_op_dialogs.h"
#include "ui/qt/file_op_progress.h"
#include "ui/qt/file_op_question.h"

namespace ui::qt {
namespace {

using namespace std::chrono_literals;
using platform::FileOpAnswer;

class FileOpDialogsTest : public QtTest {
 protected:
  // Polls from the event loop until find gives a widget, then runs act on it once.
  template <typename Widget>
  static void WhenUp(std::function<Widget*()> find, std::function<void(Widget&)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, find, act] {
      if (Widget* w = find()) {
        poll->stop();
        poll->deleteLater();
        act(*w);
      }
    });
    poll->start(5);
  }
  // Keys and clicks go through the window system, as the user's do: a window that another modal
  // window blocks never gets them.
  static void Press(QWidget& w, Qt::Key key) { QTest::keyClick(w.windowHandle(), key); }
  static void Click(QWidget& button) {
    QWidget* top = button.window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      button.mapTo(top, button.rect().center()));
  }
  static FileOpQuestion* ActiveQuestion() {
    return dynamic_cast<FileOpQuestion*>(QApplication::activeModalWidget());
  }
  static FileOpProgress* ShownProgress() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* p = dynamic_cast<FileOpProgress*>(w); p && p->isVisible()) return p;
    }
    return nullptr;
  }
  // Work that runs until cancelled, within bounds: a cancel that never comes fails the test
  // instead of hanging it.
  static void WorkUntilCancelled(platform::FileOpChannel& channel) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!channel.Cancelled() && std::chrono::steady_clock::now() < end) {
      channel.Working("C:\\d\\tree\\f");
      channel.Done(1, 0);
      std::this_thread::sleep_for(1ms);
    }
    channel.Finish();
  }
  static QPushButton* ButtonCaptioned(QWidget& in, FileOpAnswer answer) {
    const QString caption = ToQString(platform::AnswerCaption(answer));
    for (QPushButton* b : in.findChildren<QPushButton*>()) {
      if (b->text() == caption) return b;
    }
    return nullptr;
  }
};

TEST_F(FileOpDialogsTest, AQuestionOfTheWorkIsAModalDialogWhoseButtonsAnswerIt) {
  platform::FileOpChannel channel(platform::foCopy);
  QtFileOpDialogs dialogs(backend, {1h, 20ms});
  const platform::FileOpPrompt prompt = platform::ReplacePrompt("C:\\d\\<b>a</b>.txt");
  platform::FileOpReply first, second;
  std::jthread work([&] {
    first = channel.Ask(prompt);
    second = channel.Ask(platform::DeletePrompt("C:\\d", false));
    channel.Finish();
  });
  const auto modal = [] {
    return dynamic_cast<FileOpQuestion*>(QApplication::activeModalWidget());
  };
  WhenUp<FileOpQuestion>(modal, [&](FileOpQuestion& q) {
    EXPECT_EQ(q.windowTitle(), ToQString(prompt.caption));
    const QLabel* text = q.findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), ToQString(prompt.text));
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_EQ(q.findChildren<QPushButton*>().size(), 4);
    q.findChild<QCheckBox*>()->setChecked(true);
    ButtonCaptioned(q, FileOpAnswer::kKeepBoth)->click();
    // The next question: Esc answers with its last choice, no.
    WhenUp<FileOpQuestion>(modal, [](FileOpQuestion& next) {
      EXPECT_EQ(next.findChild<QCheckBox*>(), nullptr);
      next.reject();
    });
  });
  dialogs.Follow(channel, false);
  EXPECT_EQ(first.answer, FileOpAnswer::kKeepBoth);
  EXPECT_TRUE(first.forAll);
  EXPECT_EQ(second.answer, FileOpAnswer::kNo);
}

TEST_F(FileOpDialogsTest, TheProgressWindowShowsTheWorkAndItsCancelStopsIt) {
  platform::FileOpChannel channel(platform::foMove);
  QtFileOpDialogs dialogs(backend, {0ms, 5ms});
  std::jthread work([&] {
    channel.SetTotals(4, 0);
    channel.Working("C:\\d\\big.bin");
    channel.Done(1, 0);
    while (!channel.Cancelled()) std::this_thread::sleep_for(1ms);
    channel.Finish();
  });
  const auto window = []() -> FileOpProgress* {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* p = dynamic_cast<FileOpProgress*>(w);
      if (p && p->isVisible() && p->findChildren<QLabel*>().front()->text() == "C:\\d\\big.bin") {
        return p;
      }
    }
    return nullptr;
  };
  WhenUp<FileOpProgress>(window, [](FileOpProgress& p) {
    EXPECT_EQ(p.windowTitle(), ToQString(platform::ProgressTitle(platform::foMove)));
    EXPECT_TRUE(p.isModal());
    ButtonCaptioned(p, FileOpAnswer::kCancel)->click();
  });
  dialogs.Follow(channel, false);
  EXPECT_TRUE(channel.Cancelled());
  EXPECT_EQ(window(), nullptr);
}

// A question that comes before the progress window is due keeps the user's input past that
// time; the time it was open is not the work's: the progress window comes as long after the
// answer as it was due after the question, and its cancel ends the work.
TEST_F(FileOpDialogsTest, AnEarlyQuestionStaysAnswerableAfterTheProgressDelay) {
  platform::FileOpChannel channel(platform::foCopy);
  QtFileOpDialogs dialogs(backend, {200ms, 5ms});
  platform::FileOpReply reply;
  std::jthread work([&] {
    reply = channel.Ask(platform::ReplacePrompt("C:\\d\\a.txt"));
    WorkUntilCancelled(channel);
  });
  bool progressWhileAsked = true;
  QElapsedTimer sinceAnswer;
  qint64 progressAfterAnswer = -1;
  WhenUp<FileOpQuestion>(ActiveQuestion, [&](FileOpQuestion& q) {
    EXPECT_EQ(q.parentWidget(), nullptr);  // no main window in these tests
    QTimer::singleShot(400ms, &q, [&] {
      progressWhileAsked = ShownProgress() != nullptr;
      EXPECT_EQ(QApplication::activeModalWidget(), &q);
      sinceAnswer.start();
      Press(q, Qt::Key_Return);  // the default: replace
      if (q.isVisible()) {
        ADD_FAILURE() << "the question took no key";
        q.reject();
      }
      WhenUp<FileOpProgress>(ShownProgress, [&](FileOpProgress& p) {
        progressAfterAnswer = sinceAnswer.elapsed();
        EXPECT_EQ(QApplication::activeModalWidget(), &p);
        Click(*ButtonCaptioned(p, FileOpAnswer::kCancel));
      });
    });
  });
  dialogs.Follow(channel, false);
  EXPECT_FALSE(progressWhileAsked);
  EXPECT_EQ(reply.answer, FileOpAnswer::kReplace);
  EXPECT_GE(progressAfterAnswer, 150);  // the question came within the first few ms
  EXPECT_TRUE(channel.Cancelled());
  EXPECT_EQ(ShownProgress(), nullptr);
}

// A question that comes while the progress window is up goes over it and takes the input; once
// answered, the progress window has it again.
TEST_F(FileOpDialogsTest, AQuestionDuringTheProgressWindowGoesOverIt) {
  platform::FileOpChannel channel(platform::foMove);
  QtFileOpDialogs dialogs(backend, {0ms, 5ms});
  std::atomic<bool> progressUp = false;
  platform::FileOpReply reply;
  std::jthread work([&] {
    while (!progressUp) std::this_thread::sleep_for(1ms);
    reply = channel.Ask(platform::ErrorPrompt(platform::FileOpAction::kMove, "C:\\d\\a.txt",
                                              platform::FileOpCause::kNoSpace));
    WorkUntilCancelled(channel);
  });
  WhenUp<FileOpProgress>(ShownProgress, [&](FileOpProgress& p) {
    progressUp = true;
    WhenUp<FileOpQuestion>(ActiveQuestion, [&p](FileOpQuestion& q) {
      EXPECT_EQ(q.parentWidget(), &p);
      EXPECT_TRUE(p.isVisible());
      Click(*ButtonCaptioned(q, FileOpAnswer::kSkip));
      if (q.isVisible()) {
        ADD_FAILURE() << "the question took no click";
        q.reject();
      }
      WhenUp<FileOpProgress>(
          [&p]() -> FileOpProgress* {
            return QApplication::activeModalWidget() == &p ? &p : nullptr;
          },
          [](FileOpProgress& again) { Press(again, Qt::Key_Escape); });
    });
  });
  dialogs.Follow(channel, false);
  EXPECT_EQ(reply.answer, FileOpAnswer::kSkip);
  EXPECT_TRUE(channel.Cancelled());
}

// Esc and the window's close button give each question its cancelling answer, never the one
// that goes further (deleting for good where no trash can take an entry).
TEST_F(FileOpDialogsTest, EscAndTheCloseButtonGiveTheCancellingAnswer) {
  using enum FileOpAnswer;
  const struct {
    platform::FileOpPrompt prompt;
    FileOpAnswer answer;
  } cases[] = {
      {platform::ReplacePrompt("C:\\d\\a"), kCancel},
      {platform::MergePrompt("C:\\d\\a"), kCancel},
      {platform::NameTakenPrompt("C:\\d\\a"), kCancel},
      {platform::DeletePrompt("C:\\d\\a", false), kNo},
      {platform::NoTrashPrompt("C:\\d\\a"), kNo},
      {platform::ErrorPrompt(platform::FileOpAction::kCopy, "C:\\d\\a", platform::FileOpCause::kIo),
       kCancel},
      {platform::RefusedPrompt(platform::FileOpAction::kMove, "C:\\d",
                               platform::FileOpCause::kDestInSource),
       kOk},
  };
  for (const bool byEsc : {true, false}) {
    platform::FileOpChannel channel(platform::foCopy);
    QtFileOpDialogs dialogs(backend, {1h, 5ms});
    std::vector<FileOpAnswer> answers;
    std::jthread work([&] {
      for (const auto& c : cases) answers.push_back(channel.Ask(c.prompt).answer);
      channel.Finish();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      FileOpQuestion* q = ActiveQuestion();
      if (!q || q->property("closing").toBool()) return;
      q->setProperty("closing", true);
      if (byEsc) {
        Press(*q, Qt::Key_Escape);
      } else {
        q->windowHandle()->close();
      }
    });
    poll.start(5);
    dialogs.Follow(channel, false);
    ASSERT_EQ(answers.size(), std::size(cases));
    for (std::size_t i = 0; i < answers.size(); ++i) {
      EXPECT_EQ(answers[i], cases[i].answer) << cases[i].prompt.text << (byEsc ? " Esc" : " close");
    }
  }
}

// A silent request (a delete) stays without a window for work that a non-silent one would show,
// and shows it, with a working cancel, once its work runs past its own delay.
TEST_F(FileOpDialogsTest, ASilentRequestShowsItsProgressOnlyForLongWork) {
  {
    platform::FileOpChannel channel(platform::foDelete);
    QtFileOpDialogs dialogs(backend, {0ms, 5ms, 1h});
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] { shown = shown || ShownProgress(); });
    poll.start(1);
    std::jthread work([&] {
      std::this_thread::sleep_for(100ms);
      channel.Finish();
    });
    dialogs.Follow(channel, true);
    EXPECT_FALSE(shown);
  }
  platform::FileOpChannel channel(platform::foDelete);
  QtFileOpDialogs dialogs(backend, {0ms, 5ms, 200ms});
  std::jthread work([&] {
    channel.SetTotals(1000, 0);
    WorkUntilCancelled(channel);
  });
  QElapsedTimer clock;
  clock.start();
  qint64 shownAfter = 0;
  WhenUp<FileOpProgress>(ShownProgress, [&](FileOpProgress& p) {
    shownAfter = clock.elapsed();
    EXPECT_EQ(p.windowTitle(), ToQString(platform::ProgressTitle(platform::foDelete)));
    Click(*ButtonCaptioned(p, FileOpAnswer::kCancel));
  });
  dialogs.Follow(channel, true);
  EXPECT_GE(shownAfter, 180);  // a coarse timer may fire up to 5% early
  EXPECT_TRUE(channel.Cancelled());
}

}  // namespace
}  // namespace ui::qt
