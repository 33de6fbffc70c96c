/*
 * Records each request and folder creation and answers from a script of results. When a request
 * succeeds and carryOut is set, it replays the request on the FakeSystem: copy, move and rename go
 * through Place, and move, rename and delete remove the source. As a result, later searches on the
 * fake see the change.
 */
#include "platform/fake_file_operations.h"

#include "text/sjis.h"

namespace platform {

int FakeFileOperations::Perform(const FileOpRequest& request) {
  requests.push_back(request);
  int result = 0;
  if (!results.empty()) {
    result = results.front();
    results.pop_front();
  }
  // The request is recorded before this point, so a failed or declined request still shows in
  // requests but changes nothing.
  if (result != 0 || !carryOut) return result;
  for (const std::string& source : request.sources) {
    // For a destination of C:\dst and a source of C:\a\f.txt, copy and move place the entry at
    // C:\dst\f.txt. Rename ignores into and takes destination as the full new path.
    std::string into = request.destination;
    if (!text::EndsWithBackslash(into)) into += '\\';
    switch (request.operation) {
      case foCopy:
        Place(source, into + std::string(text::NamePart(source)));
        break;
      case foMove:
        Place(source, into + std::string(text::NamePart(source)));
        os_.Remove(source);
        break;
      case foRename:
        Place(source, request.destination);
        os_.Remove(source);
        break;
      case foDelete:
        os_.Remove(source);
        break;
      // Any other operation code is recorded and answered but changes nothing.
      default:
        break;
    }
  }
  return result;
}

bool FakeFileOperations::CreateFolder(std::string_view path) {
  foldersAsked.emplace_back(path);
  std::string folder(path);
  if (text::EndsWithBackslash(folder)) folder.pop_back();
  const std::string parent(text::FolderPart(folder));
  // A parent of three characters or fewer, such as a drive root, is not looked up and so counts as
  // existing.
  if (text::NamePart(folder).empty() || os_.FindName(folder, faAnyFile, kNameOnly) ||
      (parent.size() > 3 && !os_.FindName(parent, faAnyFile, kNameOnly))) {
    return false;
  }
  os_.AddFolder(folder);
  return true;
}

void FakeFileOperations::Place(std::string_view from, std::string_view to) {
  // Only the entry itself is placed, with its attributes, size and time. A folder's contents are
  // not copied.
  const auto search = os_.FindName(from, faAnyFile, kAllDetails);
  SearchRec rec;
  if (!search || !search->Next(rec)) return;
  if (rec.attr & faDirectory) {
    os_.AddFolder(to, rec.attr);
  } else {
    os_.AddFile(to, rec.size, rec.time, rec.attr);
  }
}

}  // namespace platform
