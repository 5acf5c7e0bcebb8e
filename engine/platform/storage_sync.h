#pragma once
// Makes finished writes to the data folder last. On the desktop the files are already on disk;
// a browser keeps the folder in memory and copies it to its IndexedDB. The build chooses which.

namespace engine {

// Called after each completed write to the data folder. Never throws: a failed copy is
// logged, and the next write or the page being hidden tries again.
void SyncStorage();

}  // namespace engine
