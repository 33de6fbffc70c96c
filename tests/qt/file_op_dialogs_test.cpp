// The file-operation service's dialogs on Qt, following work that runs on a thread of its own.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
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
  void WhenUp(std::function<Widget*()> find, std::function<void(Widget&)> act) {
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

}  // namespace
}  // namespace ui::qt
