/*
 * Qt widgets that mirror model controls. Apply shows a model change in the widget, and the Take
 * and Picked handlers copy the user's actions back into the model. These handlers return while
 * applying_ is set or once control_ is null. Handlers the user triggers run through the host's
 * Guard.
 */
#include "ui/qt/field_peers.h"

#include "ui/qt/convert.h"
#include "ui/qt/host.h"

namespace ui::qt {

// EditPeer

EditPeer::EditPeer(Host& host, Edit& edit, QWidget* parent)
    : QLineEdit(parent), ControlPeer(host, edit) {
  // Edits, cursor moves and selection changes are all copied, so the model's caret and selection
  // stay current.
  connect(this, &QLineEdit::textEdited, this, [this] { Take(); });
  connect(this, &QLineEdit::cursorPositionChanged, this, [this] { Take(); });
  connect(this, &QLineEdit::selectionChanged, this, [this] { Take(); });
}

// The field's own teardown is not the user's doing.
EditPeer::~EditPeer() { QObject::disconnect(this, nullptr, this, nullptr); }

void EditPeer::Apply(Change what) {
  if (what == Change::Text || what == Change::Selection) {
    ShowEditState(*this, static_cast<Edit&>(*control_));
  }
}

void EditPeer::Take() {
  if (applying_ || !control_) return;
  TakeEditState(*this, static_cast<Edit&>(*control_));
}

// ComboPeer

ComboPeer::ComboPeer(Host& host, ComboBox& combo, QWidget* parent)
    : QComboBox(parent), ControlPeer(host, combo) {
  setInsertPolicy(QComboBox::NoInsert);
  connect(this, &QComboBox::activated, this, [this](int index) { Picked(index); });
}

ComboPeer::~ComboPeer() {
  QObject::disconnect(this, nullptr, this, nullptr);
  // The line edit was connected separately in ShowItems, so its connections to this peer are cut
  // as well.
  if (QLineEdit* field = lineEdit()) QObject::disconnect(field, nullptr, this, nullptr);
}

void ComboPeer::Apply(Change what) {
  if (what == Change::Items) {
    ShowItems();
  } else if (what == Change::Text || what == Change::Selection) {
    ShowText();
  }
}

void ComboPeer::ShowItems() {
  const bool editable = Model()->Style() == ComboStyle::DropDown;
  // Editability follows the combo's style. Becoming editable creates a new line edit, which needs
  // its own connections.
  if (isEditable() != editable) {
    setEditable(editable);
    if (editable) {
      // The line edit is new: follow what the user does in it.
      connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Take(true); });
      connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] { Take(false); });
      connect(lineEdit(), &QLineEdit::selectionChanged, this, [this] { Take(false); });
    }
  }
  // Every item change refills the whole list and then shows the text again.
  clear();
  QStringList items;
  for (const std::string& item : Model()->Items()) items << ToQString(item);
  addItems(items);
  ShowText();
}

void ComboPeer::ShowText() {
  // Filling the list may have put its first item into the field: the model decides.
  setCurrentIndex(Model()->ItemIndex());
  if (QLineEdit* field = lineEdit()) {
    ShowEditState(*field, *Model());
  }
}

void ComboPeer::Take(bool fromUser) {
  if (applying_ || !control_) return;
  const bool changed = TakeEditState(*lineEdit(), *Model());
  // OnChange runs only for a user's edit that changed the model; cursor and selection moves just
  // update its state.
  if (fromUser && changed && Model()->OnChange) host_.Guard(Model()->OnChange);
}

void ComboPeer::Picked(int index) {
  if (applying_ || !control_) return;
  ComboBox& combo = *Model();
  // The index is set inside Quietly. The field's text is copied back, and OnChange then runs once
  // through Guard.
  combo.Quietly([&] { combo.SetItemIndex(index); });
  if (QLineEdit* field = lineEdit()) TakeEditState(*field, combo);
  if (combo.OnChange) host_.Guard(combo.OnChange);
}

// LabelPeer

LabelPeer::LabelPeer(Host& host, Label& label, QWidget* parent)
    : QLabel(parent), ControlPeer(host, label) {
  setTextFormat(Qt::PlainText);
}

void LabelPeer::Apply(Change what) {
  if (what == Change::Caption) {
    // Shown as plain text with its accelerator marks removed.
    setText(WithoutAccelerator(ToQString(static_cast<Label&>(*control_).Caption())));
  }
}

void LabelPeer::ApplyFontAndColor() {
  // A label shows the form's background; only its text has a colour of its own.
  setFont(ToQFont(control_->GetFont()));
  QPalette p = palette();
  p.setColor(QPalette::WindowText, ToQColor(control_->GetFont().color, p));
  setPalette(p);
}

// ButtonPeer

ButtonPeer::ButtonPeer(Host& host, Button& button, QWidget* parent)
    : QPushButton(parent), ControlPeer(host, button) {
  // Not auto-default: the button is the default only when the model says so, as set in Apply.
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    // The model control is read at each click; a null control_ makes the click do nothing.
    if (auto* b = static_cast<Button*>(control_)) host_.Guard([b] { b->Click(); });
  });
}

void ButtonPeer::Apply(Change what) {
  auto& button = static_cast<Button&>(*control_);
  if (what == Change::Caption) setText(ToQString(button.Caption()));
  // The default state is refreshed on every change, not only on caption changes.
  setDefault(button.IsDefault());
}

void ButtonPeer::ApplyFontAndColor() { setFont(ToQFont(control_->GetFont())); }

}  // namespace ui::qt
