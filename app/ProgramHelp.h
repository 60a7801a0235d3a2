// cProgramHelp: the program's help object. The help topics are not written
// yet, so every request for help (the Help menu's commands, F1 and the Help
// buttons of dialogs) says that it is not available in this version, as the
// commands not yet built do. The request is still recorded as the
// framework's help object records it.
#pragma once

#include "platform/ksscl/Help.h"

#include <functional>

class cProgramHelp : public cHelp {
public:
    // `sayNotAvailable` shows the user the "not available" box.
    explicit cProgramHelp(std::function<void()> sayNotAvailable) : sayNotAvailable_(std::move(sayNotAvailable)) {}

    KS_CLASS_IDENTITY(cProgramHelp, cHelp)

    // Answers 1: the request was taken.
    uint16_t Help(uint32_t context, uint16_t mode) override;

private:
    std::function<void()> sayNotAvailable_;
};
