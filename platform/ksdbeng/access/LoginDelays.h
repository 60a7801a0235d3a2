// The delays that slow down the guessing of a member's password.
//
// Each wrong password given for a member's name counts. From the second
// one on, the name's next answer is checked only once a delay has passed
// since its last try, a delay that doubles with each wrong password
// (DelayAfter); a right password clears the count. An answer that comes
// too early is refused unchecked and counts for nothing, so the engine
// never waits: the user is meanwhile in the program's login dialog, which
// runs a message loop of its own, and the program's windows stay alive
// while the delay passes.
//
// The counts live beside the data file, in its login delays file (the data
// file's path with "-logins" behind it, made with the data file's
// permission), so that they hold across opens, sessions and processes. One
// line per name that has a count: the name, the wrong passwords in a row
// and the time of the last try, in seconds since 1970, separated by tabs
// (a member's name holds no control characters). Each change reads and
// rewrites the file under a lock on it. A count whose last try is a day old
// is forgotten. Where the file cannot be made or written, nothing is
// counted.
//
//   no count --wrong--> 1 --wrong--> 2 (wait 1 s) --wrong--> 3 (wait 2 s) ...
//   any count --right--> no count;  a count a day old --> no count
//
// Invariants:
//   1. An answer for a name is checked only when the name's delay has
//      passed since its last try, and checking it takes the try: of two
//      answers that come at once from two sessions, one waits its turn.
//   2. Only members' names are counted: the file never grows with the
//      names someone makes up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

std::string LoginDelaysPath(const std::string& dataPath);

// Seconds since 1970, as the delays are measured; tests put their own
// clock in its place. Answers the clock it replaces.
using LoginClock = int64_t (*)();
LoginClock ReplaceLoginClock(LoginClock clock);

class LoginDelays {
public:
    // The seconds a name waits after `failures` wrong passwords in a row.
    static int64_t DelayAfter(int64_t failures);

    explicit LoginDelays(std::string dataPath) : path_(LoginDelaysPath(dataPath)), dataPath_(std::move(dataPath)) {}

    // Whether an answer for the member `name` may be checked now; when it
    // may, the try is taken (invariant 1).
    bool TakeTry(std::string_view name);
    void Failed(std::string_view name);
    void Succeeded(std::string_view name);

private:
    std::string path_;
    std::string dataPath_;
};

}  // namespace eng
