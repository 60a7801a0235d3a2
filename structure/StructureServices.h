// cStructureServices: the structure editor joins the document tree through
// the document services (DocumentServices.h), over record entry's: the
// structure document of mode 4 and of a new database, and the new
// database's first step, defining its fields; and the form designer's
// dialog of its fields' programs. The program installs it at start-up.
#pragma once

#include "records/RecordServices.h"

class cStructureServices : public cRecordServices {
public:
    // Mode 4 takes exclusive use of the database first; when others have it
    // open the box says so and no document is made, so the database stays
    // in the mode it was in.
    cMeridianDoc* NewStructureDoc(cDatabaseDocBase& database, cEngineSession& session,
                                  uint16_t newDatabase) override;
    // Runs the field definition dialog of a new database; nonzero when it
    // has fields.
    uint16_t SaveStructure(cMeridianDoc& structure) override;
    // The form designer's program dialog on the form's fields.
    uint16_t RunLayoutProgramDialog(cEngineSession& session, cEngineRecord& programs,
                                    const std::vector<uint16_t>& fields, uint16_t start,
                                    uint16_t& recordEntryNumber) override;
};
