// The application's chores.
#include "app/AppChores.h"

#include "app/MeridianApp.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Window.h"

// Each chore here turns what it stored when it was posted into one call on the application or a
// command's handler, and returns the outcome as an int; a command without a target gives 0.
int cCommandChore::Do()
{
    return target_ ? target_->DoCommand(command_, nullptr, 0) : 0;
}

int cQuitChore::Do()
{
    return application_.DoCommand(kCmdQuit, application_.GetMainWindow(), 1);
}

int cCreateDatabaseChore::Do()
{
    return application_.CreateDatabase(0, path_) ? 1 : 0;
}

int cOpenDatabaseChore::Do()
{
    return application_.OpenDatabase(path_, 0) ? 1 : 0;
}

int cCloseDatabaseChore::Do()
{
    return application_.CloseDatabase(document_);
}

int cOpenMruChore::Do()
{
    return application_.OpenMruEntry(index_) ? 1 : 0;
}
