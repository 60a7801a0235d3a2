// cStructureDoc: the structure editor, the mode document of mode 4 and the
// first step of a new database. It owns the pending field store and shows
// the database's fields in the field table (FieldTable.h), one row each and
// a column per property; its commands open the field definition dialog,
// the property of a column for the current row, and the database's own
// dialogs (members and groups, the protection, the database texts, the
// text table).
//
// New database (DatabaseDoc's File > New):
//   made --DefineNewDatabase, OK applied--> fields defined, answers 1
//        --Cancel or nothing defined--> answers 0, the database has no field
// Mode 4 (StructureServices.h makes it):
//   made --exclusive use refused--> not made: the box says why and the
//        database stays in the mode it was in
//   open --DefineFields--> the dialog's changes applied, the list read again
//   open --the store cannot be read again (after a failed apply)--> the box
//        says so and the editor closes; the program goes on
//   open --CloseDocument--> exclusive use given back
#pragma once

#include "documents/Constants.h"
#include "documents/MeridianViewDoc.h"

#include <cstdint>
#include <memory>

class cFieldTable;
class cFieldTablePrintPane;
class cPendingFieldStore;
class cStructureSettingsItem;
struct UtilCurrencyFormat;
namespace eng {
struct FormatBlock;
}

// The money part of the database's format block as the user's currency
// settings give it: the symbol (at most 5 characters), whether it comes
// before or after the number and with a blank, and the digits.
void TakeMoneyFormat(const UtilCurrencyFormat& currency, eng::FormatBlock& block);

class cStructureDoc : public cMeridianViewDoc {
public:
    // The command that opens the field definition dialog.
    static constexpr uint16_t kCmdDefineFields = 9995;

    // Reads the fields of the session's database; `exclusive` when the
    // document holds one level of the session's exclusive use, given back
    // when it closes.
    cStructureDoc(cDatabaseDocBase* database, cEngineSession* session, bool exclusive);
    ~cStructureDoc() override;

    KS_CLASS_IDENTITY(cStructureDoc, cMeridianViewDoc)

    cPendingFieldStore& GetStore() const { return *store_; }
    // Runs the field definition dialog for a database just made; 1 when
    // fields were defined and are in the engine, and the database has the
    // user's money format.
    uint16_t DefineNewDatabase();
    // Runs the field definition dialog on the database's fields; 1 when
    // changes were applied.
    uint16_t DefineFields();

    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override;
    uint32_t GetHelpContext() override { return 0; }
    uint16_t GetToolBarSet() override { return kToolReportViewLayout; }
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void CloseDocument() override;
    void UpdateCommands(cCommandState& target) override;
    cMenuManager* UpdateMenus(cMenuManager* menus) override;
    // The column descriptions when they fit the block (else 0, nothing
    // written), or the cell the block names made current.
    uint16_t RenderClipboardFormat(uint16_t format, HGLOBAL handle) override;
    // The table follows the store again.
    void FillFieldList();
    cFieldTable* GetFieldTable() const { return table_; }

    // Printing: the field table as it shows, on as many pages across and
    // down as it needs.
    uint16_t BeginPrinting(uint16_t choice, const cRect& page) override;
    uint16_t GetPageCount(const cRect& page, int32_t& across, int32_t& down) override;
    void PrintPage(cPort& port, uint16_t column, uint16_t row) override;
    void EndPrinting() override;

private:
    // After a failure the store is read again; when that fails too the
    // editor cannot go on and closes.
    void ReloadOrClose();
    void CloseBroken();
    // The columns the table shows, chosen in their dialog.
    void ChooseVisibleColumns();
    // The dialogs of the whole database; true when one ran.
    bool RunDatabaseDialog(uint16_t command);
    void EditCurrentProperty(uint16_t command);

    // The table's layout kept in the catalog as "Default": read when the
    // window is built, written when the editor closes.
    void StoreLayout();

    std::unique_ptr<cPendingFieldStore> store_;
    std::unique_ptr<cStructureSettingsItem> settings_;
    cFieldTable* table_ = nullptr;  // owned by the window
    // Only while printing; a hidden child of the window.
    cFieldTablePrintPane* printPane_ = nullptr;
    bool exclusive_;
};
