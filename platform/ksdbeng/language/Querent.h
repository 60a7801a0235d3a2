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

// Its answer codes and results are the public ones of EngineConstants.h.
#include "platform/ksdbeng/Engine.h"
