// What the preferences dialog reaches of the database that is open while
// it runs: the names of the database's saved form layouts, and the start
// layout kept for the user in the user's own settings entry of the
// database. The database document hands one out (cAppDatabaseDoc::
// NewPrefsDatabase); without an open database the dialog has none, shows
// no layouts and writes nothing into any database.
//
// The entry read and written is always that of the user the session
// logged in as, never one named in the dialog, so that no user can change
// another user's settings.
#pragma once

#include "platform/kssclutl/String.h"

#include <cstdint>
#include <vector>

class cPrefsDatabase {
public:
    virtual ~cPrefsDatabase() = default;

    // The saved form layouts' names, sorted.
    virtual std::vector<cString> ListFormLayouts() = 0;
    // The catalog entry number of the layout of that name, 0 when there is
    // none.
    virtual uint16_t FindFormLayoutId(const char* name) = 0;
    // The name of the layout with that entry number; empty when there is
    // none.
    virtual cString FindFormLayoutName(uint16_t entryNumber) = 0;
    // The start layout stored for the user, 0 when none is stored. A failure
    // of the engine throws.
    virtual uint16_t ReadStartLayout() = 0;
    // Stores the start layout in the user's entry, keeping the rest of the
    // entry as it is stored now; a failed write throws.
    virtual void WriteStartLayout(uint16_t entryNumber) = 0;
};
