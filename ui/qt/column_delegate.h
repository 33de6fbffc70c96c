// Lines of a list box drawn as two columns: the text before a mark, then the rest in a column
// that starts at the same place on every line; a text too long for its column is cut with "…".
#pragma once

#include <QStyledItemDelegate>

namespace ui::qt {

class ColumnDelegate : public QStyledItemDelegate {
 public:
  ColumnDelegate(QString mark, QObject* parent) : QStyledItemDelegate(parent), mark_(mark) {}

  // The lines shown; the second column starts after their widest first part, at most half way.
  void SetLines(const QStringList& lines);

  struct Shown {
    QString first, second;
    int secondLeft = 0;
  };
  // What a line shows in a row of that width, drawn in font.
  Shown Layout(const QFont& font, const QString& line, int width) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  static constexpr int kGap = 8;
  int FirstWidth(const QFont& font) const;

  QString mark_;
  QStringList firsts_;
  // The widest first part, measured once per font.
  mutable QString measuredFont_;
  mutable int firstWidth_ = 0;
};

}  // namespace ui::qt
