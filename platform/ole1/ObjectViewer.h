// Handing an object's data to the desktop's own program for its kind. The
// data is written to a private file (owner-only, never executable) whose
// extension comes from the object's class, never from the object, and that
// file is given to xdg-open as one argument. Nothing stored in an object is
// ever run by us.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Opens the file with the desktop's program; false when none could be
// started. Tests install a recorder in place of xdg-open.
using cObjectViewer = std::function<bool(const std::string& file)>;
cObjectViewer SetObjectViewer(cObjectViewer viewer);

// Writes the bytes to a fresh private folder under the name (cut to its
// last path component, kept to letters, digits, '-', '_' and '.', never
// starting with a dot) with the extension, then opens it. The file's path,
// or empty when it could not be written or no viewer started.
std::string ViewObjectData(const std::vector<uint8_t>& bytes, const std::string& name, const std::string& extension);
// Opens a file of the user's own (a link's) where it is.
bool ViewFile(const std::string& file);

// The file name ViewObjectData would use.
std::string SafeViewerFileName(const std::string& name, const std::string& extension);
