// Test support of the users' paths through the table view: the sample
// database's copy opened in record entry, with the table's cells, their
// points and texts, and what the records hold as a fresh set reads them.
#pragma once

#include "records/SamplePathTesting.h"

#include "platform/win/Constants.h"

#include "controls/TableGrid.h"
#include "core/MenuManager.h"
#include "engine/SavedLayout.h"
#include "layout/LayoutServices.h"
#include "platform/ksscl/Font.h"
#include "records/TableViewDoc.h"
#include "records/TableViewGrid.h"

#include <map>
#include <string>
#include <vector>

namespace rectest {

class TableViewPath : public SamplePathTest {
protected:
    TableViewPath() : SamplePathTest(cRect::FromSize(0, 0, 820, 520)) {}
    cRecordSetDoc& Shown() const
    {
        return *dynamic_cast<cRecordEditMgrDoc&>(*Current()->GetModeDocument()).GetRecordSet();
    }
    cTableEditDoc* Table() const { return dynamic_cast<cTableEditDoc*>(Shown().GetView()); }
    cTableEditGrid& Grid() const { return *Table()->GetGrid(); }
    cTableGrid& Cells() const { return *Grid().GetGrid(); }
    int32_t ColumnOf(const char* field) const
    {
        return Grid().GetColumns().IndexOfId(Current()->GetSession()->GetDatabase()->FindFieldByName(field));
    }
    // The middle of a cell, in the grid pane's own coordinates, scrolled
    // into view first as the user scrolls to a cell before clicking it.
    cPoint CellPoint(int32_t row, int32_t column) const
    {
        Cells().ScrollCellIntoView(row, column);
        testkit::Pump();
        cRect rect;
        Cells().CellRect(row, column, rect);
        return {(rect.left + rect.right) / 2 - Cells().GetScrollPosition().x,
                (rect.top + rect.bottom) / 2 - Cells().GetScrollPosition().y};
    }
    uint32_t FieldNamed(const char* field) const
    {
        return uint32_t(Current()->GetSession()->GetDatabase()->FindFieldByName(field));
    }
    // The name of the field whose cell is in edit.
    std::string EditedField() const
    {
        if (!Cells().IsEditing())
            return "<none>";
        return Current()->GetSession()->GetDatabase()->GetFieldNameString(eng::FieldId(Cells().GetActiveColumnId())).Bytes();
    }
    // The programs of the copy's fields, by field name, before it is opened.
    void WritePrograms(const std::map<std::string, std::string>& programs)
    {
        cEngineSession session(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(session.Open(), 0);
        cEngineRecord table(&session, 24);
        for (const auto& [field, text] : programs)
            table.SetFieldString(session.GetDatabase()->FindFieldByName(field.c_str()), text.c_str());
        WriteProgramTable(session, table, 0);
        session.Close();
    }
    // Forms of the named fields written to the copy's catalog, before it is
    // opened.
    void WriteForms(const std::map<std::string, std::vector<std::string>>& forms)
    {
        cEngineSession session(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(session.Open(), 0);
        for (const auto& [name, fields] : forms) {
            std::vector<int16_t> ids;
            for (const std::string& field : fields)
                ids.push_back(int16_t(session.GetDatabase()->FindFieldByName(field.c_str())));
            cSavedLayout form(session);
            form.SetLayout(BuildDefaultFormLayout(session, ids, cFont()));
            ASSERT_EQ(form.WriteToCatalog(name.c_str(), 0, 0), 0);
        }
        session.Close();
    }
    // Opens the cell of the row and the field's column for editing.
    void EditCell(int32_t row, const char* field)
    {
        testkit::Click(Cells(), CellPoint(row, ColumnOf(field)));
        testkit::PressVirtualKey(VK_RETURN, 0, &Cells());
        ASSERT_EQ(EditedField(), field);
    }
    std::string EditorText() const
    {
        cString text;
        if (Cells().GetEditField())
            Cells().GetEditField()->GetText(text);
        return text.Bytes();
    }
    bool Offered(uint16_t command) const
    {
        cMenuManager& menus = *app->GetMenuManager();
        app->GetCurrentTarget()->UpdateCommands(menus);
        return menus.IsEnabled(command);
    }
    std::string StoredIn(int32_t position, const char* field) const
    {
        std::unique_ptr<cResultSet> set = Current()->GetSession()->NewWholeDatabaseResultSet();
        std::unique_ptr<cEngineRecord> record = set->FetchAt(uint32_t(position));
        cString text;
        record->GetFieldText(Current()->GetSession()->GetDatabase()->FindFieldByName(field), text);
        return text.Bytes();
    }
    // Every record's stored values, in the columns' order, as a fresh set
    // reads them.
    std::vector<Row> StoredRows() const
    {
        std::vector<Row> rows;
        std::unique_ptr<cResultSet> set = Current()->GetSession()->NewWholeDatabaseResultSet();
        for (uint32_t position = 0;; ++position) {
            std::unique_ptr<cEngineRecord> record = set->FetchAt(position);
            if (!record)
                return rows;
            Row& row = rows.emplace_back();
            for (int32_t i = 0; i < Grid().GetColumns().Count(); ++i) {
                cString text;
                record->GetFieldText(eng::FieldId(Grid().GetColumns().At(i)->GetId()), text);
                row.push_back(text.Bytes());
            }
        }
    }
    // What the table shows in the row, in the columns' order.
    Row ShownRow(int32_t row) const
    {
        Row shown;
        for (int32_t i = 0; i < Grid().GetColumns().Count(); ++i) {
            cString text;
            Grid().GetCellText(row, Grid().GetColumns().At(i)->GetId(), text);
            shown.push_back(text.Bytes());
        }
        return shown;
    }
};

}  // namespace rectest
