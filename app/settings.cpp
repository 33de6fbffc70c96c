// Loading and saving zunt.ini, and the font and colour commands.
#include "app/settings_rules.h"
#include "app/texts.h"
#include "app/zunt1.h"
#include "lists/zuninput.h"
#include "ui/backend.h"

namespace {

std::int32_t StrictInt(const text::StringList& settings, std::string_view name) {
  const std::string value = text::Lookup(settings, name);
  const auto number = zunt::ParseStrictInt(value);
  if (!number) throw ui::Error(zunt::NotAnIntegerMessage(value));
  return *number;
}

// Assigns a value to be read back next time: an empty value deletes every line of that name,
// since a later one would otherwise be read in its place.
void Store(text::StringList& settings, std::string_view name, std::string_view value) {
  text::Assign(settings, name, value);
  while (value.empty() && text::IndexOfName(settings, name) >= 0) {
    text::Assign(settings, name, value);
  }
}

}  // namespace

void TFrmZunt::LoadSettings() {
  if (!Os().FileExists(IniPath)) {
    for (const std::string& line : zunt::FirstRunEntries()) {
      const std::size_t eq = line.find('=');
      text::Assign(Settings, line.substr(0, eq), line.substr(eq + 1));
    }
    Mask = "*.*";
    return;
  }
  const auto bytes = Os().ReadWholeFile(IniPath);
  if (!bytes) throw ui::Error(zunt::FormatMessage(zunt::msg::kFileCannotOpen, IniPath));
  Settings = text::SplitLines(*bytes);

  // A file zunt saved holds every key, "Width" first among them, and then every number must
  // be readable. A file written by hand may hold only some keys: those apply, the rest stay as
  // the layout has them, and the next save writes them all.
  const bool complete = !text::Lookup(Settings, "Width").empty();
  const auto has = [this](std::string_view name) { return !text::Lookup(Settings, name).empty(); };
  const auto number = [&](std::string_view name, int fallback) {
    return complete || has(name) ? StrictInt(Settings, name) : fallback;
  };
  ui::Rect bounds;
  bounds.width = number("Width", Width());
  bounds.height = number("Height", Height());
  bounds.left = number("Left", Left());
  bounds.top = number("Top", Top());
  ui::Font font = ListBox1.GetFont();
  font.charset = number("FCharset", font.charset);
  font.color = number("FColor", font.color);
  font.SetHeight(number("FHeight", font.height));
  if (complete || has("FName")) {
    const std::string name = text::Lookup(Settings, "FName");
    font.name = name.size() >= 32 ? name.substr(0, 31) : name;
  }
  // The size decides the height, unless the height is the one that size gives: so a height
  // chosen in the font dialog comes back exactly.
  const int size = number("FSize", font.Size());
  if (size != font.Size()) font.SetSize(size);
  const int background = number("BGColor", ListBox1.GetColor());
  // A missing or empty "Sort" reads as 0: the file written after a run that found no
  // "Sort" has none, and refusing it would refuse every later start.
  const int sortKind = has("Sort") ? StrictInt(Settings, "Sort") : 0;
  if (complete || has("IsFullpath")) {
    mnViewFullpath->SetChecked(text::Lookup(Settings, "IsFullpath") == "1");
  }
  if (complete || has("isStayTop")) {
    mnViewStaytop->SetChecked(text::Lookup(Settings, "isStayTop") == "1");
  }
  SortKind = sortKind;
  // Everything is read before anything is shown, so a bad number changes nothing. Any number
  // is safe: the window is kept on the desktop and large enough to be seen.
  bounds = zunt::ShownBounds(bounds, GetBackend().DesktopArea());
  SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
  ListBox1.SetFont(font);
  ListBox1.SetColor(background);
  SetStayOnTop(mnViewStaytop->Checked());
  if (SortKind == 1) mnSortExt->SetChecked(true);
  if (SortKind == 2) mnSortUpdate->SetChecked(true);
  if (SortKind == 3) mnSortSize->SetChecked(true);
  Mask = text::Lookup(Settings, "Mask");
}

void TFrmZunt::SaveSettings(bool skipGeometry) {
  if (!skipGeometry) {
    Store(Settings, "Width", std::to_string(Width()));
    Store(Settings, "Height", std::to_string(Height()));
    Store(Settings, "Left", std::to_string(Left()));
    Store(Settings, "Top", std::to_string(Top()));
  }
  const ui::Font& font = ListBox1.GetFont();
  Store(Settings, "FCharset", std::to_string(font.charset));
  Store(Settings, "FColor", std::to_string(font.color));
  Store(Settings, "FHeight", std::to_string(font.height));
  Store(Settings, "FName", font.name);
  Store(Settings, "FSize", std::to_string(font.Size()));
  Store(Settings, "BGColor", std::to_string(ListBox1.GetColor()));
  Store(Settings, "IsFullpath", mnViewFullpath->Checked() ? "1" : "0");
  Store(Settings, "isStayTop", mnViewStaytop->Checked() ? "1" : "0");
  Store(Settings, "Mask", Mask);
  if (!Os().WriteWholeFile(IniPath, text::JoinLinesCrLf(Settings))) {
    throw ui::Error(zunt::FormatMessage(zunt::msg::kFileCannotCreate, IniPath));
  }
}

void TFrmZunt::mnSetFontClick(ui::MenuItem&) {
  WithoutStayOnTop([this] {
    ui::Font font = ListBox1.GetFont();
    if (!GetBackend().FontDialog(font)) return;
    ListBox1.SetFont(font);
    if (FrmInput) FrmInput->ApplyListAppearance();
  });
}

void TFrmZunt::mnSetBgcolorClick(ui::MenuItem&) {
  WithoutStayOnTop([this] {
    ui::Color color = ListBox1.GetColor();
    if (!GetBackend().ColorDialog(color)) return;
    ListBox1.SetColor(color);
    if (FrmInput) FrmInput->ApplyListAppearance();
  });
}
