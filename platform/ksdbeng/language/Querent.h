// The dialogue of plain-English requests: the one query the engine keeps
// open at a time, the replies recorded in it, and the answers it gives.
//
// The query holds the replies of the request being read (the typed
// request, then one reply per question) and reads them again from the
// start at every step (Parser.h), so going back is dropping the last reply
// and a replay of the same replies gives the same dialogue.
//
//   (closed) --EngQueryOpen--> open --answer -103/-102--> asking for a request (19)
//   asking --typed request, replies--> question (10, 15..21) | complete (14)
//            | refused (19, its replies dropped) | ended (13)
//   question --reply--> as above; a reply that does not answer: 8, dropped
//   any --answer -101--> the same replies but the last
//   complete --EngQueryTakeRequest--> ended;  ended (13) --EngQueryOpen--> open
//   any --EngQueryClose--> (closed)
//
// Invariants:
//   1. The replies are exactly the strings the program has recorded for
//      the request: a refused or unusable reply leaves both.
//   2. The records THEM and THOSE stand for are those of the request that
//      last completed on the same database (across queries), as they were
//      when the current request was started.
//   3. Texts the answer record points to live until the next call, also
//      after the query ended: an ended query is kept until the next open
//      or close, and answers every step with 13.
#pragma once

#include "platform/ksdbeng/Engine.h"

namespace eng {

// The option of EngQuerySetOption: the rows the answer list shows.
inline constexpr uint16_t kQueryRowsOption = 300;

// Answer codes besides the 1-based choices (1 also takes typed text).
namespace querycode {
inline constexpr int16_t kFetchAgain = -107;
inline constexpr int16_t kStart = -103;
inline constexpr int16_t kRestart = -102;
inline constexpr int16_t kBack = -101;
inline constexpr int16_t kTyped = 1;
}  // namespace querycode

// Typed answers are at most this long: requests and continuations, others.
inline constexpr size_t kLongTypedText = 255;
inline constexpr size_t kShortTypedText = 78;

}  // namespace eng
