#pragma once
// Numbered backups beside a saved file, used as a ring.

namespace modelyard {

class FileStream;

// Keeps a backup of the file at `path` under the path with its extension replaced
// by a three-digit number, the first free one from 0 up to `limit` (at most 999;
// out of range means 999). The number after the newest backup is deleted, so one
// gap always follows it and the numbers are reused as a ring. With an open stream
// its content is copied; without one the file itself is moved. A failed copy or
// move is shown as an error; the caller goes on without the backup. Nothing is
// done when the file does not exist. Answers whether a backup was made.
bool makeNumberedBackup(const char* path, FileStream* openStream, int limit);

}  // namespace modelyard
