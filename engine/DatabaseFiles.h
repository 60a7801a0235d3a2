// The two files of a database as the engine names them, for the places that
// name them without a session of their own: the file dialogs, the command
// line. A session answers for its own database (cEngineSession::DataPath,
// IndexPath). Nothing in the program builds these names itself.
#pragma once

#include "platform/kssclutl/String.h"

// The data file's extension, without the dot.
cString DataFileExtension();
// The index file that goes with a data file.
cString IndexFileOf(const cString& dataPath);
