// cDatabaseDocWindow: the window of one open database inside the program's
// frame. Whatever the database shows (the record form, the table view, a
// designer, the structure editor, a print preview) is a view document whose
// own window lives inside this one. The window has no system menu nor
// minimise and maximise boxes; its close box closes the database through
// the application, and a redraw makes its database the current one.
#pragma once

#include "platform/ksscl/Window.h"

#include <cstdint>

class cDatabaseDoc;

class cDatabaseDocWindow : public cDocWindow {
public:
    // Made at once, with the style and an empty rectangle (with
    // kWindowFillsFrame it fills the frame's client area).
    cDatabaseDocWindow(cWindow* parent, cDatabaseDoc& database, uint32_t style);

    KS_CLASS_IDENTITY(cDatabaseDocWindow, cDocWindow)

    cDatabaseDoc& GetDatabaseDoc() const { return database_; }
    // While set (and the window is not minimised) the window paints its
    // own background in the system's window colour.
    bool GetEraseFlag() const { return erase_; }
    void SetEraseFlag(bool erase) { erase_ = erase; }

    void OnCreate() override;
    uint16_t EraseBackground(cPort& port, const cRect& area) override;
    // Asks the application to close the database; the window itself stays.
    uint16_t CloseRequest() override;
    void Redraw() override;

private:
    cDatabaseDoc& database_;
    bool erase_ = false;
};

// Brings the window and the windows inside it up to date, depth first, as
// far as they are shown: 0 when the window itself is not shown, else 1.
uint16_t RefreshWindows(cView& window);
