// The checksums of a data file's pages. Every SQLite file the engine opens
// goes through a VFS of the engine's own, a shim over SQLite's default one
// that it makes the default. A database file whose header reserves
// kPageCheckBytes at the end of each page keeps there a checksum of the
// page and of its number: written with every page written to the file,
// checked with every page read from it or taken from a mapping of it (each
// time it is taken: mapped pages bypass SQLite's page cache). A page that
// fails the check, or is cut short, never reaches SQLite: the read fails with SQLITE_IOERR_DATA,
// which the engine reports as damage (status::kDamaged). A file that
// reserves no bytes (one made before checksums, the index file, a file of
// another program) passes through as it is. That is one byte of the
// header, so a file whose header says otherwise is still checked when its
// pages show checksums (its first page as a checked file's header would
// have it, its second or its last page): a damaged byte there turns no
// check off.
//
// Only the data file itself is checked. Pages go into the write-ahead log
// as SQLite made them and get their checksums when a checkpoint writes them
// to the data file; until then the log's own frame checksums guard them.
// (A checksum put into a page on its way into the log would break the
// frame checksum SQLite has already computed over it.)
//
// A salvage (Recovery.h) reads a damaged file with its checks relaxed for
// the pages that lead to others: the first page (the file's header and the
// root of its schema) and the inner pages of every b-tree. One of them that
// fails its check is read as it is, so that its damage does not hide the
// pages below it, which are checked as ever; the salvage counts them. It
// reads a checked file's header with the checksum's bytes reserved, as the
// pages keep them whatever a damaged header says.
#pragma once

#include <cstdint>
#include <set>
#include <string>

struct sqlite3;

namespace eng {

inline constexpr int kPageCheckBytes = 8;

// Makes the engine's VFS SQLite's default; once per process, at the first
// connection.
void InstallPageChecks();

// Asks for checksums in the file of the connection's `schema`: at once in a
// new, empty file, at its next VACUUM in one that has pages already.
void ReservePageChecks(sqlite3* db, const char* schema = "main");
// True when the pages of the file of the connection's `schema` keep
// checksums.
bool PagesChecked(sqlite3* db, const char* schema = "main");

// The pages that the inner pages of the b-trees of the connection's
// `schema` point to, read from its data file as it is: none of them is the
// root of a b-tree. An inner page that fails its check is passed over.
std::set<uint32_t> PagesPointedTo(sqlite3* db, const char* schema = "main");

// While a salvage holds one, the data file at `path` is opened with the
// pages that lead to others read even when they fail their check. It must
// outlive every connection that opens the file meanwhile.
class SalvageReading {
public:
    explicit SalvageReading(const std::string& path);
    ~SalvageReading();
    SalvageReading(const SalvageReading&) = delete;
    SalvageReading& operator=(const SalvageReading&) = delete;
    // The pages read in spite of a failed check.
    int PagesPassedOver() const;

private:
    std::string path_;
};

}  // namespace eng
