/*
 * Builds the platform file-operation requests for copy, move, delete and rename, and hands them to
 * the service. TransferRequest first cuts its source text into paths with SplitSources. The
 * requests are plain values, and no state is shared between calls. Delete and rename requests
 * always carry the silent flag; a transfer carries only the multi-destination flag, or no flag.
 */
#include "fileops/requests.h"

#include "text/sjis.h"

namespace zunt {

SourceList SplitSources(std::string_view sources) {
  SourceList list;
  bool ended = false;
  for (std::size_t from = 0;;) {
    const std::size_t bar = text::Find(sources, "|", from);
    // When no "|" follows, npos as the length takes the rest of the text, so the last path needs
    // no closing bar.
    const std::string_view path = sources.substr(from, bar == text::npos ? bar : bar - from);
    // The list ends at its first empty path, as a list of NUL-ended paths does.
    if (path.empty()) ended = true;
    // Once the list has ended, paths are dropped but bars still count: "a|b||c" gives paths a and
    // b, and 3 separators.
    if (!ended) list.paths.emplace_back(path);
    if (bar == text::npos) break;
    ++list.separators;
    from = bar + 1;
  }
  return list;
}

platform::FileOpRequest TransferRequest(std::int32_t kind, std::string_view sources,
                                        std::string_view destination) {
  SourceList list = SplitSources(sources);
  return platform::FileOpRequest{kind == 0 ? platform::foCopy : platform::foMove,
                                 std::move(list.paths), std::string(destination),
                                 list.separators >= 2 ? platform::fofMultiDestFiles : 0u};
}

platform::FileOpRequest DeleteRequest(std::string_view path, bool toTrash) {
  return platform::FileOpRequest{
      platform::foDelete,
      {std::string(path)},
      {},
      toTrash ? platform::fofAllowUndo | platform::fofSilent : platform::fofSilent};
}

platform::FileOpRequest RenameRequest(std::string_view path, std::string_view newPath) {
  return platform::FileOpRequest{
      platform::foRename, {std::string(path)}, std::string(newPath), platform::fofSilent};
}

int PerformRequest(platform::FileOperationService* service,
                   const platform::FileOpRequest& request) {
  return service ? service->Perform(request) : platform::fo_error::kFailed;
}

bool CreateOneFolder(platform::FileOperationService* service, std::string_view path) {
  return service && service->CreateFolder(path);
}

}  // namespace zunt
