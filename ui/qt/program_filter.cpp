/*
 * A proxy over the file dialog's model that, while active, shows only folders and executable
 * files; SetActive refilters only on a real change.
 */
#include "ui/qt/program_filter.h"

#include <QFileSystemModel>

namespace ui::qt {

void ProgramFilter::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  invalidateFilter();
}

bool ProgramFilter::filterAcceptsRow(int row, const QModelIndex& parent) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  // Rows pass unfiltered when inactive or when the source is not a file-system model.
  if (!active_ || !files) return true;
  const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
  return info.isDir() || info.isExecutable();
}

}  // namespace ui::qt
