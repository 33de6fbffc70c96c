/*
 * Draws each list line as two columns split at the mark. SetLines collects the parts before the
 * mark and drops the cached width. FirstWidth measures the widest of those parts once per font.
 * Layout elides both parts to fit their columns. paint has the style draw the item without its
 * text, then draws both parts over it at the computed offset.
 */
#include "ui/qt/column_delegate.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui::qt {

void ColumnDelegate::SetLines(const QStringList& lines) {
  firsts_.clear();
  for (const QString& line : lines) {
    const qsizetype at = line.indexOf(mark_);
    if (at >= 0) firsts_ << line.left(at);
  }
  // Makes the next FirstWidth measure again, even in the same font.
  measuredFont_.clear();
}

int ColumnDelegate::FirstWidth(const QFont& font) const {
  if (measuredFont_ != font.key()) {
    // Whole pixels up: the widest first part must fit uncut.
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& first : firsts_)
      widest = std::max(widest, metrics.horizontalAdvance(first));
    // A widest part of 40.2 pixels gives 42.
    firstWidth_ = static_cast<int>(std::ceil(widest)) + 1;
    measuredFont_ = font.key();
  }
  return firstWidth_;
}

ColumnDelegate::Shown ColumnDelegate::Layout(const QFont& font, const QString& line,
                                             int width) const {
  const QFontMetrics metrics(font);
  const qsizetype at = line.indexOf(mark_);
  if (at < 0) return {metrics.elidedText(line, Qt::ElideRight, width), {}, width};
  // The second column starts after the widest first part plus the gap, but never past half the
  // row. With a widest part of 300 in a 400-pixel row it starts at 200, and the first part is cut
  // to 192.
  const int left = std::min(FirstWidth(font) + kGap, width / 2);
  return {
      metrics.elidedText(line.left(at), Qt::ElideRight, left - kGap),
      metrics.elidedText(line.mid(at + mark_.size()), Qt::ElideRight, std::max(0, width - left)),
      left};
}

void ColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
  QStyleOptionViewItem item(option);
  initStyleOption(&item, index);
  const QString line = item.text;
  // The style then draws the background and selection alone; both parts are drawn over it
  // afterwards.
  item.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
  const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
  const Shown shown = Layout(item.font, line, text.width());
  painter->save();
  painter->setFont(item.font);
  painter->setPen(item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                         : QPalette::Text));
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  painter->drawText(text, flags, shown.first);
  painter->drawText(text.adjusted(shown.secondLeft, 0, 0, 0), flags, shown.second);
  painter->restore();
}

}  // namespace ui::qt
