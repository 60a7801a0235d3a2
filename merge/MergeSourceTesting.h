// Test support of the merge over our own databases: a copy of the program's
// sample database in the test's scratch folder, optionally given members
// (an administrator and a clerk who may not see Salary), and a person
// merging whose answers the test scripts; saved retrieves and sorts
// written into the copy's catalog as the program saves them.
#pragma once

#include "merge/EngineMergeSource.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/testkit/EngineMembersTesting.h"
#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    bool EditProgrammedField(const std::vector<std::string>&, std::string&, const mergesource::FormulaCheck&) override
    {
        return false;
    }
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

    // A saved retrieve (kind 8) or sort (kind 9) of the field texts, stored
    // as the program stores one: its stream id, its option bytes (a
    // retrieve's one, all flags clear), the engine's body, the end byte.
    void SaveSpec(uint16_t kind, const std::string& name, const std::vector<std::pair<std::string, std::string>>& texts)
    {
        const eng::SessionNumber sn = OpenForChanges();
        eng::RecordHandle spec = 0;
        ASSERT_EQ(eng::EngNewRecord(sn, spec, eng::recordkind::kSpec), 0);
        for (const auto& [field, text] : texts) {
            eng::FieldId id = 0;
            ASSERT_EQ(eng::EngFindFieldId(sn, field.c_str(), id), 0) << field;
            ASSERT_EQ(eng::EngPutFieldText(sn, spec, id, text), 0) << field;
        }
        const uint16_t options = kind == eng::catalogkind::kRetrieve ? 1 : 0;
        eng::Buffer body(4096);
        uint16_t length = 0;
        ASSERT_EQ(eng::EngSaveSpec(sn, spec, body, kind, options, length), 0);
        std::vector<uint8_t> bytes = {uint8_t(kind == eng::catalogkind::kRetrieve ? 1 : 3)};
        bytes.insert(bytes.end(), body.Data(), body.Data() + length + options);
        bytes.push_back(0);
        eng::EngFreeRecord(sn, spec);
        eng::TransferBlock transfer;
        transfer.totalSize = uint32_t(bytes.size());
        ASSERT_EQ(eng::EngBeginWriteEntry(sn, kind, transfer), 0);
        for (size_t at = 0;;) {
            transfer.chunkLength = uint32_t(std::min<size_t>(transfer.chunkCapacity, bytes.size() - at));
            std::copy_n(bytes.begin() + ptrdiff_t(at), transfer.chunkLength, transfer.chunkBuffer);
            at += transfer.chunkLength;
            const bool last = transfer.chunkLength == 0;
            ASSERT_EQ(eng::EngWriteEntryChunk(sn, transfer), 0);
            if (last)
                break;
        }
        eng::CatalogEntry entry;
        entry.SetKind(kind);
        name.copy(entry.Name(), eng::CatalogEntry::kNameSize - 1);
        ASSERT_EQ(eng::EngStoreCatalogEntry(sn, entry, transfer.storedSize, 1), 0);
        Close(sn);
    }

    cTestDirectory dir;
    mergesource::cMergeSourceInfo info;
};

}  // namespace mergetest
