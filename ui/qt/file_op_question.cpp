/*
 * Builds the question from the prompt and runs it modally in Ask. Each choice button stores its
 * answer with the state of the for-all box, then accepts. Any other way of closing returns the
 * cancelling answer set at construction.
 */
#include "ui/qt/file_op_question.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/file_op_texts.h"
#include "ui/qt/convert.h"

namespace ui::qt {

FileOpQuestion::FileOpQuestion(const platform::FileOpPrompt& prompt, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(ToQString(prompt.caption));
  // Preset so that Esc or the close button, which only reject, return the cancelling answer.
  reply_ = {platform::CancellingAnswer(prompt), false};
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(ToQString(prompt.text), this);
  // A path may hold anything, tags included.
  text->setTextFormat(Qt::PlainText);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(text);
  if (prompt.offersForAll) {
    forAll_ = new QCheckBox(ToQString(platform::ForAllCaption()), this);
    layout->addWidget(forAll_);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (const platform::FileOpAnswer answer : prompt.choices) {
    auto* button = new QPushButton(ToQString(platform::AnswerCaption(answer)), this);
    // The first choice is the default, and any focused button also presses on Enter.
    button->setDefault(answer == prompt.choices.front());
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, [this, answer] {
      // For all is false when the prompt offers no box.
      reply_ = {answer, forAll_ && forAll_->isChecked()};
      accept();
    });
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
}

platform::FileOpReply FileOpQuestion::Ask() {
  exec();
  return reply_;
}

}  // namespace ui::qt
