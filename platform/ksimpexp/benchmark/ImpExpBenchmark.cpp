// Speed of the filters with the engine against SQLite's own command-line
// import: a delimited file of 1 000 000 rows of 8 fields (and a header
// row) imported into a new database, side by side with sqlite3's .import
// of the same file into a table and with Python's csv module feeding its
// sqlite3 module (one transaction), then the same records exported as a
// dBASE III table; the read through the filter alone is timed too. Each
// side runs three times, alternately; the figures are the medians and the
// import's ratios (goals: ours at least 0.8 of sqlite3's speed, faster
// than Python's, and the read under half a second a million rows).
//   KSIMPEXP_benchmark [rows]        (sqlite3 and python3 on the PATH)
#include "platform/kssclutl/ScratchDirectory.h"
#include "tools/impexp/Conversion.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kFields = 8;
constexpr int kRuns = 3;

void MakeSource(const fs::path& path, size_t rows)
{
    std::ofstream out(path, std::ios::binary);
    out << "Name,Company,City,State,Phone,Hired,Salary,Notes\r\n";
    char line[256];
    for (size_t i = 0; i < rows; ++i) {
        int n = std::snprintf(line, sizeof line, "Person %zu,Company %zu,City %zu,S%zu,555-%04zu,%zu/%zu/19%02zu,%zu.%02zu,note %zu\r\n",
                              i, i % 977, i % 331, i % 50, i % 10000, i % 12 + 1, i % 28 + 1, i % 100, 20000 + i % 90000,
                              i % 100, i);
        out.write(line, n);
    }
}

double Seconds(const std::function<bool()>& work)
{
    Clock::time_point start = Clock::now();
    if (!work()) {
        std::fprintf(stderr, "KSIMPEXP_benchmark: a run failed\n");
        std::exit(1);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Python's csv module reading the file and its sqlite3 module storing the
// rows, as a script a user would write.
void MakePythonImport(const fs::path& path)
{
    std::ofstream out(path);
    out << "import csv, sqlite3, sys\n"
           "with open(sys.argv[1], newline='') as source:\n"
           "    rows = csv.reader(source)\n"
           "    header = next(rows)\n"
           "    db = sqlite3.connect(sys.argv[2])\n"
           "    db.execute('CREATE TABLE rows(' + ', '.join('f%d' % i for i in range(len(header))) + ')')\n"
           "    db.executemany('INSERT INTO rows VALUES(' + ', '.join('?' * len(header)) + ')', rows)\n"
           "    db.commit()\n"
           "    db.close()\n";
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const size_t rows = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
    cScratchDirectory folder("impexp-benchmark");
    const fs::path source = folder.path() / "rows.csv";
    MakeSource(source, rows);
    const fs::path script = folder.path() / "import.py";
    MakePythonImport(script);
    const fs::path filters = fs::current_path();
    std::vector<double> reads, ours, theirs, python, exports;
    for (int run = 0; run < kRuns; ++run) {
        reads.push_back(Seconds([&] {
            std::string problem;
            return impexptool::ReadRows({filters, source, impexp::format::kText, "103,1"},
                                        [](const impexp::ImportContext&) {}, [](std::vector<std::string>&) {}, problem);
        }));
        const fs::path scratch = folder.path() / ("ours" + std::to_string(run));
        std::unique_ptr<impexptool::cScratchDatabase> database;
        ours.push_back(Seconds([&] {
            std::string problem;
            bool added = true;
            bool read = impexptool::ReadRows(
                {filters, source, impexp::format::kText, "103,1"},
                [&](const impexp::ImportContext& context) {
                    database = std::make_unique<impexptool::cScratchDatabase>(scratch, context.row, context.types);
                },
                [&](std::vector<std::string>& row) { added = added && database->Add(row) == 0; }, problem);
            return read && added && database->Opened() == 0 && database->Finish() == 0;
        }));
        exports.push_back(Seconds([&] {
            std::string problem;
            return impexptool::ExportDatabase({filters, folder.path() / "rows.dbf", impexp::format::kDbase3, "", scratch},
                                              *database, problem);
        }));
        database.reset();
        const fs::path sqlite = folder.path() / ("sqlite" + std::to_string(run) + ".db");
        const std::string command = "sqlite3 '" + sqlite.string() + "' -cmd '.mode csv' '.import " + source.string() + " rows'";
        theirs.push_back(Seconds([&] { return std::system(command.c_str()) == 0; }));
        const fs::path pythonDb = folder.path() / ("python" + std::to_string(run) + ".db");
        const std::string pythonCommand = "python3 '" + script.string() + "' '" + source.string() + "' '" + pythonDb.string() + "'";
        python.push_back(Seconds([&] { return std::system(pythonCommand.c_str()) == 0; }));
        fs::remove_all(scratch);
        fs::remove(sqlite);
        fs::remove(pythonDb);
    }
    const double ourRead = Median(reads), ourImport = Median(ours), theirImport = Median(theirs), ourExport = Median(exports);
    const double pythonImport = Median(python);
    std::printf("%zu rows of %zu fields\n", rows, kFields);
    for (int run = 0; run < kRuns; ++run)
        std::printf("  run %d: read %.2f s, import %.2f s, sqlite3 %.2f s, Python %.2f s: ours / sqlite3 %.2f, ours / Python %.2f\n",
                    run + 1, reads[run], ours[run], theirs[run], python[run], theirs[run] / ours[run],
                    python[run] / ours[run]);
    std::printf("  delimited read, the filter alone:     %8.2f s  (%.0f rows/s)\n", ourRead, rows / ourRead);
    std::printf("  delimited import, filters and engine: %8.2f s  (%.0f rows/s)\n", ourImport, rows / ourImport);
    std::printf("  sqlite3 .import of the same file:     %8.2f s  (%.0f rows/s)\n", theirImport, rows / theirImport);
    std::printf("  Python's csv into its sqlite3:        %8.2f s  (%.0f rows/s)\n", pythonImport, rows / pythonImport);
    std::printf("  ours / sqlite3 speed:                 %8.2f   (goal: at least 0.80)\n", theirImport / ourImport);
    std::printf("  ours / Python speed:                  %8.2f   (goal: above 1)\n", pythonImport / ourImport);
    std::printf("  the read, per million rows:           %8.2f s  (goal: under 0.50)\n", ourRead * 1e6 / double(rows));
    std::printf("  dBASE III export of the records:      %8.2f s  (%.0f rows/s)\n", ourExport, rows / ourExport);
    return 0;
}
