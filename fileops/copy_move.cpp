// Copy, move and make shortcut into a folder the user types.
#include "app/zunt1.h"

// TODO(fileops): the transfer commands.
void TFrmZunt::ShellFileOp(std::int32_t, std::string_view, std::string_view) {}
void TFrmZunt::mnCopyClick(ui::MenuItem&) {}
