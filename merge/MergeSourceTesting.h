// Test support of the merge over our own databases: a copy of the program's
// sample database in the test's scratch folder, optionally given members
// (an administrator and a clerk who may not see Salary), and a person
// merging whose answers the test scripts.
#pragma once

#include "merge/EngineMergeSource.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/testkit/EngineMembersTesting.h"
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
        testkit::MakeAdminAndClerk(sn, salary);
        Close(sn);
    }

    cTestDirectory dir;
    mergesource::cMergeSourceInfo info;
};

}  // namespace mergetest
