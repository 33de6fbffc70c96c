/*
 * Builds the main window and its helper forms, links them to each other by plain pointers, and
 * runs the backend's loop. An exception that escapes is shown as an error, and 0 is returned
 * either way.
 */
#include "app/program.h"

#include <memory>

#include "app/zunt1.h"
#include "lists/zunedext.h"
#include "lists/zuninput.h"
#include "lists/zunlist.h"
#include "ui/backend.h"

namespace zunt {

int RunProgram(ui::Backend& backend, const Services& services) {
  try {
    // The forms live in unique_ptrs in this scope, so they are destroyed after Run returns, in
    // reverse order of creation.
    auto FrmZunt = std::make_unique<TFrmZunt>(backend, services);
    auto FrmInput = std::make_unique<TFrmInput>(backend, *FrmZunt);
    FrmZunt->FrmInput = FrmInput.get();
    auto FrmList = std::make_unique<TFrmList>(backend);
    auto FrmEdExt = std::make_unique<TFrmEdExt>(backend, services.systemPathOf);
    FrmZunt->FrmList = FrmList.get();
    FrmZunt->FrmEdExt = FrmList->FrmEdExt = FrmEdExt.get();
    backend.Run(*FrmZunt);
  } catch (const std::exception& e) {
    backend.ShowError(e.what());
  }
  return 0;
}

}  // namespace zunt
