#include "platform/linux/metadata.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform::host {

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";
constexpr mode_t kOwnerFills = S_IWUSR | S_IXUSR;

// An entry to read or write attributes of: the open entry fd, or, when link is given, the
// entry of that name in the open folder fd.
struct Place {
  int fd;
  const char* link = nullptr;
};

// Gives the owner's entry of a POSIX ACL, as the kernel stores it (a 4-byte version, then
// 8-byte entries of a 16-bit tag, 16-bit rights and 32-bit id, little-endian), the rights to
// write and search.
void OpenToOwner(std::string& acl) {
  constexpr unsigned char kUserObj = 0x01;
  for (std::size_t at = 4; at + 8 <= acl.size(); at += 8) {
    if (static_cast<unsigned char>(acl[at]) == kUserObj && acl[at + 1] == 0) {
      acl[at + 2] = static_cast<char>(acl[at + 2] | 0x03);
    }
  }
}

// The owner first, then the group alone where the user may only give that (a group they are
// in), as cp -a does; neither is an error.
void KeepOwner(HostCalls& calls, Place to, const struct stat& st,
               const NewFileTraits* traits = nullptr) {
  if (traits && traits->owner == st.st_uid && traits->group == st.st_gid) return;
  const int dir = to.fd;
  const char* name = to.link ? to.link : "";
  const int flags = to.link ? AT_SYMLINK_NOFOLLOW : AT_EMPTY_PATH;
  // A change of owner is written to the journal even when it changes nothing: look first.
  struct stat now;
  if (calls.StatAt(dir, name, now, flags) == 0 && now.st_uid == st.st_uid &&
      now.st_gid == st.st_gid) {
    return;
  }
  if (calls.ChownAt(dir, name, st.st_uid, st.st_gid, flags) == -EPERM) {
    calls.ChownAt(dir, name, static_cast<uid_t>(-1), st.st_gid, flags);
  }
}

// Copies every extended attribute the source has; one the destination refuses (a file system
// without them, a name space the user may not write) is passed over. An ACL the copy took
// from its new folder's default ACL, where the source has none, goes again. Returns whether
// the copy's mode bits may have changed meanwhile.
bool KeepXattrs(HostCalls& calls, Place from, Place to, bool folder, bool openToOwner,
                const NewFileTraits* traits = nullptr) {
  std::string names;
  if (calls.ListXattrs(from.fd, from.link, names) < 0) names.clear();
  bool access = false;
  bool byDefault = false;
  std::string value;
  for (std::size_t at = 0; at < names.size();) {
    std::size_t end = names.find('\0', at);
    if (end == std::string::npos) end = names.size();
    const std::string name = names.substr(at, end - at);
    at = end + 1;
    if (name.empty() || calls.GetXattr(from.fd, from.link, name.c_str(), value) < 0) continue;
    if (name == kAccessAcl) {
      access = true;
      if (openToOwner) OpenToOwner(value);
    }
    byDefault = byDefault || name == kDefaultAcl;
    calls.SetXattr(to.fd, to.link, name.c_str(), value);
  }
  // Looked for first, as a removal is written to the journal even when there is nothing.
  const auto inherited = [&](const char* acl) {
    return calls.GetXattr(to.fd, to.link, acl, value) == 0 &&
           calls.RemoveXattr(to.fd, to.link, acl) == 0;
  };
  bool modeChanged = access;
  if (!access && (!traits || traits->inheritsAcl) && inherited(kAccessAcl)) modeChanged = true;
  if (folder && !byDefault) inherited(kDefaultAcl);
  return modeChanged;
}

}  // namespace

NewFileTraits NewFileTraitsOf(HostCalls& calls, int folder) {
  NewFileTraits traits;
  struct stat st;
  if (calls.StatAt(folder, "", st, AT_EMPTY_PATH) != 0) return traits;
  traits.owner = geteuid();
  traits.group = (st.st_mode & S_ISGID) ? st.st_gid : getegid();
  std::string acl;
  traits.inheritsAcl = calls.GetXattr(folder, nullptr, kDefaultAcl, acl) != -ENODATA;
  return traits;
}

void KeepFileMetadata(HostCalls& calls, int in, const struct stat& st, int out, bool modeAsMade,
                      const NewFileTraits* traits) {
  KeepOwner(calls, {out}, st, traits);
  // A new owner clears the set-id bits, and an ACL sets the mode bits: the mode comes after.
  const bool modeChanged = KeepXattrs(calls, {in}, {out}, false, false, traits);
  if (!modeAsMade || modeChanged) calls.Fchmod(out, st.st_mode & 07777);
  const timespec times[2] = {st.st_atim, st.st_mtim};
  calls.Futimens(out, times);
}

void KeepEntryOwnerAndXattrs(HostCalls& calls, int srcDir, const char* name, const struct stat& st,
                             int dstDir, const char* toName) {
  KeepOwner(calls, {dstDir, toName}, st);
  KeepXattrs(calls, {srcDir, name}, {dstDir, toName}, false, false);
}

void BeginFolderCopy(HostCalls& calls, int in, const struct stat& st, int made) {
  const mode_t mode = st.st_mode & 07777;
  const bool ownerFills = (mode & kOwnerFills) == kOwnerFills;
  KeepOwner(calls, {made}, st);
  KeepXattrs(calls, {in}, {made}, true, !ownerFills);
  calls.Fchmod(made, mode | kOwnerFills);
}

}  // namespace platform::host
