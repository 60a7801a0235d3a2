// The wait cursor: a guard on the stack around long work. While a guard
// lives, the wait cursor of the registered owner is shown; each guard puts
// back the cursor it found, so nested guards keep the wait cursor until the
// outermost one ends. A guard made before an owner is registered shows and
// restores nothing. An exception passing the guard's frame ends it too.
#pragma once

#include "platform/kssel/AllocGuard.h"
#include "platform/win/Cursor.h"

// The object whose wait cursor the guards show; the application registers
// one at start-up.
class cWaitCursorOwner {
public:
    virtual HCURSOR GetWaitCursor() const = 0;

protected:
    ~cWaitCursorOwner() = default;
};

void SetWaitCursorOwner(const cWaitCursorOwner* owner);

class cWaitCursor : public cObjectBase {
public:
    cWaitCursor();
    ~cWaitCursor() override;
    cWaitCursor(const cWaitCursor&) = delete;
    cWaitCursor& operator=(const cWaitCursor&) = delete;

private:
    HCURSOR previous_ = 0;  // 0: the guard showed nothing
};
