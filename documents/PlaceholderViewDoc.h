// cPlaceholderViewDoc: what the database window shows in record entry until
// the record views are part of the program: an empty view that fills the
// database window, carries the database's menus and takes its commands
// (they pass on to the database document), and says in the status bar that
// the view is not available.
#pragma once

#include "documents/MeridianViewDoc.h"

class cPlaceholderViewDoc : public cMeridianViewDoc {
public:
    // The tool bar shows layout `toolBarSet` (0: the default) while the view
    // is in front.
    cPlaceholderViewDoc(cDatabaseDocBase* database, cEngineSession* session, uint16_t toolBarSet = 0);

    KS_CLASS_IDENTITY(cPlaceholderViewDoc, cMeridianViewDoc)

    // A window over the whole of the parent, following its size.
    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override;
    uint32_t GetHelpContext() override { return 0; }
    uint16_t GetToolBarSet() override { return toolBarSet_; }
    void UpdateStatusBar(cMeridianStatusBar* statusBar) override;

private:
    uint16_t toolBarSet_;
};
