// The database-wide dialogs of the structure editor: the two database texts
// (template 31384) and the protection of the database (31383, with the
// prompt 31382 for the current protection text), and the row order of the
// field table (31390), the columns it shows (31400), and the database's
// formats with its sort order (31230).
//
// The protection text never comes back from the engine: the dialog shows
// whether the database is protected, asks for the current text first (a
// few tries, compared by the engine through its hash) and takes a new one
// only typed twice.
#pragma once

#include "structure/StructureDialog.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>

class cEngineDatabase;
class cEngineSession;

class cDatabaseTextsDlg : public cStructureDialog {
public:
    static constexpr int32_t kFirstLimit = 20;
    static constexpr int32_t kSecondLimit = 10;

    cDatabaseTextsDlg(cWindow* owner, cEngineSession& session);
    KS_CLASS_IDENTITY(cDatabaseTextsDlg, cStructureDialog)

    // Shows the texts and stores both after OK; 1 after OK.
    uint16_t Run() override;

private:
    bool Accept() override;

    cEngineSession& session_;
};

class cPasswordOptionsDlg : public cStructureDialog {
public:
    // The protected bit of the attribute word, and the option boxes 100 +
    // bit for the bits below it.
    static constexpr uint32_t kProtectedBit = 0x80000000u;
    static constexpr uint16_t kProtectBox = 131;
    static constexpr uint16_t kFirstOptionBox = 100;
    static constexpr uint16_t kLastOptionBox = 130;
    static constexpr int kTries = 3;

    cPasswordOptionsDlg(cWindow* owner, cEngineSession& session);
    KS_CLASS_IDENTITY(cPasswordOptionsDlg, cStructureDialog)

    // Asks for the current text of a protected database, then runs the
    // dialog and stores what it says; 1 after OK.
    uint16_t Run() override;

private:
    bool KnowsCurrentText();
    // At OK: checked, then stored.
    bool Accept() override;
    void Store();

    cEngineSession& session_;
    uint32_t attributes_ = 0;
    bool wasProtected_ = false;
};

// The row order of the field table (template 31390): radio buttons 100 to
// 104 for the orders by position, type, index, statement number and name.
class cRowOrderDlg : public cStructureDialog {
public:
    cRowOrderDlg(cWindow* owner, uint16_t order);
    KS_CLASS_IDENTITY(cRowOrderDlg, cStructureDialog)

    // The order chosen, after OK.
    uint16_t GetOrder() const { return order_; }

private:
    bool Accept() override;

    uint16_t order_;
};

// The columns the field table shows (template 31400): a box per column,
// 100 + its bit. The name column always shows.
class cVisibleColumnsDlg : public cStructureDialog {
public:
    cVisibleColumnsDlg(cWindow* owner, uint32_t mask);
    KS_CLASS_IDENTITY(cVisibleColumnsDlg, cStructureDialog)

    // The mask chosen, after OK.
    uint32_t GetMask() const { return mask_; }

private:
    bool Accept() override;

    uint32_t mask_;
};

// The database's money, number, date and time formats and its sort order
// (template 31230). Another sort order re-sorts every index, so it is asked
// about first.
class cDatabaseFormatDlg : public cStructureDialog {
public:
    cDatabaseFormatDlg(cWindow* owner, cEngineDatabase& database, cEngineSession& session);
    KS_CLASS_IDENTITY(cDatabaseFormatDlg, cStructureDialog)

    // Shows the formats and writes what the dialog says after OK; 1 after OK.
    uint16_t Run() override;

private:
    void Fill();
    void FillSortOrders();
    bool Accept() override;
    void StoreBlock();
    // The sort order selected: its place in the engine's list.
    uint16_t ChosenOrder();

    cEngineDatabase& database_;
    cEngineSession& session_;
    eng::FormatBlock block_;
    uint16_t openingOrder_ = 0;
};

// How the engine writes changes to the disk (template 31240): fast, safest
// or normal; a change is told of.
class cEngineOptionDlg : public cStructureDialog {
public:
    cEngineOptionDlg(cWindow* owner, cEngineSession& session);
    KS_CLASS_IDENTITY(cEngineOptionDlg, cStructureDialog)

    uint16_t Run() override;

private:
    bool Accept() override;

    cEngineSession& session_;
    uint16_t value_ = 0;
};

// The command's whole run: the dialog on the session.
uint16_t RunPasswordOptions(cWindow* owner, cEngineSession& session);
