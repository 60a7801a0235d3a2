// A merge translator on any bytes (KESTREL_MERGE_PARADOX: a Paradox table,
// KESTREL_MERGE_DOS: an older DOS database, its access list answered, else
// a dBASE table whose memo file holds the same bytes): opening either
// refuses with a reason or gives a translator whose merge, with a
// restriction and a sort, ends with its records or with a reason.
#include "merge/DbaseTranslator.h"
#include "merge/DosTranslator.h"
#include "merge/ParadoxTranslator.h"
#include "platform/kssclutl/ScratchDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void Put(const std::filesystem::path& path, const uint8_t* data, size_t size)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cScratchDirectory folder("merge-fuzz");
    std::string why;
#if defined(KESTREL_MERGE_PARADOX)
    const std::filesystem::path table = folder.path() / "input.db";
    Put(table, data, size);
    std::unique_ptr<cMergeTranslator> translator = cParadoxTranslator::Open(table, why);
#elif defined(KESTREL_MERGE_DOS)
    const std::filesystem::path table = folder.path() / "input.dat";
    Put(table, data, size);
    const auto answer = [](std::string& user, std::string& password) {
        user = "USER";
        password = "pass";
        return true;
    };
    std::unique_ptr<cMergeTranslator> translator = cDosTranslator::Open(table, cDosTranslator::Version::k4, answer, why);
#else
    const std::filesystem::path table = folder.path() / "input.dbf";
    Put(table, data, size);
    Put(folder.path() / "input.dbt", data, size);
    std::unique_ptr<cMergeTranslator> translator = cDbaseTranslator::Open(table, why);
#endif
    if (!translator) {
        Require(!why.empty(), "a refusal says why");
        return 0;
    }
    cMergeSpec spec;
    if (!translator->Fields().empty()) {
        spec.restrictions.push_back({0, MergeTest::kNotEmpty, {}, {}, {}, {}, false});
        spec.sorts.push_back({translator->Fields().size() - 1, true});
    }
    std::vector<cMergedRecord> merged;
    const bool done = RunMerge(*translator, spec, merged, why);
    Require(done || !why.empty(), "a failed merge says why");
#ifndef KESTREL_MERGE_DOS
    // A DOS database's count is its header's; its blocks are what is read.
    Require(merged.size() <= translator->TotalRecords(), "no more records than the table counts");
#endif
    return 0;
}
