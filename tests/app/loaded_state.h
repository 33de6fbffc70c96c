// What a start makes of the settings file, as the user meets it: the window's place, the list's
// font and colours, the view marks, the sort order, the mask and the menus built from the file.
#pragma once

#include <string>
#include <vector>

#include "app/zunt1.h"

struct LoadedState {
  int left = 0, top = 0, width = 0, height = 0;
  ui::Font font;
  ui::Color background = 0;
  bool fullPath = false, stayOnTop = false;
  int sortKind = 0;
  std::string sortMarked;
  std::string mask;
  std::vector<std::string> goMenu, maskMenu, popupMenu;

  bool operator==(const LoadedState&) const = default;
};

inline std::vector<std::string> CaptionsOf(const ui::MenuItem& menu) {
  std::vector<std::string> captions;
  for (int i = 0; i < menu.Count(); ++i) captions.push_back(menu.Item(i).Caption());
  return captions;
}

inline LoadedState StateOf(const TFrmZunt& w) {
  LoadedState s;
  s.left = w.Left();
  s.top = w.Top();
  s.width = w.Width();
  s.height = w.Height();
  s.font = w.ListBox1.GetFont();
  s.background = w.ListBox1.GetColor();
  s.fullPath = w.mnViewFullpath->Checked();
  s.stayOnTop = w.mnViewStaytop->Checked();
  s.sortKind = w.SortKind;
  for (int i = 0; i < w.mnSort->Count(); ++i) {
    if (w.mnSort->Item(i).Checked()) s.sortMarked += w.mnSort->Item(i).Caption();
  }
  s.mask = w.Mask;
  s.goMenu = CaptionsOf(*w.mnGo);
  s.maskMenu = CaptionsOf(*w.mnM);
  s.popupMenu = CaptionsOf(w.PopupMenu1.Items());
  return s;
}
