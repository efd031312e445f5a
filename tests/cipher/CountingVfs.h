#ifndef COUNTINGVFS_H
#define COUNTINGVFS_H

// A VFS for tests that sits below the codec: it counts writes, can kill the
// process right after a chosen write (a crash at that point), and counts the
// temporary files that reach it.
namespace CountingVfs {

// Registers it as SQLite's default; call before the codec registers itself.
bool install();

void reset();
// Kill the process (SIGKILL) right after this write; 0 = never.
void killAfterWrite(long n);
long writes();
long temporaryOpens();

} // namespace CountingVfs

#endif
