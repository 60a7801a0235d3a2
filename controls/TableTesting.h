// The fixture of the table control's tests: a database of the harness
// fields in a scratch folder, and the harness table over it in the test
// window.
#pragma once

#include "controls/ControlsTesting.h"
#include "controls/ResultSetTableTesting.h"
#include "controls/TableGrid.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/TestDirectory.h"

#include <memory>
#include <vector>

// A database of the harness fields and `records` records, its whole result
// set, and a table over it in the test window.
class TableTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(eng::EngStartup(), 0);
        session = std::make_unique<cEngineSession>((dir.path() / "table").string().c_str());
        CreateHarnessDatabase(*session);
    }
    void TearDown() override
    {
        delete std::exchange(table, nullptr);
        records.reset();
        session.reset();
        eng::EngShutdown();
    }

    void AddRecords(int32_t count) { AddHarnessRecords(*session, count); }

    // The table over every record, built with its panes and shown.
    void MakeTable(int32_t rows, cRect frame = cRect::FromSize(0, 0, 560, 400))
    {
        records = std::make_unique<cResultSet>(*session);
        window.SetFrame(cRect::FromSize(0, 0, frame.Width() + 20, frame.Height() + 20));
        table = new cHarnessTable(&window, frame, *records, rows, HarnessViewInfo(*session));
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
