// Rename, new folder, delete and refresh.
#include "app/zunt1.h"

// TODO(fileops): the commands on the entries of the folder on show.
void TFrmZunt::mnRenameClick(ui::MenuItem&) {}
void TFrmZunt::mnNewFolderClick(ui::MenuItem&) {}
void TFrmZunt::mnDeleteClick(ui::MenuItem&) {}
void TFrmZunt::mnUpdateClick(ui::MenuItem&) {}
