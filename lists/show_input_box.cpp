// Asking the user for one line of text.
#include <algorithm>

#include "app/zunt1.h"
#include "lists/zuninput.h"
#include "ui/backend.h"

int TFrmZunt::ShowInputBox(std::string_view caption, std::string_view initial, bool combo) {
  TFrmInput& box = *FrmInput;
  // As wide as the list below it, or wider where the caption needs it to be read whole.
  const int width = std::max(ClientWidth(), GetBackend().CaptionWidth(caption));
  box.SetClientWidth(width);
  box.SetLeft(Left());
  box.SetTop(Top() + Height() / 2);
  box.SetCaption(caption);
  ui::Edit& field = combo ? static_cast<ui::Edit&>(box.ComboBox1) : box.Edit1;
  box.Edit1.SetVisible(!combo);
  box.ComboBox1.SetVisible(combo);
  field.SetText(initial);
  field.SelectAll();
  field.SetWidth(width);
  box.SetClientHeight(field.Height());
  box.SetActiveControl(&field);
  return WithoutStayOnTop([&box] { return box.ShowModal(); });
}
