/*
 * Implements the state side of every control. Each setter stores its value, then calls Notify,
 * which passes the kind of change to the attached peer unless Quietly is running. Controls
 * register with their owner form on construction and unregister on destruction, which keeps the
 * form's control list and active control current. ListBox keeps its lines, one selection flag per
 * line, the current line, the scroll top and a range anchor, and SetLines resets all of these
 * together. Edit and ComboBox keep byte positions into their text, and Button ends a modal run
 * through its owner.
 */
#include "ui/control.h"

#include <algorithm>

#include "ui/backend.h"
#include "ui/form.h"

namespace ui {

// A null owner, as a Form passes, registers nowhere; otherwise the form can lay out client-aligned
// controls and track focus on this one.
Control::Control(Form* owner) : owner_(owner) {
  if (owner_) owner_->Register(this);
}

// Unregistering also clears the form's active control when it points here, so the form keeps no
// pointer to a destroyed control.
Control::~Control() {
  if (owner_) owner_->Unregister(this);
}

void Control::SetBounds(int left, int top, int width, int height) {
  // Equal bounds return before Notify, so repeating the same bounds never reaches the peer.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Notify(Change::Bounds);
}

void Control::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Notify(Change::Visible);
}

void Control::SetFont(const Font& font) {
  font_ = font;
  Notify(Change::Font);
}

void Control::SetColor(Color c) {
  color_ = c;
  Notify(Change::Color);
}

// A new alignment lays out the whole owner form at once, which also runs its OnResize.
void Control::SetAlign(Align a) {
  align_ = a;
  if (owner_) owner_->LayoutControls();
}

void Control::SetFocus() {
  if (owner_) owner_->SetActiveControl(this);
}

bool Control::Focused() const { return owner_ && owner_->ActiveControl() == this; }

// The previous flag is restored rather than cleared, so nested Quietly calls stay silent until the
// outermost one returns.
void Control::Quietly(const std::function<void()>& f) {
  const bool was = quiet_;
  quiet_ = true;
  f();
  quiet_ = was;
}

void Control::Notify(Change what) {
  if (peer_ && !quiet_) peer_->Changed(what);
}

// ListBox

ListBox::ListBox(Form* owner) : Control(owner) {}

// Splits on LF and trims one trailing CR per line; a lone CR does not split. A final LF adds no
// empty line, and an empty text gives no lines. Example: "a\r\nb\n" gives "a" and "b"; "a\n\nb"
// gives "a", "" and "b".
void ListBox::SetText(std::string_view text) {
  text::Lines lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::size_t len = end - start;
    if (len > 0 && text[start + len - 1] == '\r') --len;
    lines.push_back(text.substr(start, len));
    start = end + 1;
  }
  SetLines(std::move(lines));
}

// Every per-line state is reset together, so selected_ keeps one flag per line and no old index or
// entry line points past the new list.
void ListBox::SetLines(text::Lines lines) {
  items_ = std::move(lines);
  entries_.clear();
  selected_.assign(items_.size(), 0);
  itemIndex_ = -1;
  topIndex_ = 0;
  anchor_ = -1;
  Notify(Change::Items);
}

// The binary search relies on entries_ being sorted by ascending index; an index without an entry
// falls back to the shown line. index must lie within the list, since items_ is read without a
// check.
std::string_view ListBox::EntryLine(int index) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), index,
                                   [](const auto& entry, int i) { return entry.first < i; });
  if (it != entries_.end() && it->first == index) return it->second;
  return items_[static_cast<std::size_t>(index)];
}

// Out-of-range indexes become -1. The list scrolls just enough to bring the line into view: with
// Height 65 and item height 13, five lines show, so index 9 with top 0 moves the top to 9 - 5 + 1
// = 5.
void ListBox::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  itemIndex_ = index;
  anchor_ = index;
  if (index >= 0) {
    const int visible = std::max(1, Height() / std::max(1, itemHeight_));
    if (index < topIndex_) topIndex_ = index;
    if (index >= topIndex_ + visible) topIndex_ = index - visible + 1;
  }
  Notify(Change::Selection);
}

bool ListBox::Selected(int index) const {
  return index >= 0 && index < Count() && selected_[static_cast<std::size_t>(index)];
}

void ListBox::SetSelected(int index, bool on) {
  if (index < 0 || index >= Count()) return;
  selected_[static_cast<std::size_t>(index)] = on ? 1 : 0;
  Notify(Change::Selection);
}

// Counts flags equal to 1; the code here only ever stores 0 or 1.
int ListBox::SelCount() const {
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), 1));
}

void ListBox::ClearSelection() {
  std::fill(selected_.begin(), selected_.end(), 0);
  Notify(Change::Selection);
}

// Clamps to the last line rather than the last full page, so the list may scroll until a single
// line shows; an empty list pins the top at 0.
void ListBox::SetTopIndex(int index) {
  topIndex_ = std::clamp(index, 0, std::max(0, Count() - 1));
  Notify(Change::Selection);
}

void ListBox::SetItemHeight(int h) {
  itemHeight_ = std::max(1, h);
  Notify(Change::Items);
}

int ListBox::ItemAtPos(int /*x*/, int y) const {
  if (y < 0) return -1;
  const int index = topIndex_ + y / itemHeight_;
  return index < Count() ? index : -1;
}

bool ListBox::HandleNavigationKey(int key, ShiftState shift) {
  if (Count() == 0) return false;
  const int page = std::max(1, Height() / itemHeight_ - 1);
  const int from = itemIndex_ < 0 ? 0 : itemIndex_;
  int to = from;
  switch (key) {
    case vkUp:
      to = from - 1;
      break;
    case vkDown:
      to = from + 1;
      break;
    case vkPrior:
      to = from - page;
      break;
    case vkNext:
      to = from + page;
      break;
    case vkHome:
      to = 0;
      break;
    case vkEnd:
      to = Count() - 1;
      break;
    default:
      return false;
  }
  // Clamping makes Up on the first line or Down on the last reselect that same line.
  to = std::clamp(to, 0, Count() - 1);
  if ((shift & kShift) != 0 && multiSelect_) {
    SelectRangeTo(to);
  } else {
    // Without Shift, or in a single-select list, the target line becomes the only selected line.
    std::fill(selected_.begin(), selected_.end(), 0);
    selected_[static_cast<std::size_t>(to)] = 1;
    SetItemIndex(to);
  }
  // OnClick fires for every handled navigation key, even when the line did not change.
  if (OnClick) OnClick();
  return true;
}

void ListBox::SelectRangeTo(int index) {
  if (index < 0 || index >= Count()) return;
  const int anchor = anchor_ >= 0 ? anchor_ : std::max(itemIndex_, 0);
  std::fill(selected_.begin(), selected_.end(), 0);
  for (int i = std::min(anchor, index); i <= std::max(anchor, index); ++i) {
    selected_[static_cast<std::size_t>(i)] = 1;
  }
  SetItemIndex(index);
  // SetItemIndex has moved the anchor to index, so restoring it keeps a run of Shift moves
  // anchored at its first line.
  anchor_ = anchor;
}

// Edit

Edit::Edit(Form* owner) : Control(owner) {}

void Edit::SetText(std::string_view text) {
  text_ = std::string(text);
  selStart_ = 0;
  selLength_ = 0;
  Notify(Change::Text);
}

// Start is clamped into the text, and length to what remains after it. Example: with 5 bytes of
// text, SetSelection(3, 10) selects bytes 3 and 4.
void Edit::SetSelection(int start, int length) {
  const int size = static_cast<int>(text_.size());
  selStart_ = std::clamp(start, 0, size);
  selLength_ = std::clamp(length, 0, size - selStart_);
  Notify(Change::Selection);
}

void Edit::SelectAll() { SetSelection(0, static_cast<int>(text_.size())); }

std::string Edit::SelText() const {
  return text_.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
}

// With text "abcd", a selection starting at 1 of length 2 and s "X", the text becomes "aXd" and
// the caret stands at 2.
void Edit::SetSelText(std::string_view s) {
  text_.replace(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_), s);
  selStart_ += static_cast<int>(s.size());
  selLength_ = 0;
  Notify(Change::Text);
}

// An auto-sized field takes the backend's height for the new font; that goes through SetBounds, so
// the peer also hears of new bounds.
void Edit::SetFont(const Font& font) {
  Control::SetFont(font);
  if (autoSize_ && Owner()) SetHeight(Owner()->GetBackend().FieldHeight(font));
}

// ComboBox

ComboBox::ComboBox(Form* owner) : Edit(owner) {}

void ComboBox::SetStyle(ComboStyle s) {
  style_ = s;
  Notify(Change::Items);
}

void ComboBox::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
  Notify(Change::Items);
}

void ComboBox::AddItem(std::string_view item) {
  items_.emplace_back(item);
  Notify(Change::Items);
}

void ComboBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  itemIndex_ = -1;
  Notify(Change::Items);
}

// Only a valid item is copied into the field, and Edit::SetText moves the caret to 0. The value -1
// keeps the current text.
void ComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  itemIndex_ = index;
  if (index >= 0) SetText(items_[static_cast<std::size_t>(index)]);
  Notify(Change::Selection);
}

// Label and Button

Label::Label(Form* owner) : Control(owner) {}

void Label::SetCaption(std::string_view caption) {
  caption_ = std::string(caption);
  Notify(Change::Caption);
}

Button::Button(Form* owner) : Control(owner) {}

void Button::SetCaption(std::string_view caption) {
  caption_ = std::string(caption);
  Notify(Change::Caption);
}

// The handler runs before the result is set; a button whose result is 0 never ends a modal run.
void Button::Click() {
  if (OnClick) OnClick();
  if (modalResult_ != 0 && Owner()) Owner()->SetModalResult(modalResult_);
}

}  // namespace ui
