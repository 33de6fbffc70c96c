// The list's popup menu of favourite programs and the launch-only command.
#include "app/zunt1.h"

// TODO(popup): the popup menu from the "Pop" entries and its handlers.
void TFrmZunt::BuildPopupMenu() {}
void TFrmZunt::AddPopupItem(std::string_view, char) {}
void TFrmZunt::PopupItemClick(ui::MenuItem&) {}
void TFrmZunt::popAppliClick(ui::MenuItem&) {}
void TFrmZunt::mnApplicationClick(ui::MenuItem&) {}
