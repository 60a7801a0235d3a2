// The two files of a database, as the engine names them.
#include "engine/DatabaseFiles.h"

#include "platform/ksdbeng/Engine.h"

cString DataFileExtension()
{
    return cString(eng::kDataExtension);
}

cString IndexFileOf(const cString& dataPath)
{
    return cString(eng::IndexPathOf(dataPath.Bytes()));
}
