// The "programs" choice of the file dialog: only files the user may run, and folders.
#pragma once

#include <QSortFilterProxyModel>

namespace ui::qt {

class ProgramFilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  // On while the dialog's chosen filter is the programs one.
  void SetActive(bool active);
  bool Active() const { return active_; }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

 private:
  bool active_ = true;
};

}  // namespace ui::qt
