// Opening the selected entries: folders change the folder on show, files open with the
// program or window their extension names, shortcut files open their targets.
#include "app/zunt1.h"

// TODO(open): the mode table over the selection and one line's opening.
void TFrmZunt::OpenEntries(std::string_view) {}
bool TFrmZunt::OpenEntry(std::string_view, std::string_view) { return true; }
