// Who may read and write the files of a database, and the making of them
// (where they lie: IndexPathOf in Engine.h, LockFilePath in Locks.h).
//
// A new data file is its owner's alone (rw-------), or also its owner's
// group's (rw-rw----) when the folder it is made in is shared: a folder
// with the set-group-id bit, whose new files take the folder's group
// (chgrp <group> <folder>; chmod g+ws <folder>). The files that go with a
// data file (its index file, lock file and login delays, and SQLite's log,
// shared-memory and journal files, which SQLite makes the same way) take
// the data file's read and write bits; before the data file exists, the
// bits it is about to have. The umask is not consulted: owner-only is as
// narrow as a database can be, and in a shared folder the group must be
// able to write, or its members could not open the database at all.
#pragma once

#include <string>

#include <sys/types.h>

namespace eng {

// The permission of a new data file at `dataPath`.
mode_t NewDataFileMode(const std::string& dataPath);
// The permission of a new file that goes with the data file at `dataPath`.
mode_t CompanionFileMode(const std::string& dataPath);

// Opens `path` for reading and writing; a file that does not exist yet is
// made with exactly `mode`. With `mustBeNew` an existing file is refused.
// -1 when it cannot be had (errno says why).
int OpenDatabaseFile(const std::string& path, mode_t mode, bool mustBeNew);

}  // namespace eng
