#include "app/early_listing.h"

#include <bit>

#include "app/settings_rules.h"
#include "text/name_tags.h"
#include "text/sjis.h"
#include "text/strlist.h"

namespace zunt {

namespace {

// The listing the start will ask for, as the main window finds it in its settings and on the
// command line; the main window compares it with its own before it takes anything.
std::optional<EarlyListing::Result> ReadStartFolder(platform::System& os) {
  EarlyListing::Result result;
  result.mask = "*.*";  // a first run's mask
  const std::string iniPath = os.SettingsFile("zunt.ini");
  if (os.FileExists(iniPath)) {
    const std::optional<std::string> bytes = os.ReadWholeFile(iniPath);
    if (!bytes) return std::nullopt;
    const text::StringList settings = text::SplitLines(*bytes);
    const std::string sort = text::Lookup(settings, "Sort");
    const std::optional<std::int32_t> sortKind =
        sort.empty() ? std::optional<std::int32_t>(kByName) : ParseStrictInt(sort);
    if (!sortKind) return std::nullopt;
    result.sortKind = *sortKind;
    result.mask = text::Lookup(settings, "Mask");
  }
  const std::vector<std::string> args = os.Args();
  result.currentDir = args.size() == 1 ? os.ResolveTypedFolder(args[0]) : os.GetCurrentDir();
  if (!text::EndsWithBackslash(result.currentDir)) result.currentDir += "\\";
  // Sizes and times can change in place, where the folder's state does not tell: a watch
  // started before the read does.
  if (ShowsSizeOrTime(result.sortKind)) {
    result.changes = os.WatchChanges(result.currentDir);
    if (!result.changes) return std::nullopt;
  }
  result.folderState = os.FolderState(result.currentDir);
  if (result.folderState.empty()) return std::nullopt;

  const auto start = std::chrono::steady_clock::now();
  const std::string folderName(text::ShownName(FolderNameOf(result.currentDir)));
  const text::StringList maskParts = SplitAt(result.mask, ';');
  FolderQuery query;
  query.currentDir = result.currentDir;
  query.folderName = folderName;
  query.sortKind = result.sortKind;
  query.maskParts = &maskParts;
  // The drive lines that follow, "<X:>" each.
  query.extraLines = static_cast<std::size_t>(std::popcount(os.GetLogicalDrives()));
  query.extraBytes = 5 * query.extraLines;
  result.lines = ReadFolderLines(os, query);
  result.cost = std::chrono::steady_clock::now() - start;
  return result;
}

}  // namespace

EarlyListing::EarlyListing(SystemMaker makeSystem) {
  result_ = std::async(std::launch::async, [makeSystem = std::move(makeSystem)] {
    try {
      const std::unique_ptr<platform::System> os = makeSystem();
      return ReadStartFolder(*os);
    } catch (...) {
      // Anything amiss leaves the start to read the folder itself.
      return std::optional<Result>();
    }
  });
}

EarlyListing::~EarlyListing() {
  if (result_.valid()) result_.wait();
}

std::optional<EarlyListing::Result> EarlyListing::Take() {
  if (!result_.valid()) return std::nullopt;
  return result_.get();
}

}  // namespace zunt
