// Formulas inside a session: the scope a formula of a place is read in (the
// database's fields, those hidden from the user left out), the formats
// values are read and shown in, the session's own values (@USERID, @GROUP,
// @FILENAME), and telling the user about a program that failed.
#pragma once

#include "platform/ksdbeng/formula/Formula.h"
#include "platform/ksdbeng/formula/FormulaValue.h"

#include <cstdint>
#include <string>

namespace eng {

class Session;

// Reading in `mode`; fields hidden from the user are names of nothing
// unless `hiddenAllowed` (programs the designer wrote).
FormulaScope ScopeOf(Session& session, FormulaMode mode, bool hiddenAllowed = false);
ValueContext ContextOf(Session& session);
// The text of @USERID, @GROUP or @FILENAME.
std::string SessionText(Session& session, uint8_t token);
// Shows a program's failure: a stop box (`stop`) or the status bar.
void TellUser(Session& session, const std::string& text, bool stop);
// The engine's message of a RunError, as TellUser shows it.
std::string MessageOf(const RunError& error);

}  // namespace eng
