// Test helpers of the program's start-up: a documents provider whose
// database documents do what the test says and log what they were asked
// (the shipped resources and the scratch program come with it).
#pragma once

#include "app/MeridianApp.h"
#include "core/DocumentsProvider.h"
#include "core/PrefsDatabase.h"
#include "core/ProgramModule.h"
#include "core/ProgramTesting.h"
#include "platform/ksscl/Document.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/testkit/Fakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A database document that opens what the test allows and logs the calls.
class cFakeDatabaseDoc : public cDocument, public cAppDatabaseDoc {
public:
    // What the test sets and what it reads back. Documents hold it by reference, so the log and
    // the counts can still be read after a document is deleted, and the script must outlive every
    // document made from it.
    struct Script {
        // Decides the answer to open, create and create for import alike: 1 when true, 0 when
        // false.
        bool open = true;
        bool mayClose = true;
        // The command the current view's accelerators answer for every key.
        uint16_t viewAccelerator = 0;
        // One line for each logged call, in call order across all documents that share the script,
        // such as "open /data/a.kdb".
        std::vector<std::string> log;
        std::vector<uint16_t> commands;  // the commands it was given
        // Documents constructed and not yet destroyed; 0 shows that the program has let go of all
        // of them.
        int alive = 0;
        // Left empty, the document answers a request for the preferences database with null.
        std::function<std::unique_ptr<cPrefsDatabase>()> makePrefsDatabase;
    };

    explicit cFakeDatabaseDoc(Script& script) : script_(script) { ++script_.alive; }
    ~cFakeDatabaseDoc() override
    {
        --script_.alive;
        // The path is the one last opened or created; a document that had neither logs "deleted "
        // with nothing after it.
        script_.log.push_back("deleted " + path_);
    }

    // The document and the service interface are one object here, so it answers itself.
    cDocument& GetDocument() override { return *this; }
    using cDocument::OpenExisting;
    uint16_t OpenExisting(const cFilePath& path) override { return Note("open", path); }
    uint16_t CreateNew(const cFilePath& path) override { return Note("create", path); }
    uint16_t CreateForImport(const cFilePath& path) override { return Note("create for import", path); }
    void CopyDatabase() override { script_.log.push_back("copy " + path_); }
    void ExportData(uint16_t) override { script_.log.push_back("export " + path_); }
    uint16_t ImportData(uint16_t isNew) override
    {
        // Logs the flag and not the path, as in "import 1", and reports success whatever the
        // script says.
        script_.log.push_back("import " + std::to_string(isNew));
        return 1;
    }
    void ApplyPreferences() override { script_.log.push_back("apply preferences"); }
    std::unique_ptr<cPrefsDatabase> NewPrefsDatabase() override
    {
        // Logged before the maker runs, so the request shows even when the answer is null.
        script_.log.push_back("preferences database");
        return script_.makePrefsDatabase ? script_.makePrefsDatabase() : nullptr;
    }
    uint16_t GetSessionNumber() const override { return 0; }
    cString GetDataPath() const override { return cString(); }
    cString GetIndexPath() const override { return cString(); }
    int16_t GetViewTextGroup() const override { return 0; }
    uint16_t TranslateViewAccelerator(const cMessage&, bool dosKeys) override
    {
        // The message is not looked at: the scripted command answers any key, but only when the
        // caller asks for the DOS keys.
        return dosKeys ? script_.viewAccelerator : 0;
    }
    cWindow* GetWindow() const override { return nullptr; }

    uint16_t CanClose(uint16_t reason, uint16_t ask) override
    {
        // The reason and the ask flag are logged as numbers in that order, as in "close? 1,0
        // /data/a.kdb". The question is logged whether or not closing is allowed.
        script_.log.push_back("close? " + std::to_string(reason) + "," + std::to_string(ask) + " " + path_);
        return script_.mayClose ? 1 : 0;
    }
    uint16_t DoCommand(uint16_t command, cObject* source, uint32_t value) override
    {
        script_.commands.push_back(command);
        // The command is recorded first and then handled as the framework's document handles it,
        // so the recording does not change what the command does.
        return cDocument::DoCommand(command, source, value);
    }

    const std::string& GetPath() const { return path_; }

private:
    // Shared by the three calls that give the document a file. The path is kept even when the
    // script refuses the open, so the later "deleted" line still names the file that was tried.
    uint16_t Note(const char* what, const cFilePath& path)
    {
        path_ = path.GetFullPath().Text();
        script_.log.push_back(std::string(what) + " " + path_);
        return script_.open ? 1 : 0;
    }

    // Refers to the provider's script and is not a copy: a test may change an answer while the
    // document is open, and the next call sees it.
    Script& script_;
    std::string path_;
};

// A recovery that answers the status and users the test gives.
class cFakeRecoverySession : public cRecoverySession {
public:
    cFakeRecoverySession(uint16_t status, std::vector<cString> users, eng::RecoveryLosses lost)
        : status_(status), users_(std::move(users)), lost_(lost)
    {
    }
    uint16_t Recover() override { return status_; }
    // Hands out a copy, so asking again gives the same names.
    std::vector<cString> GetUserNames() override { return users_; }
    eng::RecoveryLosses GetLosses() override { return lost_; }

private:
    uint16_t status_;
    std::vector<cString> users_;
    eng::RecoveryLosses lost_;
};

// Installs itself for its lifetime; file dialogs are the framework's, so a
// FakeFileChooser answers them.
class cFakeDocumentsProvider final : public cDocumentsProvider {
public:
    std::unique_ptr<cAppDatabaseDoc> NewDatabaseDoc(cApplication&) override
    {
        // Documents from one provider share one script; their log lines are told apart by path.
        return std::make_unique<cFakeDatabaseDoc>(script);
    }
    std::unique_ptr<cFileDialog> NewFileDialog(cApplication&, const cFilePath& path,
                                               std::vector<cFileType> filter) override
    {
        return std::make_unique<cSaveFileDialog>(nullptr, path, std::move(filter));
    }
    std::unique_ptr<cFileDialog> OpenFileDialog(cApplication&, const cFilePath& path, std::vector<cFileType> filter,
                                                uint16_t kind, uint16_t flag) override
    {
        return std::make_unique<cOpenFileDialog>(nullptr, path, std::move(filter), kind, flag);
    }
    std::unique_ptr<cRecoverySession> NewRecoverySession(cApplication&, const cFilePath& path) override
    {
        // Logged here because the session itself is not given the path. The line shows that a
        // session was made, not that Recover was called.
        script.log.push_back(std::string("recover ") + path.GetFullPath().Text());
        // The answers are copied into the session now, so a test must set them before the program
        // asks for the recovery; later changes do not reach this session.
        return std::make_unique<cFakeRecoverySession>(recoveryStatus, recoveryUsers, recoveryLost);
    }

    cFakeDatabaseDoc::Script script;
    uint16_t recoveryStatus = 0;
    std::vector<cString> recoveryUsers;
    eng::RecoveryLosses recoveryLost;

private:
    // Declared last, so the provider is installed after the script and the recovery answers exist,
    // and this member is destroyed before them.
    cReplacement<cDocumentsProvider*> installed_{SetDocumentsProvider, this};
};
