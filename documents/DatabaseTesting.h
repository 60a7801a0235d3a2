// Test support of the database document and its session: the program's
// application through its start-up (main window, menus, status bar,
// preferences) over a scratch settings folder; databases with fields,
// members, settings entries and a keyed attribute word in a temporary
// directory; the login dialogs answered as the test queues them; and a
// stand-in for the rooms the database document builds (the structure
// editor, the modes' documents, a first form layout, the assistant's
// dialogs and requests, import, export and copy), which logs what it is
// asked.
#pragma once

#include "app/MeridianApp.h"
#include "app/StartUpTesting.h"
#include "controls/ControlsTesting.h"
#include "core/Length.h"
#include "core/MeridianStatusBar.h"
#include "core/Preferences.h"
#include "documents/Constants.h"
#include "documents/DatabaseDoc.h"
#include "documents/DatabaseSession.h"
#include "documents/DocumentServices.h"
#include "documents/DocumentTreeTesting.h"
#include "documents/LoginDlg.h"
#include "documents/MeridianViewDoc.h"
#include "engine/EngineDatabase.h"
#include "engine/NamedBlock.h"
#include "engine/SessionTestFixture.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace dbtest {

using Log = std::vector<std::string>;
using treetest::As;
using treetest::From;

// ---- Stand-ins of the rooms ----------------------------------------------------

// A parsed request: what it is and what the mode that carries it out
// answers.
struct FakeRequest {
    uint16_t kind = eng::requestkind::kRetrieve;
    uint16_t action = 0;
    std::string name;
    uint16_t answer = 0;
    uint16_t openSpec = 0;
};

// An item of a script: a text the engine cannot read (its status), or a
// request.
struct FakeItem {
    uint16_t parseStatus = 0;
    FakeRequest request;
};

struct FakeDialog {
    std::vector<FakeItem> items;
    bool loaded = true;
    uint16_t result = 2;
    uint16_t followUp = 0;
};

// A view document of a mode: it logs what it is asked and carries out a
// request by answering what the request says, noting whether the database
// wanted the step's questions asked.
class ModeView : public cMeridianViewDoc {
public:
    ModeView(cDatabaseDocBase* database, cEngineSession* session, Log& log, std::string name)
        : cMeridianViewDoc(database, session), log_(log), name_(std::move(name))
    {
    }
    ~ModeView() override { Note("deleted"); }

    cWindow* BuildWindow(cWindow* parent, uint16_t) override
    {
        auto* window = new cDocWindow(parent, this);
        window->Create(0, parent ? parent->GetBounds() : cRect::FromSize(0, 0, 400, 300));
        return window;
    }
    uint32_t GetHelpContext() override { return 0; }
    uint16_t CanClose(uint16_t, uint16_t) override { return closes; }
    uint16_t OpenDocument() override { return opens; }
    void CloseDocument() override
    {
        Note("closed");
        cMeridianViewDoc::CloseDocument();
    }
    uint16_t ExecuteRequest(cParsedRequest* request) override
    {
        const FakeRequest& fake = From<FakeRequest>(*request);
        auto* database = dynamic_cast<cDatabaseDoc*>(GetDatabaseDoc());
        Note("execute " + fake.name + (database && database->GetStepConfirm() ? " asking" : " silently"));
        return fake.answer;
    }
    void RunOperation() override { Note("run"); }
    uint16_t ReservedQuery(uint16_t code) override { return code == kQueryMayLeaveView ? keepsRecord : 0; }
    const std::string& Name() const { return name_; }

    uint16_t closes = 1;
    uint16_t opens = 1;
    // Nonzero: the view holds an unsaved record and may not be left.
    uint16_t keepsRecord = 0;

private:
    void Note(const std::string& what) { log_.push_back(name_ + " " + what); }

    Log& log_;
    std::string name_;
};

// The structure editor of a new database: it makes the fields it is given.
class FakeStructureDoc : public cMeridianDoc {
public:
    FakeStructureDoc(cDatabaseDocBase* database, cEngineSession* session) : cMeridianDoc(database, session) {}
    void CloseDocument() override {}
};

class FakeRooms : public cDocumentServices {
public:
    // The structure editor.
    cMeridianDoc* NewStructureDoc(cDatabaseDocBase& database, cEngineSession& session, uint16_t isNew) override
    {
        if (!isNew)
            return NewView(database, session, "structure");
        if (!structureAvailable)
            return cDocumentServices::NewStructureDoc(database, session, isNew);
        return new FakeStructureDoc(&database, &session);
    }
    uint16_t SaveStructure(cMeridianDoc& document) override
    {
        if (!structureAvailable)
            return cDocumentServices::SaveStructure(document);
        if (fields.empty())
            return 0;
        cEngineDatabase& database = *document.GetSession()->GetDatabase();
        for (const std::string& name : fields) {
            eng::FieldFormat format;
            format.type = 16;
            eng::FieldId id = 0;
            database.CopyStructure(name.c_str(), 0, format, id);
        }
        database.CommitDesignChanges();
        return 1;
    }

    // The modes.
    cMeridianDoc* NewModeDocument(cDatabaseMode mode, cDatabaseDocBase& database, cEngineSession& session,
                                  uint16_t viewChoice) override
    {
        static const char* const names[] = {"", "records", "design", "", "", "update", "delete"};
        const uint16_t number = ModeNumber(mode);
        log.push_back(std::string("build ") + names[number] + (number == 1 && viewChoice ? " as table" : ""));
        if (number == kModeRecordEntry && placeholderRecords)
            return cDocumentServices::NewModeDocument(mode, database, session, viewChoice);
        if (unavailableModes.count(number))
            ThrowNotAvailable();
        return NewView(database, session, names[number]);
    }
    cMeridianDoc* NewReportDesignManager(cDatabaseDocBase& database, cEngineSession& session) override
    {
        return NewView(database, session, "reports");
    }
    void RunReportChoice(cMeridianDoc& manager) override
    {
        log.push_back("report choice of " + static_cast<ModeView&>(manager).Name());
    }
    uint16_t IsEnteringSpec(cMeridianDoc&) override { return enteringSpec; }
    uint16_t IsShowingTableView(cMeridianDoc&) override { return tableView; }
    cRetrieveSpec* GetRecordEntrySpec(cMeridianDoc&) override { return recordSpec.release(); }
    void LoadRecordEntrySpec(cMeridianDoc&, cRetrieveSpec* spec) override
    {
        log.push_back(spec ? "spec loaded" : "spec detached");
        recordSpec.reset(spec);
    }
    void ResetRecordEntrySpec(cMeridianDoc&) override { log.push_back("spec reset"); }
    void StartAddingRecord(cMeridianDoc&) override { log.push_back("start adding"); }

    // The first form layout.
    std::unique_ptr<cPersistentObject> NewFieldLayout(cEngineSession&, const std::vector<int16_t>& ids,
                                                      const cFont&) override
    {
        if (!layoutsAvailable)
            return nullptr;
        log.push_back("field layout of " + std::to_string(ids.size()));
        return treetest::TestLayout::WithFields(int(ids.size()));
    }
    cOwnerDrawItemList* GetToolBarList(uint16_t id) override
    {
        if (failLayoutList) {
            log.push_back("layout list fails");
            throw cMemoryException(64, 1);
        }
        return cDocumentServices::GetToolBarList(id);
    }

    // Import, export and copy.
    uint16_t CopyDatabase(cDatabaseDocBase&, cEngineSession&) override { return Ran("copy"); }
    uint16_t ExportData(cDatabaseDocBase&, cEngineSession&, const char* name) override
    {
        return Ran(std::string("export ") + (name ? name : "(dialog)"));
    }
    uint16_t ImportData(cDatabaseDocBase&, uint16_t isNew) override { return Ran("import " + std::to_string(isNew)); }
    void EndPreview(cMeridianDoc&, uint16_t value) override { log.push_back("end preview " + std::to_string(value)); }

    // The tool bar, while a test wants one.
    cAppToolDirector* GetToolDirector() override
    {
        return withToolBar ? &toolBar : cDocumentServices::GetToolDirector();
    }

    // The assistant's scripts and requests.
    cQRDlgDir* NewScriptDialog(cDatabaseDocBase&, cEngineSession&, const char* name) override
    {
        ++scriptDialogs;
        auto dialog = std::make_unique<FakeDialog>();
        const auto found = scripts.find(name);
        dialog->loaded = found != scripts.end();
        if (dialog->loaded)
            dialog->items = found->second;
        return As<cQRDlgDir>(dialog.release());
    }
    void DeleteAssistantDialog(cQRDlgDir* dialog) override { delete From<FakeDialog>(dialog); }
    uint16_t HasLoadedScript(cQRDlgDir& dialog) override { return From<FakeDialog>(dialog).loaded; }
    uint16_t GetScriptItemCount(cQRDlgDir& dialog) override
    {
        ++runsStarted;
        return uint16_t(From<FakeDialog>(dialog).items.size());
    }
    uint16_t ParseScriptItem(cQRDlgDir& dialog, uint16_t item, cParsedRequest*& request) override
    {
        const FakeItem& at = From<FakeDialog>(dialog).items.at(item);
        if (at.parseStatus)
            return at.parseStatus;
        request = As<cParsedRequest>(new FakeRequest(at.request));
        return 0;
    }
    uint16_t ClarifyScriptItem(cQRDlgDir&, uint16_t item, uint16_t status, uint16_t goOn) override
    {
        log.push_back("clarify " + std::to_string(item) + " " + std::to_string(status) + " " +
                      std::to_string(goOn));
        return clarifyAnswer;
    }
    void DeleteRequest(cParsedRequest* request) override { delete From<FakeRequest>(request); }
    uint16_t GetRequestKind(const cParsedRequest& r) override
    {
        if (duringStep)
            duringStep();
        return From<FakeRequest>(r).kind;
    }
    uint16_t GetRequestActionCode(const cParsedRequest& r) override { return From<FakeRequest>(r).action; }
    uint16_t AppliesToOpenSpec(const cParsedRequest& r) override { return From<FakeRequest>(r).openSpec; }
    cString GetRequestActionName(const cParsedRequest& r) override { return cString(From<FakeRequest>(r).name); }

    ModeView* NewView(cDatabaseDocBase& database, cEngineSession& session, const std::string& name)
    {
        auto* view = new ModeView(&database, &session, log, name);
        if (name == refusingToClose)
            view->closes = 0;
        return view;
    }

    Log log;
    std::vector<std::string> fields{"Name", "City"};
    bool structureAvailable = true;
    bool placeholderRecords = false;
    bool layoutsAvailable = true;
    bool failLayoutList = false;
    std::set<uint16_t> unavailableModes;
    std::string refusingToClose;
    uint16_t enteringSpec = 0;
    uint16_t tableView = 0;
    std::unique_ptr<cRetrieveSpec> recordSpec;
    uint16_t ranAnswer = 1;
    std::map<std::string, std::vector<FakeItem>> scripts;
    uint16_t clarifyAnswer = 0;
    int scriptDialogs = 0;
    int runsStarted = 0;
    // Runs inside every step that reaches its request.
    std::function<void()> duringStep;
    bool withToolBar = false;
    Log toolBarLog;
    treetest::TestToolDirector toolBar{toolBarLog};

private:
    uint16_t Ran(const std::string& what)
    {
        log.push_back(what);
        return ranAnswer;
    }

    cReplacement<cDocumentServices*> installed_{SetDocumentServices, this};
};

// ---- Databases -----------------------------------------------------------------

struct Member {
    std::string name;
    std::string password;
    std::string flags;  // members, structure, mass delete, delete, mass update, design, edit
};

// A settings entry of block 30: the user's key and the start layout.
struct Settings {
    std::string user;
    uint16_t layout;
};

// ---- The login dialog -------------------------------------------------------------

// The login dialog a session shows now, or none.
inline cLoginDlg* LoginDialogUp()
{
    for (eng::SessionNumber sn = 1; sn < 64; ++sn)
        if (auto* session = dynamic_cast<cDatabaseSession*>(cEngineSession::Find(sn)))
            if (cLoginDlg* dialog = session->GetLoginDialog(); dialog && dialog->IsShown())
                return dialog;
    return nullptr;
}

// Answers the login dialogs as they come up, in order: the name and
// password typed (and a new password when given) and OK, or Cancel. Notes
// the name each dialog showed when it came up.
class LoginAnswers {
public:
    struct Answer {
        bool ok;
        std::string user, password, fresh;
    };

    void Ok(std::string user, std::string password, std::string fresh = "")
    {
        answers_.push_back({true, std::move(user), std::move(password), std::move(fresh)});
    }
    void Cancel() { answers_.push_back({false, "", "", ""}); }
    ~LoginAnswers() { *alive_ = false; }
    // Starts answering from the next loop turn on.
    void Arm() { Soon(200); }
    bool Done() const { return answers_.empty(); }

    Log shownNames;

private:
    // A turn still queued when the test ends finds the answers gone.
    void Soon(int patience)
    {
        testkit::RunSoon([this, alive = alive_, patience] {
            if (*alive)
                Next(patience);
        });
    }
    void Next(int patience)
    {
        if (answers_.empty())
            return;
        cLoginDlg* dialog = LoginDialogUp();
        if (!dialog) {
            if (patience > 0)
                Soon(patience - 1);
            return;
        }
        const Answer answer = answers_.front();
        answers_.pop_front();
        cString shown;
        dialog->FindItem(kLoginUserName)->GetText(shown);
        shownNames.push_back(shown.Bytes());
        if (answer.ok) {
            dialog->FindItem(kLoginUserName)->SetText(answer.user.c_str());
            dialog->FindItem(kLoginPassword)->SetText(answer.password.c_str());
            auto* change = dynamic_cast<cCheckBox*>(dialog->FindItem(kLoginChangeBox));
            change->SetCheck(!answer.fresh.empty());
            dialog->DoCommand(kLoginChangeBox, change, 0);
            dialog->FindItem(kLoginNewPassword)->SetText(answer.fresh.c_str());
        }
        dialog->DoCommand(answer.ok ? 2 : 3, nullptr, 0);
        if (!answers_.empty())
            Soon(200);
    }

    std::deque<Answer> answers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- The fixture ----------------------------------------------------------------------

// The program's application through its start-up, the rooms' stand-in and
// message boxes answered and recorded.
class DatabaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        unitBefore_ = GetCurrentUnit();
        app = std::make_unique<cMeridianApp>(&program, resources.get());
        app->RegisterClasses();
        app->InitApplication();
        app->RegisterClipboardFormat();
        ASSERT_TRUE(treetest::testLayoutRegistered);
        boxes = std::make_unique<cMessageBoxScript>();
    }
    void TearDown() override
    {
        boxes.reset();
        app.reset();
        // The start-up set the program-wide length unit from the preferences.
        SetCurrentUnit(unitBefore_);
    }

    std::string PathOf(const std::string& name) const { return (dir.path() / name).string(); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir.path() / name); }
    cPreferences& Preferences() { return *app->GetPreferences(); }
    void UseLoginDefaults(const char* user, const char* password)
    {
        Preferences().SetDefaultUserID(user);
        Preferences().SetDefaultPassword(password);
    }

    // A closed database "<name>.kdb" with fields (of the types fieldTypes
    // names, else text), settings entries, the keyed attribute word and
    // members (in that order: the members lock the rest).
    void MakeDatabase(const std::string& name, const std::vector<std::string>& fieldNames,
                      const std::vector<Member>& members = {}, const std::vector<Settings>& settings = {},
                      uint32_t keyedAttributes = 0)
    {
        cEngineSession session(PathOf(name + ".kdb").c_str());
        session.CreateNewDatabase();
        cEngineDatabase& database = *session.GetDatabase();
        for (const std::string& field : fieldNames) {
            eng::FieldFormat format;
            const auto typed = fieldTypes.find(field);
            format.type = typed != fieldTypes.end() ? typed->second : eng::fieldtype::kText;
            eng::FieldId id = 0;
            database.CopyStructure(field.c_str(), 0, format, id);
        }
        database.CommitDesignChanges();
        if (!settings.empty()) {
            cNamedBlock block(kBlockUserSettings, session);
            for (const Settings& entry : settings) {
                std::vector<uint8_t> bytes = ReadNamedBlockEntry(entry.user, 0, block);
                bytes[kUserSettingsLayoutAt] = uint8_t(entry.layout);
                bytes[kUserSettingsLayoutAt + 1] = uint8_t(entry.layout >> 8);
                WriteNamedBlockEntry(bytes, block);
            }
        }
        if (keyedAttributes) {
            EXPECT_EQ(session.SetKeyedText(cString(), &keyedAttributes), 0);
        }
        for (const Member& member : members) {
            EXPECT_EQ(database.SetEntryData2(enginetest::MemberData(member.password, member.flags, 0), member.name),
                      0);
        }
        if (!members.empty())
            database.CommitEntryRequests();
        session.Close();
    }

    // The texts of the boxes shown since the last call.
    std::vector<std::string> TakeBoxes()
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes->Shown())
            texts.push_back(box.text);
        // The old script hands the presenter back before the new one takes it.
        boxes.reset();
        boxes = std::make_unique<cMessageBoxScript>();
        return texts;
    }
    std::string Text(int16_t group, uint16_t number, const std::vector<std::string>& params = {}) const
    {
        cString text(group, number, resources.get());
        for (size_t i = 0; i < params.size(); ++i)
            text.SubstituteParam(uint16_t(i + 1), params[i].c_str());
        return text.Bytes();
    }
    std::string StatusText() const { return app->GetStatusBar()->GetPaneText(1).Bytes(); }

    cScratchProgram scratch;
    testkit::FakeSecretStore secrets;
    cInstalledControls controls;
    std::unique_ptr<cResourceLibrary> resources = ShippedResources();
    cProgramModule program{resources.get(), scratch.File()};
    cTestDirectory dir;
    FakeRooms rooms;
    std::unique_ptr<cMeridianApp> app;
    std::unique_ptr<cMessageBoxScript> boxes;
    // The field types of the databases MakeDatabase makes, by field name.
    std::map<std::string, uint16_t> fieldTypes;

private:
    uint16_t unitBefore_ = kUnitInch;
};

}  // namespace dbtest
