// Test support of import, export and copy: record entry's fixture (the
// program's application and its commands) with the exchange room installed
// in the document tree, databases made in a scratch folder, and what
// outside readers (python3's csv module, dbfread and xlrd) read of the
// files written.
#pragma once

#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/ResultSet.h"
#include "exchange/Constants.h"
#include "exchange/CopyDbDlg.h"
#include "exchange/ExchangeServices.h"
#include "platform/dbtables/DbaseTesting.h"
#include "platform/ksscl/Constants.h"
#include "platform/testkit/DialogScript.h"
#include "platform/testkit/GuiTest.h"
#include "records/RecordsTesting.h"

#include <functional>

#include <fstream>
#include <string>
#include <vector>

namespace exchangetest {

using Rows = dbtables::test::Rows;

// The rows of a delimited file as python3's csv module reads them, in the
// encoding Python names (the DOS page unless told).
inline Rows CsvRows(const std::filesystem::path& path, const char* delimiter = ",", const char* encoding = "cp437")
{
    const std::filesystem::path reader = std::filesystem::path(KESTREL_TEXT_FIXTURES) / "csv-rows.py";
    return dbtables::test::RowsOf("/usr/bin/python3 '" + reader.string() + "' '" + path.string() + "' '" + delimiter +
                                  "' '" + encoding + "'");
}

// The rows of a worksheet as python3-xlrd (or ssconvert) reads them.
inline Rows SheetRows(const std::filesystem::path& path)
{
    const std::filesystem::path reader = std::filesystem::path(KESTREL_SHEET_FIXTURES) / "their-rows.py";
    return dbtables::test::RowsOf("/usr/bin/python3 '" + reader.string() + "' '" + path.string() + "'");
}

class ExchangeTest : public rectest::RecordsTest {
protected:
    void WriteFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    // A closed database with fields of the types, and the rows as records.
    void MakeTyped(const std::string& name, const std::vector<std::pair<std::string, uint16_t>>& fields,
                   const std::vector<std::vector<std::string>>& rows)
    {
        cEngineSession session(PathOf(name + ".kdb").c_str());
        ASSERT_EQ(session.CreateNewDatabase(), 0);
        cEngineDatabase& database = *session.GetDatabase();
        std::vector<eng::FieldId> ids;
        for (const auto& [field, type] : fields) {
            eng::FieldFormat format;
            format.type = type;
            eng::FieldId id = 0;
            ASSERT_EQ(database.CopyStructure(field.c_str(), 0, format, id), 0);
        }
        ASSERT_EQ(database.CommitDesignChanges(), 0);
        for (const auto& row : rows) {
            cEngineRecord record(&session, 1);
            for (size_t i = 0; i < row.size(); ++i)
                record.SetFieldString(database.FindFieldByName(fields[i].first.c_str()), row[i].c_str());
            ASSERT_EQ(record.AddToDatabase(0), 0);
        }
        session.Close();
    }
    // Every record of the session, each as its fields' texts in field order.
    static Rows Records(cEngineSession& session)
    {
        Rows rows;
        cEngineDatabase& database = *session.GetDatabase();
        std::unique_ptr<cResultSet> all = session.NewWholeDatabaseResultSet();
        for (std::unique_ptr<cEngineRecord> record = all->FetchNext(); record; record = all->FetchNext()) {
            std::vector<std::string> row;
            for (uint16_t i = 0; i < database.GetFieldCount(); ++i) {
                cString text;
                row.push_back(record->GetFieldText(database.GetFieldIdAt(i), text).Bytes());
            }
            rows.push_back(row);
        }
        return rows;
    }
    static std::vector<std::string> FieldNames(cEngineSession& session)
    {
        std::vector<std::string> names;
        cEngineDatabase& database = *session.GetDatabase();
        for (uint16_t i = 0; i < database.GetFieldCount(); ++i)
            names.push_back(database.GetFieldNameString(database.GetFieldIdAt(i)).Bytes());
        return names;
    }

    // Clicks the dialog's control where the user would: a check box on its
    // box, a button in its middle.
    static void ClickItem(cDialog& dialog, uint16_t id, bool onBox = false)
    {
        const cView* item = dialog.FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        const cRect frame = item->GetFrame();
        testkit::ClickAsUser(*item, {onBox ? 5 : frame.Width() / 2, frame.Height() / 2});
    }
    // The copy dialog once it is up: the design and the records clicked as
    // asked, the next step watched for, then OK.
    static void WhenCopyChoiceUp(bool design, bool records, std::function<void(exchange::cCopyDbDlg&)> next = {})
    {
        testkit::WhenUp<exchange::cCopyDbDlg>([=](exchange::cCopyDbDlg& dialog) {
            if (design)
                ClickItem(dialog, exchange::kCopyDesignCheck, true);
            if (records)
                ClickItem(dialog, exchange::kCopyRecordsCheck, true);
            if (next)
                next(dialog);
            ClickItem(dialog, kCmdOk);
        });
    }

    cExchangeServices exchange;
    cReplacement<cDocumentServices*> installed_{SetDocumentServices, &exchange};
};

}  // namespace exchangetest
