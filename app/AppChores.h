// The application's chores: work posted from a command or a key that runs
// later, once, from the message loop, after the message that asked for it
// has been handled. Each waits while the program is busy or inside an
// engine callback (cChore::WaitsWhileBusy), so that none runs in the middle
// of work that pumps messages.
#pragma once

#include "platform/ksscl/Chore.h"
#include "platform/kssclutl/FilePath.h"

#include <cstdint>

class cAppDatabaseDoc;
class cHandler;
class cMeridianApp;

// A command for a handler, as the frame's key filter found it.
class cCommandChore : public cChore {
public:
    cCommandChore(cHandler* target, uint16_t command) : target_(target), command_(command) {}

    const char* GetClassName() const override { return "cCommandChore"; }
    // The target's DoCommand with the command.
    int Do() override;
    bool WaitsWhileBusy() const override { return true; }

    cHandler* GetTarget() const { return target_; }
    uint16_t GetCommand() const { return command_; }

private:
    cHandler* target_;
    uint16_t command_;
};

// The base of the chores that do the application's database work.
class cAppChore : public cChore {
public:
    explicit cAppChore(cMeridianApp& application) : application_(application) {}

    bool WaitsWhileBusy() const override { return true; }

protected:
    cMeridianApp& application_;
};

// The quit command, as the main window would send it.
class cQuitChore : public cAppChore {
public:
    using cAppChore::cAppChore;
    const char* GetClassName() const override { return "cQuitChore"; }
    int Do() override;
};

// Creates a new database at the path; 1 when a document resulted.
class cCreateDatabaseChore : public cAppChore {
public:
    cCreateDatabaseChore(cMeridianApp& application, const cFilePath& path) : cAppChore(application), path_(path) {}
    const char* GetClassName() const override { return "cCreateDatabaseChore"; }
    int Do() override;

private:
    cFilePath path_;
};

// Opens the database at the path; 1 when a document resulted.
class cOpenDatabaseChore : public cAppChore {
public:
    cOpenDatabaseChore(cMeridianApp& application, const cFilePath& path) : cAppChore(application), path_(path) {}
    const char* GetClassName() const override { return "cOpenDatabaseChore"; }
    int Do() override;
    const cFilePath& GetPath() const { return path_; }

private:
    cFilePath path_;
};

// Closes the database document (nothing when it has gone since).
class cCloseDatabaseChore : public cAppChore {
public:
    cCloseDatabaseChore(cMeridianApp& application, cAppDatabaseDoc* document)
        : cAppChore(application), document_(document)
    {
    }
    const char* GetClassName() const override { return "cCloseDatabaseChore"; }
    int Do() override;

private:
    cAppDatabaseDoc* document_;
};

// Opens entry `index` of the recent-file list; 1 when a document resulted.
class cOpenMruChore : public cAppChore {
public:
    cOpenMruChore(cMeridianApp& application, uint16_t index) : cAppChore(application), index_(index) {}
    const char* GetClassName() const override { return "cOpenMruChore"; }
    int Do() override;

private:
    uint16_t index_;
};
