// Large pages for the memory of a big listing. Reading and sorting a folder of 100,000 entries
// touches some 3,000 fresh pages; on a virtual machine each first touch of a page is dear, and
// the read of the start folder runs while the toolkit loads beside it. Only hints: where the
// system or the allocator does not follow them, memory comes as before.
#pragma once

#include <string>

namespace platform {

// Lets the allocator serve big blocks from its heaps, which a thread's heap starts with room
// for, rather than map each block on its own: such heaps can then be backed by large pages.
// Call before other threads start. False when the allocator does not take the settings (one
// of a sanitizer serves blocks its own way).
bool ServeBigBlocksFromHeaps();

// Serves blocks asked for from now on as the allocator does by default: big blocks mapped on
// their own, and a heap that shrinks keeps little room, so memory goes back once a big listing
// is left.
void ServeBigBlocksAsUsual();

// Asks for large pages for the heap the calling thread allocates from, when that is a heap of
// the thread's own; false when it is not or the system refuses.
bool UseLargePagesForThreadHeap();

// Whether a folder is known to hold at most some thousands of entries, told by the folder's own
// size, which grows with its entries on the file systems here: too few for its listing to be
// worth large pages (gathering one costs more than the few pages it saves), or a thread that
// reads it ahead at the start. False when it cannot be told.
bool FolderIsSmall(const std::string& hostDir);

}  // namespace platform
