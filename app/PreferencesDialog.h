// cPreferencesDialog: the preferences command's dialog. A list of three
// categories on the left (Startup, Application, Database, each a picture
// over its name) chooses the page shown in the area on the right. Each page
// keeps its own copy of the settings it shows; only OK copies the pages'
// values into the preferences, writes the INI file and, with a database
// open, stores the start layout in the user's settings entry of the
// database. Cancel leaves all of them as they were.
//
//   Setup --> page of item 0 shown
//   page shown --another category chosen (SelectPage)--> its page shown
//                                         (the old page read back, hidden)
//   page shown --OK (ApplyPages)--> page read back, hidden; every page
//                applied; preferences written --> closed, result 2
//   page shown --Cancel--> closed, result 3
//
// Invariants:
//   1. At most one page shows; its controls exist only while it shows, and
//      hiding a page always reads its controls back first.
//   2. The list owns the items and they the pages; the dialog deletes the
//      shown page's controls before the list goes.
#pragma once

#include "core/BaseDialog.h"

#include <cstdint>

class cOwnerDrawBitmapListBox;
class cOwnerDrawBitmapStrObject;
class cPreferences;
class cPrefsDatabase;
class cPrefsPage;
class cView;

class cPreferencesDialog : public cBaseDialog {
public:
    // `database` is the open database (not owned), or none. The template
    // is loaded here.
    cPreferencesDialog(cWindow* parent, cPreferences& preferences, cPrefsDatabase* database);
    cPreferencesDialog(cWindow* parent, cPreferences& preferences);
    ~cPreferencesDialog() override;

    KS_CLASS_IDENTITY(cPreferencesDialog, cBaseDialog)

    // Setup, then the modal run; 2 after OK, 3 after Cancel.
    uint16_t Run() override;
    // OK applies the pages first; every command then goes to the base.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // The category list's choice shows its page.
    void OnListNotify(cView* list) override;

    // Finds the list and the page area, builds the pages and shows the
    // first.
    virtual void Setup();
    // The three pages and their list items; a failure deletes what was
    // built and passes on (a name not found shows the low-memory message
    // first).
    virtual void BuildPages();
    // Hides the shown page, applies every page and writes the preferences;
    // a failure of the program's kind is reported and the dialog closes as
    // usual.
    virtual void ApplyPages();
    // Hides the page shown and shows the one of the list's selection.
    virtual void SelectPage(cOwnerDrawBitmapListBox& list);

    cPreferences& GetPreferences() const { return preferences_; }
    cPrefsDatabase* GetDatabase() const { return database_; }
    cOwnerDrawBitmapListBox* GetCategoryList() const { return categories_; }
    // The parent of the pages' controls.
    cView* GetPageArea() const { return pageArea_; }
    cPrefsPage* GetCurrentPage() const;

private:
    cPrefsDatabase* database_;
    cPreferences& preferences_;
    cOwnerDrawBitmapListBox* categories_ = nullptr;
    cView* pageArea_ = nullptr;
    cOwnerDrawBitmapStrObject* current_ = nullptr;
};
