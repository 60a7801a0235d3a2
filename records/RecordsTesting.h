// Test support of record entry: the documents' database fixture (the
// program's application through its start-up, message boxes answered and
// recorded) with record entry installed in the document tree, a database
// of text fields, records, programs and validations made through the
// engine in a scratch folder, opened by a database document as the user
// opens it; a second engine session on the same file, as another user
// at another station; and the user's paths over a copy of the program's
// sample database, opened with File > Open.
#pragma once

#include "documents/DatabaseTesting.h"
#include "documents/ProgramDocuments.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/ResultSet.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "records/BrowseCursor.h"
#include "records/RecordEditMgrDoc.h"
#include "records/RecordServices.h"
#include "records/RecordSetDoc.h"
#include "records/FormEditDoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rectest {

using Row = std::vector<std::string>;

// The documents' database fixture with record entry in place of the
// stand-in rooms.
class RecordsTest : public dbtest::DatabaseTest {
protected:
    void TearDown() override
    {
        database.reset();
        otherSet.reset();
        other.reset();
        dbtest::DatabaseTest::TearDown();
    }

    // A closed database "<name>.kdb" with text fields, the records given row
    // by row, the field programs by field name ("<" first for an entry
    // program), and validations set after the records were added (so the
    // records may fail them).
    void MakeRecords(const std::string& name, const std::vector<std::string>& fields, const std::vector<Row>& rows,
                     const std::map<std::string, std::string>& programs = {},
                     const std::map<std::string, std::string>& validations = {})
    {
        MakeDatabase(name, fields);
        cEngineSession session(PathOf(name + ".kdb").c_str());
        ASSERT_EQ(session.Open(), 0);
        cEngineDatabase& db = *session.GetDatabase();
        const eng::SessionNumber sn = session.GetSessionNumber();
        for (const Row& row : rows) {
            cEngineRecord record(&session, 1);
            for (size_t i = 0; i < row.size(); ++i)
                record.SetFieldString(db.FindFieldByName(fields[i].c_str()), row[i].c_str());
            record.AddToDatabase(0);
        }
        if (!programs.empty()) {
            cEngineRecord table(&session, 24);
            for (const auto& [field, text] : programs)
                table.SetFieldString(db.FindFieldByName(field.c_str()), text.c_str());
            WriteProgramTable(session, table, 0);
        }
        if (!validations.empty()) {
            eng::RecordHandle texts = 0;
            EXPECT_EQ(eng::EngReadOptionRecordB(sn, texts), 0);
            for (const auto& [field, text] : validations)
                EXPECT_EQ(eng::EngPutFieldText(sn, texts, db.FindFieldByName(field.c_str()), text), 0);
            EXPECT_EQ(eng::EngWriteOptionRecordB(sn, texts), 0);
            eng::EngFreeRecord(sn, texts);
        }
        session.Close();
    }
    // Stores the table's programs as the structure's, with the statement
    // the record-entry program starts at.
    static void WriteProgramTable(cEngineSession& session, cEngineRecord& table, uint16_t recordEntry)
    {
        uint16_t result = 0, number = 0;
        eng::FieldId refused = 0;
        eng::RecordHandle stored = 0;
        EXPECT_EQ(eng::EngWriteFieldTable(session.GetSessionNumber(), table.GetHandle(), 0, result, refused, number,
                                          recordEntry, 0, stored),
                  0);
        EXPECT_EQ(result, 0) << "the programs are written";
    }

    // The database opened as the File menu opens it: in record entry.
    void Open(const std::string& name)
    {
        database = std::make_unique<cDatabaseDoc>(app.get());
        ASSERT_EQ(database->OpenExisting(PathOf(name + ".kdb").c_str()), 1);
        testkit::Pump();
    }
    // Another user's session on the same database.
    cEngineSession& OpenOther(const std::string& name)
    {
        other = std::make_unique<cEngineSession>(PathOf(name + ".kdb").c_str());
        EXPECT_EQ(other->Open(), 0);
        return *other;
    }
    // The other user locks the record at the position; it stays locked
    // while the answer lives.
    std::unique_ptr<cEngineRecord> LockElsewhere(int32_t position)
    {
        otherSet = other->NewWholeDatabaseResultSet();
        std::unique_ptr<cEngineRecord> record = otherSet->FetchAt(uint32_t(position));
        EXPECT_EQ(record->Lock(), 0);
        return record;
    }

    cRecordEditMgrDoc& Manager() const { return dynamic_cast<cRecordEditMgrDoc&>(*database->GetModeDocument()); }
    cRecordSetDoc& Records() const { return *Manager().GetRecordSet(); }
    cFormEditDoc& View() const { return dynamic_cast<cFormEditDoc&>(*Records().GetView()); }
    cEngineSession& Session() const { return *database->GetSession(); }
    eng::FieldId Field(const char* name) const { return Session().GetDatabase()->FindFieldByName(name); }

    // The current record's value of the field as the engine holds it.
    std::string Value(const char* field) const
    {
        cString text;
        Records().GetCursor()->GetRecord()->GetFieldText(Field(field), text);
        return text.Bytes();
    }
    // The stored value of the field in the record at the position, read by
    // a fresh set.
    std::string Stored(int32_t position, const char* field) const
    {
        std::unique_ptr<cResultSet> set = Session().NewWholeDatabaseResultSet();
        std::unique_ptr<cEngineRecord> record = set->FetchAt(uint32_t(position));
        if (!record)
            return "<none>";
        cString text;
        record->GetFieldText(Field(field), text);
        return text.Bytes();
    }
    // The command as a user gives it: its entry on the main window's menu
    // bar, else its tool bar button; the test fails when neither is there
    // and enabled.
    static void Choose(uint16_t command) { testkit::ChooseCommandAsUser(command); }
    // The Records menu's switch between the views, named by the view it
    // shows.
    static void ShowTableView() { testkit::ChooseMenuItem({"Records", "Table View"}); }
    static void ShowFormView() { testkit::ChooseMenuItem({"Records", "Form View"}); }
    cDatabaseDoc* Current() const
    {
        cAppDatabaseDoc* current = app->GetCurrentDatabase();
        return current ? dynamic_cast<cDatabaseDoc*>(&current->GetDocument()) : nullptr;
    }

    uint32_t StoredCount() const
    {
        uint32_t count = 0;
        eng::EngCountAllRecords(Session().GetSessionNumber(), count);
        return count;
    }
    std::string Pane(int index) const { return app->GetStatusBar()->GetPaneText(uint16_t(index)).Bytes(); }

    cRecordServices services;
    // Over the fixture's stand-in rooms, which come back when it goes.
    cReplacement<cDocumentServices*> installed_{SetDocumentServices, &services};
    std::unique_ptr<cDatabaseDoc> database;
    std::unique_ptr<cEngineSession> other;
    std::unique_ptr<cResultSet> otherSet;
};

// A small database of people: names, cities and notes.
inline const std::vector<std::string> kPeopleFields{"Name", "City", "Notes"};
inline const std::vector<Row> kPeople{{"Ann", "Oslo", ""}, {"Bob", "Rome", ""}, {"Cy", "Lima", ""}};

}  // namespace rectest
