// The merge over our own databases as the word processor drives it: the
// request from the arguments, the retrieve, then every record.
#include "tools/wpconvert/SourceMerge.h"

namespace wpconvert {

int MergeDatabase(const std::string& database, const std::vector<std::string>& fields,
                  mergesource::cMergeSourceUser& user, std::ostream& out, std::ostream& errors)
{
    using namespace mergesource;
    std::vector<cMergeRequest> request;
    for (const std::string& field : fields) {
        const bool programmed = !field.empty() && field.front() == '=';
        request.push_back({programmed ? requestflag::kProgrammed : requestflag::kWanted,
                           programmed ? field.substr(1) : field});
    }
    cMergeSourceInfo info;
    info.path = database;
    cEngineMergeSource source(user);
    if (!source.Retrieve(info, request)) {
        errors << "wpconvert: no merge from " << database << "\n";
        return 1;
    }
    for (size_t i = 0; i < fields.size(); ++i)
        out << (i ? "\t" : "") << fields[i];
    out << "\n";
    while (const std::vector<cMergeSlot>* slots = source.NextRecord()) {
        for (size_t i = 0; i < slots->size(); ++i)
            out << (i ? "\t" : "") << (*slots)[i].text;
        out << "\n";
    }
    return 0;
}

}  // namespace wpconvert
