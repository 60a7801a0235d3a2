// wpconvert's merge over one of our own databases: the letter's fields
// named on the command line (a field's name, or "=" and a formula for a
// programmed field), the login and the records chosen in the merge
// source's dialogs, and each merged record printed as a line of texts
// separated by tabs after a line of what was asked for.
#pragma once

#include "merge/EngineMergeSource.h"

#include <ostream>
#include <string>
#include <vector>

namespace wpconvert {

// 0 when the merge ran (also when no record matched), 1 when the database
// could not be opened or the user cancelled.
int MergeDatabase(const std::string& database, const std::vector<std::string>& fields,
                  mergesource::cMergeSourceUser& user, std::ostream& out, std::ostream& errors);

}  // namespace wpconvert
