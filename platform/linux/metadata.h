// What a copy keeps of its source besides the content: owner, extended attributes (POSIX ACLs
// among them), permission bits and times, each as far as the destination's file system and the
// user's rights allow. What cannot be kept is left quietly, as cp -a leaves it: an owner other
// than the user's own without the right to give it, attributes on a file system without them.
#pragma once

#include <sys/stat.h>

#include "platform/linux/host_calls.h"

namespace platform::host {

// What every new file made in a folder starts with: the owner and group it gets, and whether
// the folder hands it an ACL (the folder has a default ACL). Known once for a folder, it spares
// each file's copy a look at what it started with.
struct NewFileTraits {
  uid_t owner = 0;
  gid_t group = 0;
  bool inheritsAcl = true;
};
NewFileTraits NewFileTraitsOf(HostCalls& calls, int folder);

// The owner, extended attributes, mode and times of the source file open as in (status st)
// onto its open copy out, before the copy gets its name. modeAsMade tells that out was made
// with st's mode already; traits, when known, what out started with.
void KeepFileMetadata(HostCalls& calls, int in, const struct stat& st, int out, bool modeAsMade,
                      const NewFileTraits* traits = nullptr);

// The owner and extended attributes of the entry name in the open folder srcDir (status st),
// not followed, onto the entry toName in the open folder dstDir: for links, pipes, sockets and
// devices, which are never opened. Their mode and times follow after.
void KeepEntryOwnerAndXattrs(HostCalls& calls, int srcDir, const char* name, const struct stat& st,
                             int dstDir, const char* toName);

// A folder just made (open to its maker) as the copy of the open folder in (status st): it
// takes the source's owner, extended attributes and final mode at once, before anything goes
// into it, so that a cancel or a kill midway leaves it as it is meant to be. A mode that would
// shut its owner out (no write or no search right) keeps those two rights for the owner until
// it is filled; its final mode and its times are set once it is filled.
void BeginFolderCopy(HostCalls& calls, int in, const struct stat& st, int made);

}  // namespace platform::host
