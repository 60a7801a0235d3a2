// Test helpers of the table control: a harness table whose cells are the
// records of a real engine result set (8 fields of mixed types), that notes
// every hook it is asked and every text handed back, and can be told to
// refuse a hook.
#pragma once

#include "controls/ControlsTesting.h"
#include "controls/TableGrid.h"
#include "controls/TableView.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/ResultSet.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/TestDirectory.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class cHarnessTable : public cTableView {
public:
    cHarnessTable(cView* enclosure, const cRect& frame, cResultSet& records, int32_t rows,
                  std::unique_ptr<cTableViewInfo> info, uint16_t flags = kShowMarkers)
        : cTableView(enclosure, frame, rows, std::move(info), flags), records_(records)
    {
    }

    void GetCellText(int32_t row, int32_t columnId, cString& text) override
    {
        ++cellTexts;
        if (fetchedRow_ != row) {
            fetched_ = records_.FetchAt(uint32_t(row));
            fetchedRow_ = row;
        }
        if (auto edited = edits.find({row, columnId}); edited != edits.end())
            text.Assign(edited->second.c_str());
        else if (fetched_)
            fetched_->GetFieldText(eng::FieldId(columnId), text);
    }
    void SetCellText(int32_t row, int32_t columnId, const cString& text) override
    {
        Note("SetCellText", row, columnId);
        edits[{row, columnId}] = text.Text();
    }
    uint16_t CanClickCell(cPoint point, uint16_t) override { return Note("CanClickCell", point.x, point.y); }
    uint16_t CanDoubleClickCell(cPoint point, uint16_t) override { return Note("CanDoubleClickCell", point.x, point.y); }
    uint16_t CanLeaveCell(int32_t row, int32_t column) override { return Note("CanLeaveCell", row, column); }
    uint16_t CanEnterCell(int32_t row, int32_t column) override { return Note("CanEnterCell", row, column); }
    uint16_t CanEndEdit(int32_t row, int32_t column) override { return Note("CanEndEdit", row, column); }
    uint16_t CanAcceptEdit(int32_t row, int32_t column) override { return Note("CanAcceptEdit", row, column); }
    void OnLayoutChanged() override { calls.push_back("OnLayoutChanged"); }
    void OnColumnResized(int32_t column, int32_t x) override
    {
        Note("OnColumnResized", column, x);
        cTableView::OnColumnResized(column, x);
    }
    void OnColumnMoved(int32_t column, cPoint point) override
    {
        Note("OnColumnMoved", column, point.x);
        cTableView::OnColumnMoved(column, point);
    }

    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    std::map<std::string, uint16_t> refuse;  // hook name -> answer
    std::map<std::pair<int32_t, int32_t>, std::string> edits;
    int64_t cellTexts = 0;

private:
    uint16_t Note(const char* hook, int32_t a, int32_t b)
    {
        calls.push_back(std::string(hook) + " " + std::to_string(a) + " " + std::to_string(b));
        const auto refused = refuse.find(hook);
        return refused == refuse.end() ? 0 : refused->second;
    }

    cResultSet& records_;
    std::unique_ptr<cEngineRecord> fetched_;
    int32_t fetchedRow_ = -1;
};

// The fields of the harness database: one of each kind a table shows.
inline const std::vector<std::pair<std::string, uint16_t>>& HarnessFields()
{
    static const std::vector<std::pair<std::string, uint16_t>> fields{
        {"Name", eng::fieldtype::kText},   {"Amount", eng::fieldtype::kNumber}, {"Price", eng::fieldtype::kMoney},
        {"Day", eng::fieldtype::kDate},    {"Time", eng::fieldtype::kTime},     {"Tags", eng::fieldtype::kKeyword},
        {"Paid", eng::fieldtype::kYesNo},  {"Note", eng::fieldtype::kText}};
    return fields;
}

// A database of the harness fields and `records` records, its whole result
// set, and a table over it in the test window.
class TableTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(eng::EngStartup(), 0);
        session = std::make_unique<cEngineSession>((dir.path() / "table").string().c_str());
        session->CreateNewDatabase();
        for (const auto& [name, type] : HarnessFields()) {
            eng::FieldFormat format;
            format.type = type;
            eng::FieldId id = 0;
            session->GetDatabase()->CopyStructure(name.c_str(), 0, format, id);
        }
    }
    void TearDown() override
    {
        delete std::exchange(table, nullptr);
        records.reset();
        session.reset();
        eng::EngShutdown();
    }

    void AddRecords(int32_t count, bool everyField = true)
    {
        const char* tags[] = {"red", "blue;green", "", "amber"};
        for (int32_t i = 0; i < count; ++i) {
            cEngineRecord record(session.get(), eng::recordkind::kPlain);
            const std::vector<std::string> texts{"Row " + std::to_string(i), std::to_string(i * 7 % 100),
                                                 std::to_string(i) + ".50", "3/" + std::to_string(i % 28 + 1) + "/2024",
                                                 std::to_string(8 + i % 10) + ":30", tags[i % 4],
                                                 i % 2 ? "Yes" : "No", "Note " + std::to_string(i)};
            for (size_t f = 0; f < (everyField ? texts.size() : 1); ++f)
                record.SetFieldText(session->GetDatabase()->GetFieldIdAt(uint16_t(f)), texts[f]);
            record.AddToDatabase(0);
        }
    }

    // The table over every record, built with its panes and shown.
    void MakeTable(int32_t rows, cRect frame = cRect::FromSize(0, 0, 560, 400))
    {
        records = std::make_unique<cResultSet>(*session);
        auto info = std::make_unique<cTableViewInfo>(cFont());
        cEngineFieldCatalog catalog(*session->GetDatabase());
        std::vector<cLayoutField> layout;
        for (uint16_t i = 0; i < HarnessFields().size(); ++i)
            layout.push_back({session->GetDatabase()->GetFieldIdAt(i), false});
        info->BuildColumnsFromLayout(catalog, layout);
        window.SetFrame(cRect::FromSize(0, 0, frame.Width() + 20, frame.Height() + 20));
        table = new cHarnessTable(&window, frame, *records, rows, std::move(info));
        table->CreatePanes();
        table->SetColumnWidths(3, 60, 1.0);
        table->SizePanes();
        table->RefreshAll();
        testkit::Pump();
    }

    cTableGrid& Grid() const { return *table->GetGrid(); }
    // The middle of a cell, in the grid's own (unscrolled) coordinates.
    cPoint CellPoint(int32_t row, int32_t column) const
    {
        cRect rect;
        Grid().CellRect(row, column, rect);
        return {(rect.left + rect.right) / 2 - Grid().GetScrollPosition().x,
                (rect.top + rect.bottom) / 2 - Grid().GetScrollPosition().y};
    }

    cTestDirectory dir;
    std::unique_ptr<cEngineSession> session;
    std::unique_ptr<cResultSet> records;
    cHarnessTable* table = nullptr;
};
