// A harness table for the table control's tests and benchmark: its cells
// are the records of a real engine result set (8 fields of mixed types); it
// notes every hook it is asked and every text handed back, and can be told
// to refuse a hook. With it, the database it reads: made, and filled in
// bulk.
#pragma once

#include "controls/DropListEditor.h"
#include "controls/TableGrid.h"
#include "controls/TableView.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/ResultSet.h"
#include "platform/ksdbeng/Engine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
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
    // Columns with a value list edit in the drop-list editor.
    std::unique_ptr<cCellEditor> NewEditField(cTableGrid& grid, const cRect& frame, int32_t columnId,
                                                 int32_t maxHeight) override
    {
        const auto values = valueLists.find(columnId);
        if (values == valueLists.end())
            return cTableView::NewEditField(grid, frame, columnId, maxHeight);
        return std::make_unique<cDropListEditor>(&grid, grid, frame, uint16_t(columnId), maxHeight, values->second);
    }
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
    std::map<int32_t, std::vector<cString>> valueLists;  // by column id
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

// A new database of the harness fields, left open.
inline void CreateHarnessDatabase(cEngineSession& session)
{
    session.CreateNewDatabase();
    for (const auto& [name, type] : HarnessFields()) {
        eng::FieldFormat format;
        format.type = type;
        eng::FieldId id = 0;
        session.GetDatabase()->CopyStructure(name.c_str(), 0, format, id);
    }
}

// A view info with a column of width 80 for each harness field.
inline std::unique_ptr<cTableViewInfo> HarnessViewInfo(cEngineSession& session)
{
    auto info = std::make_unique<cTableViewInfo>(cFont());
    cEngineFieldCatalog catalog(*session.GetDatabase());
    std::vector<cLayoutField> layout;
    for (uint16_t i = 0; i < HarnessFields().size(); ++i)
        layout.push_back({session.GetDatabase()->GetFieldIdAt(i), false});
    info->BuildColumnsFromLayout(catalog, layout);
    return info;
}

// Adds the records, written in bulk; record i holds texts made from i.
inline void AddHarnessRecords(cEngineSession& session, int32_t count)
{
    static const char* const tags[] = {"red", "blue;green", "", "amber"};
    const eng::SessionNumber sn = session.GetSessionNumber();
    std::vector<eng::FieldId> fields;
    for (uint16_t f = 0; f < HarnessFields().size(); ++f)
        fields.push_back(session.GetDatabase()->GetFieldIdAt(f));
    for (int32_t i = 0; i < count; ++i) {
        const std::string texts[] = {"Row " + std::to_string(i), std::to_string(i * 7 % 100),
                                     std::to_string(i) + ".50", "3/" + std::to_string(i % 28 + 1) + "/2024",
                                     std::to_string(8 + i % 10) + ":30", tags[i % 4], i % 2 ? "Y" : "N",
                                     "Note " + std::to_string(i)};
        eng::RecordHandle h = 0;
        eng::EngNewRecord(sn, h, eng::recordkind::kPlain);
        for (size_t f = 0; f < fields.size(); ++f)
            eng::EngPutFieldText(sn, h, fields[f], texts[f]);
        eng::EngAddRecord(sn, h, 1);
        eng::EngFreeRecord(sn, h);
    }
    eng::EngFinishWrites(sn);
}
