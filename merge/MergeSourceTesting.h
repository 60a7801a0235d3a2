// Test support of the merge over our own databases: a copy of the program's
// sample database in the test's scratch folder, optionally given members
// (an administrator and a clerk who may not see Salary), and a person
// merging whose answers the test scripts.
#pragma once

#include "merge/EngineMergeSource.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mergetest {

// Answers the login with the queued pairs (none left: Cancel), the
// retrieve dialog with the script, and records the progress shown.
class cScriptedSourceUser : public mergesource::cMergeSourceUser {
public:
    std::deque<std::pair<std::string, std::string>> logins;
    int asked = 0;
    std::function<bool(mergesource::cSourceSpecs&)> choose = [](mergesource::cSourceSpecs&) { return true; };
    std::vector<std::pair<std::string, int>> progress;
    bool cancelAtProgress = false;
    bool progressShown = false;

    bool AskLogin(std::string& user, std::string& password) override
    {
        ++asked;
        if (logins.empty())
            return false;
        std::tie(user, password) = logins.front();
        logins.pop_front();
        return true;
    }
    bool ChooseRecords(mergesource::cSourceSpecs& specs) override { return choose(specs); }
    bool BeginProgress() override { return progressShown = true; }
    void ShowProgress(const std::string& phase, int percent) override { progress.emplace_back(phase, percent); }
    bool Cancelled() const override { return cancelAtProgress && !progress.empty(); }
    void EndProgress() override { progressShown = false; }
};

class cSampleSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* extension : {".kdb", ".kdx"})
            std::filesystem::copy_file(std::string(KESTREL_SAMPLE_DATABASE) + extension,
                                       dir.path() / (std::string("Contacts") + extension));
        info.path = Path();
    }
    std::string Path() const { return (dir.path() / "Contacts.kdb").string(); }

    // The copy opened as the program opens it, for the test to change.
    eng::SessionNumber OpenForChanges()
    {
        EXPECT_EQ(eng::EngStartup(), 0);
        eng::EngineParamBlock block;
        Path().copy(block.databasePath, sizeof block.databasePath - 1);
        eng::SessionNumber sn = 0;
        EXPECT_EQ(eng::EngOpenSession(&block, sn, nullptr), 0);
        uint16_t kind = 0;
        uint8_t a = 0, b = 0;
        EXPECT_EQ(eng::EngOpenDatabase(sn, eng::openmode::kProgram, kind, a, b), 0);
        if (b) {
            EXPECT_EQ(eng::EngCompleteOpen(sn), 0);
        }
        return sn;
    }
    void Close(eng::SessionNumber sn)
    {
        EXPECT_EQ(eng::EngCloseDatabase(sn), 0);
        EXPECT_EQ(eng::EngCloseSession(sn), 0);
    }

    // The administrator "Admin" (password "Secret1") and the clerk "Clerk"
    // ("Ledger") in a group that may not see Salary.
    void MakeMembers()
    {
        const eng::SessionNumber sn = OpenForChanges();
        eng::FieldId salary = 0;
        ASSERT_EQ(eng::EngFindFieldId(sn, "Salary", salary), 0);
        auto entry = [&](uint16_t operation, auto&& fill) {
            eng::EntryRequest request;
            request.SetOperation(operation);
            fill(request);
            EXPECT_EQ(eng::EngRequestEntry(sn, &request), 0) << operation;
            return request;
        };
        entry(eng::entryop::kBegin, [](eng::EntryRequest&) {});
        const uint8_t group = entry(eng::entryop::kCreateGroup, [](eng::EntryRequest& r) {
                                  std::string("Staff").copy(r.GroupName(), eng::EntryRequest::kGroupNameSize - 1);
                              }).Slot();
        entry(eng::entryop::kSetFieldState, [&](eng::EntryRequest& r) {
            r.SetSlot(group);
            r.SetArgument(uint16_t(salary));
            r.SetValue(eng::entries::kHidden);
        });
        for (const auto& [name, password, flags, slot] :
             {std::tuple<std::string, std::string, std::string, uint8_t>{"Admin", "Secret1", "1111111", 0},
              {"Clerk", "Ledger", "0001001", group}})
            entry(eng::entryop::kCreate, [&](eng::EntryRequest& r) {
                name.copy(r.Name(), eng::EntryRequest::kNameSize - 1);
                password.copy(reinterpret_cast<char*>(r.Data()), eng::entries::kPasswordBytes - 1);
                for (size_t flag = 0; flag < flags.size(); ++flag)
                    r.Data()[eng::entries::kPermissionFlags + flag] = flags[flag] == '1';
                r.Data()[eng::entries::kGroupByte] = slot;
            });
        entry(eng::entryop::kCommit, [](eng::EntryRequest&) {});
        Close(sn);
    }

    cTestDirectory dir;
    mergesource::cMergeSourceInfo info;
};

}  // namespace mergetest
