/*
 * Mirrors a model list box in a QListView. LinesModel serves the rows straight from the list's
 * items, and ListPeer pushes the model's lines, selection, current row and top line into the view
 * through ShowLines and ShowSelection. The user's changes come back through the selection model's
 * and scroll bar's signals into the Take methods, which write inside the list's Quietly and do
 * nothing while applying_ is set or the control is gone. Mouse presses run the list's OnClick,
 * OnMouseDown and OnDblClick handlers through host_.Guard. Keys are ignored here, and input-method
 * text reaches OnKeyPress byte by byte.
 */
#include "ui/qt/list_peer.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "ui/qt/convert.h"
#include "ui/qt/form_window.h"
#include "ui/qt/host.h"
#include "ui/qt/menu_peer.h"

namespace ui::qt {

namespace {

// Meta and any other modifiers are dropped.
ShiftState ShiftOf(Qt::KeyboardModifiers m) {
  ShiftState s = 0;
  if (m & Qt::ShiftModifier) s |= kShift;
  if (m & Qt::ControlModifier) s |= kCtrl;
  if (m & Qt::AltModifier) s |= kAlt;
  return s;
}

}  // namespace

// LinesModel

int LinesModel::rowCount(const QModelIndex& parent) const {
  // A flat list: only the root has rows, and a detached model reports none.
  return parent.isValid() || !list_ ? 0 : list_->Count();
}

QVariant LinesModel::data(const QModelIndex& index, int role) const {
  // Rows past Count give nothing, for a view that asks before a reset has reached it.
  if (!list_ || !index.isValid() || index.row() >= list_->Count()) return {};
  if (role == Qt::DisplayRole)
    return ToQString(list_->Items()[static_cast<std::size_t>(index.row())]);
  // Every row has one height, which setUniformItemSizes relies on.
  if (role == Qt::SizeHintRole) return QSize(1, rowHeight_);
  // The full line shows as a tool tip only when the list is drawn in columns.
  if (role == Qt::ToolTipRole && !list_->ColumnMark().empty()) {
    return ToQString(list_->Items()[static_cast<std::size_t>(index.row())]);
  }
  return {};
}

void LinesModel::Reset(int rowHeight) {
  beginResetModel();
  rowHeight_ = rowHeight;
  endResetModel();
}

// The reset tells the view there are no rows before anything can read the list again.
void LinesModel::Detach() {
  beginResetModel();
  list_ = nullptr;
  endResetModel();
}

// ListPeer

ListPeer::ListPeer(Host& host, ListBox& list, QWidget* parent)
    : QListView(parent), ControlPeer(host, list), lines_(new LinesModel(list, this)) {
  setModel(lines_);
  // Without a column mark the view keeps its default delegate.
  if (!list.ColumnMark().empty()) {
    columns_ = new ColumnDelegate(ToQString(list.ColumnMark()), this);
    setItemDelegate(columns_);
  }
  setUniformItemSizes(true);
  setSelectionMode(list.MultiSelect() ? QAbstractItemView::ExtendedSelection
                                      : QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Scrolling by item makes the scroll bar's value a row index, so it serves as the list's top
  // index both ways.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // Without this attribute no inputMethodEvent arrives.
  setAttribute(Qt::WA_InputMethodEnabled);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& s, const QItemSelection& d) { TakeSelection(s, d); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& c) { TakeCurrent(c); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { TakeTop(v); });
}

ListPeer::~ListPeer() {
  // The view's own teardown moves its selection: that is not the user's doing.
  QObject::disconnect(selectionModel(), nullptr, this, nullptr);
  QObject::disconnect(verticalScrollBar(), nullptr, this, nullptr);
}

void ListPeer::Detach() {
  ControlPeer::Detach();
  lines_->Detach();
}

void ListPeer::Apply(Change what) {
  if (what == Change::Items) {
    ShowLines();
  } else if (what == Change::Selection) {
    ShowSelection();
  }
}

// For example, asked 10 with a 15-pixel font line gives rows of 15.
int ListPeer::RowHeight() const { return std::max(askedHeight_, QFontMetrics(font()).height()); }

void ListPeer::ApplyFontAndColor() {
  ControlPeer::ApplyFontAndColor();
  // A new font can change the row height, and columns must be laid out again.
  if (Model()->ItemHeight() != RowHeight() || columns_) ShowLines();
}

void ListPeer::ShowLines() {
  ListBox& list = *Model();
  // The model's item height is the larger of the one asked for and the font's line height.
  if (askedHeight_ == 0 || list.ItemHeight() != RowHeight()) askedHeight_ = list.ItemHeight();
  const int height = RowHeight();
  if (list.ItemHeight() != height) list.Quietly([&] { list.SetItemHeight(height); });
  lines_->Reset(height);
  if (columns_) {
    QStringList lines;
    for (const std::string_view line : list.Items()) lines << ToQString(line);
    columns_->SetLines(lines);
  }
  ShowSelection();
}

void ListPeer::ShowSelection() {
  const ListBox& list = *Model();
  QItemSelection selection;
  const int count = list.Count();
  // Runs of selected rows become ranges: rows 2, 3, 4 and 7 give [2,4] and [7,7].
  for (int i = 0; i < count;) {
    if (!list.Selected(i)) {
      ++i;
      continue;
    }
    int end = i;
    while (end + 1 < count && list.Selected(end + 1)) ++end;
    selection.select(lines_->index(i), lines_->index(end));
    i = end + 1;
  }
  // Replaces the view's whole selection with the model's.
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  const int current = list.ItemIndex();
  // NoUpdate moves the current row without touching the selection; an index of -1 leaves no
  // current row.
  selectionModel()->setCurrentIndex(current >= 0 ? lines_->index(current) : QModelIndex(),
                                    QItemSelectionModel::NoUpdate);
  // Lays out rows now, so the scroll bar's range fits the new count before the top index is set.
  executeDelayedItemsLayout();
  verticalScrollBar()->setValue(list.TopIndex());
}

void ListPeer::TakeSelection(const QItemSelection& selected, const QItemSelection& deselected) {
  if (applying_ || !control_) return;
  ListBox& list = *Model();
  list.Quietly([&] {
    for (const QItemSelectionRange& r : deselected) {
      for (int row = r.top(); row <= r.bottom(); ++row) list.SetSelected(row, false);
    }
    for (const QItemSelectionRange& r : selected) {
      for (int row = r.top(); row <= r.bottom(); ++row) list.SetSelected(row, true);
    }
  });
}

void ListPeer::TakeCurrent(const QModelIndex& current) {
  if (applying_ || !control_) return;
  ListBox& list = *Model();
  list.Quietly([&] {
    // No current row is stored as -1.
    list.SetItemIndex(current.isValid() ? current.row() : -1);
    // Moving the current row may have scrolled the view.
    list.SetTopIndex(verticalScrollBar()->value());
  });
  // Lets mouseMoveEvent see whether a drag moved the current row.
  currentMoved_ = true;
}

void ListPeer::TakeTop(int value) {
  if (applying_ || !control_) return;
  ListBox& list = *Model();
  list.Quietly([&] { list.SetTopIndex(value); });
}

void ListPeer::Click() {
  if (ListBox* list = Model(); list && list->OnClick) host_.Guard(list->OnClick);
}

void ListPeer::MouseDown(QMouseEvent* e) {
  ListBox* list = Model();
  if (!list || !list->OnMouseDown) return;
  const MouseButton button = e->button() == Qt::RightButton    ? MouseButton::Right
                             : e->button() == Qt::MiddleButton ? MouseButton::Middle
                                                               : MouseButton::Left;
  const QPoint p = e->position().toPoint();
  host_.Guard([&] { list->OnMouseDown(button, ShiftOf(e->modifiers()), p.x(), p.y()); });
}

void ListPeer::keyPressEvent(QKeyEvent* e) {
  // Keys reach the list through the form's one keyboard route only.
  e->ignore();
}

void ListPeer::mousePressEvent(QMouseEvent* e) {
  if (!control_) return;
  if (e->button() == Qt::RightButton) {
    // A right press leaves the selection to the handler, then opens the list's menu.
    setFocus(Qt::MouseFocusReason);
    MouseDown(e);
    // The handler may have let go of the control.
    if (!control_) return;
    if (PopupMenu* menu = control_->GetPopupMenu()) {
      if (auto* form = dynamic_cast<FormWindow*>(window())) {
        form->PopupPeer(*menu).Popup(e->globalPosition().toPoint());
      }
    }
    // The press goes no further, so the view's selection stays as the handler left it.
    e->accept();
    return;
  }
  // Shift+click selects from the same line as Shift+arrows do, which the view does not know.
  const QModelIndex at = indexAt(e->position().toPoint());
  const Qt::KeyboardModifiers mods = e->modifiers();
  if (e->button() == Qt::LeftButton && at.isValid() && (mods & Qt::ShiftModifier) &&
      !(mods & Qt::ControlModifier) && Model()->MultiSelect()) {
    setFocus(Qt::MouseFocusReason);
    // The model picks the range, so the view's own press handling is skipped.
    Model()->SelectRangeTo(at.row());
    Click();
    MouseDown(e);
    e->accept();
    return;
  }
  // The view's selection reaches the model before OnClick runs, and a press on empty space runs no
  // click.
  QListView::mousePressEvent(e);
  if (at.isValid()) Click();
  // A current row moved by this press must not count as a drag later.
  currentMoved_ = false;
  MouseDown(e);
}

void ListPeer::mouseMoveEvent(QMouseEvent* e) {
  currentMoved_ = false;
  QListView::mouseMoveEvent(e);
  // Dragging with the left button runs a click each time the current row moves.
  if (currentMoved_ && (e->buttons() & Qt::LeftButton)) Click();
  currentMoved_ = false;
}

void ListPeer::mouseDoubleClickEvent(QMouseEvent* e) {
  QListView::mouseDoubleClickEvent(e);
  if (e->button() != Qt::LeftButton) return;
  if (ListBox* list = Model(); list && list->OnDblClick) host_.Guard(list->OnDblClick);
}

// The list's menu opens from the right press, so no second menu comes from here.
void ListPeer::contextMenuEvent(QContextMenuEvent* e) { e->accept(); }

void ListPeer::inputMethodEvent(QInputMethodEvent* e) {
  // Characters committed by an input method arrive as typed bytes, like keys.
  ListBox* list = Model();
  e->accept();
  if (!list || !list->OnKeyPress) return;
  // A character of several bytes gives one OnKeyPress call per byte.
  for (char byte : FromQString(e->commitString())) {
    host_.Guard([&] { list->OnKeyPress(byte); });
  }
}

}  // namespace ui::qt
