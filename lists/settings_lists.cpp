// Adding the folder on show to the go list, and the four families edited as lists.
#include "app/zunt1.h"

// TODO(lists): the go list's add command, the list editor and the four editing commands.
void TFrmZunt::mnAddGoClick(ui::MenuItem&) {}
int TFrmZunt::ShowListEditor(std::string_view) { return 2; }
void TFrmZunt::RemovePrefixEntries(std::string_view) {}
void TFrmZunt::LoadPrefixIntoEditor(std::string_view) {}
void TFrmZunt::mnSetExtappsClick(ui::MenuItem&) {}
void TFrmZunt::mnSetRpopupClick(ui::MenuItem&) {}
void TFrmZunt::KSetGoClick(ui::MenuItem&) {}
void TFrmZunt::mnSetMaskClick(ui::MenuItem&) {}
