// A long run of the damage tests, for their figures. Copies of a sample
// database are damaged at random (a byte changed, several bytes changed, a
// run of bytes zeroed, the file cut short) and each is taken through an
// open, a read of every record, a recovery and a second open
// (damage::Judge). Then a process adds records and is killed, and its
// write-ahead log is damaged at random (a byte changed, the log cut short,
// the log lost) before the next open. Printed for each kind: the cases,
// those whose damage was told, the files recovered, the records lost and
// those the recovery counted, and for a file cut short the records on the
// pages left whole and how many of them came back; and every broken
// promise (an open that showed a record changed as good, a recovery that
// lost records without counting them, a damaged log that opened as if
// whole), which makes the run fail.
//
// KESTREL_DAMAGE_CASES sets the number of damaged copies (default 2000),
// KESTREL_DAMAGE_RECORDS the sample's records (3000) and
// KESTREL_DAMAGE_SEED the seed (a new one each run; printed).
#include "platform/ksdbeng/store/ChildProcess.h"
#include "platform/ksdbeng/store/DamageTesting.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace eng;

constexpr size_t kPageSize = 4096;
constexpr size_t kLogHeader = 32;
constexpr size_t kFrame = 24 + kPageSize;
constexpr int kAddedRecords = 20;

size_t Setting(const char* name, size_t fallback)
{
    const char* given = std::getenv(name);
    return given ? std::strtoul(given, nullptr, 10) : fallback;
}

const fs::path& Directory()
{
    static fs::path dir = [] {
        fs::path path = fs::temp_directory_path() / ("kestrel-damage-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        return path;
    }();
    return dir;
}

std::string Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Everything a run left beside the file at `path`.
void RemoveCompanions(const fs::path& path)
{
    std::error_code ignored;
    for (const char* suffix : {"-wal", "-shm", "-lock", "-damaged", "-recovering", "-recovering-index"})
        fs::remove(path.string() + suffix, ignored);
    fs::path index = path;
    fs::remove(index.replace_extension(kIndexExtension), ignored);
}

struct Tally {
    size_t cases = 0;
    size_t told = 0;
    size_t recovered = 0;
    size_t recordsLost = 0;     // sample records not in the recovered file
    size_t recordsCounted = 0;  // those the recovery counted (0xFFFF counts as none)
    size_t uncountable = 0;     // recoveries that could not count every record
    size_t shownChanged = 0;    // broken: a changed record read as good
    size_t lostUncounted = 0;   // broken: records lost and not counted
    size_t broken = 0;

    void Add(const damage::Verdict& verdict, size_t records)
    {
        ++cases;
        told += verdict.Detected();
        shownChanged += verdict.before.changed + verdict.after.changed > 0;
        lostUncounted += verdict.Uncounted(records) > 0;
        broken += !verdict.Holds(records);
        if (!verdict.Repaired())
            return;
        ++recovered;
        recordsLost += records - std::min(records, verdict.after.whole.size());
        if (verdict.counted == 0xFFFF)
            ++uncountable;
        else
            recordsCounted += verdict.counted;
    }

    void Add(const Tally& other)
    {
        cases += other.cases;
        told += other.told;
        recovered += other.recovered;
        recordsLost += other.recordsLost;
        recordsCounted += other.recordsCounted;
        uncountable += other.uncountable;
        shownChanged += other.shownChanged;
        lostUncounted += other.lostUncounted;
        broken += other.broken;
    }
};

void PrintHeading(const char* damage)
{
    std::printf("  %-26s %6s %7s %10s %13s %15s %12s %14s %15s %7s\n", damage, "cases", "told", "recovered",
                "records lost", "records counted", "uncountable", "changed shown", "lost uncounted", "broken");
}

void Print(const char* kind, const Tally& tally)
{
    std::printf("  %-26s %6zu %7zu %10zu %13zu %15zu %12zu %14zu %15zu %7zu\n", kind, tally.cases, tally.told,
                tally.recovered, tally.recordsLost, tally.recordsCounted, tally.uncountable, tally.shownChanged,
                tally.lostUncounted, tally.broken);
}

// Of the files cut short: the records on the pages left whole, and those
// of them a recovery brought back.
struct Cuts {
    std::vector<size_t> pageEnds;  // the end of each sample record's page
    size_t files = 0;
    size_t salvaged = 0;           // recovered with at least one record
    size_t present = 0;
    size_t back = 0;

    Cuts(const std::string& good, size_t records)
    {
        for (size_t i = 0; i < records; ++i)
            pageEnds.push_back((good.find(damage::TextOf(static_cast<int>(i))) / kPageSize + 1) * kPageSize);
    }

    void Add(size_t cutAt, const damage::Verdict& verdict)
    {
        ++files;
        salvaged += verdict.Repaired() && !verdict.after.whole.empty();
        for (size_t i = 0; i < pageEnds.size(); ++i)
            if (pageEnds[i] <= cutAt) {
                ++present;
                back += verdict.after.whole.count(static_cast<int>(i));
            }
    }
};

// A damaged copy that broke a promise stays for a look, and is named.
void Keep(const std::string& bytes, const damage::Verdict& verdict, size_t records)
{
    static int kept = 0;
    fs::path path = Directory() / ("broken-" + std::to_string(++kept) + ".kdb");
    Write(path, bytes);
    std::printf("broken: %s (%zu records read changed, %zu lost without being counted)\n", path.c_str(),
                verdict.before.changed + verdict.after.changed, verdict.Uncounted(records));
}

// A damage of one kind at a random place.
std::string Damage(const std::string& good, int kind, std::mt19937& random)
{
    auto anywhere = [&] { return size_t(random() % good.size()); };
    auto mask = [&] { return uint8_t(1 + random() % 255); };
    switch (kind) {
    case 0:
        return damage::Damaged(good, {damage::Harm::kFlip, anywhere(), mask()});
    case 1: {
        std::string bytes = good;
        for (int n = 2 + random() % 7; n > 0; --n)
            bytes = damage::Damaged(bytes, {damage::Harm::kFlip, anywhere(), mask()});
        return bytes;
    }
    case 2:
        return damage::Damaged(good, {damage::Harm::kZeros, anywhere()});
    default:
        return damage::Damaged(good, {damage::Harm::kCut, anywhere()});
    }
}

const char* const kKinds[] = {"a byte changed", "2 to 8 bytes changed", "16 bytes zeroed", "cut short"};
constexpr int kCut = 3;

void DamagedCopies(size_t cases, size_t records, std::mt19937& random)
{
    fs::path sample = Directory() / "sample.kdb";
    if (damage::MakeSample(sample.string(), static_cast<int>(records)) != 0) {
        std::fprintf(stderr, "the sample could not be made\n");
        std::exit(2);
    }
    std::string good = Read(sample);
    fs::path copy = Directory() / "damaged.kdb";
    Tally tallies[std::size(kKinds)];
    Cuts cuts(good, records);
    std::map<Status, size_t> unrecovered;  // by the recovery's status
    for (size_t n = 0; n < cases; ++n) {
        int kind = static_cast<int>(n % std::size(kKinds));
        std::string bytes = Damage(good, kind, random);
        if (bytes == good)
            continue;
        RemoveCompanions(copy);
        Write(copy, bytes);
        damage::Verdict verdict = damage::Judge(copy.string());
        tallies[kind].Add(verdict, records);
        if (kind == kCut)
            cuts.Add(bytes.size(), verdict);
        if (!verdict.Repaired())
            ++unrecovered[verdict.recovered];
        if (!verdict.Holds(records))
            Keep(bytes, verdict, records);
    }
    std::printf("%zu records in %zu pages, a copy damaged at random each time:\n", records, good.size() / kPageSize);
    PrintHeading("damage");
    Tally all;
    for (size_t kind = 0; kind < std::size(kKinds); ++kind) {
        Print(kKinds[kind], tallies[kind]);
        all.Add(tallies[kind]);
    }
    Print("all", all);
    std::printf("  cut short: %zu of %zu files salvaged; %zu of the %zu records on pages left whole came back\n",
                cuts.salvaged, cuts.files, cuts.back, cuts.present);
    std::printf("  not recovered, by the recovery's status:");
    for (const auto& [status, count] : unrecovered)
        std::printf(" %u: %zu", unsigned(status), count);
    std::printf("\n");
    if (all.broken)
        std::exit(1);
}

// A database whose last commits live in its log alone: a process added
// records one commit each and was killed. The files as it left them.
std::map<std::string, std::string> CommitsInTheLog(const fs::path& path, size_t records)
{
    if (damage::MakeSample(path.string(), static_cast<int>(records)) != 0)
        std::exit(2);
    {
        test::ChildProcess child([&](test::ChildProcess& me) {
            SessionNumber sn = damage::SessionFor(path.string());
            uint16_t kind = 0;
            uint8_t a = 0, b = 0;
            if (EngOpenDatabase(sn, 1, kind, a, b) != 0)
                return 1;
            for (int i = 0; i < kAddedRecords; ++i) {
                RecordHandle h = 0;
                int number = static_cast<int>(records) + i;
                if (EngNewRecord(sn, h, recordkind::kPlain) != 0 ||
                    EngPutFieldText(sn, h, 1, damage::KeyOf(number)) != 0 ||
                    EngPutFieldText(sn, h, 2, damage::TextOf(number)) != 0 || EngAddRecord(sn, h, 0) != 0)
                    return 2;
                EngFreeRecord(sn, h);
            }
            me.Send("added");
            me.Receive(std::chrono::seconds(600));
            return 0;
        });
        if (child.Receive() != "added")
            std::exit(2);
        child.Kill();
    }
    std::map<std::string, std::string> files;
    for (const char* suffix : {"", "-wal", "-lock"})
        files[suffix] = Read(path.string() + suffix);
    return files;
}

void DamagedLogs(size_t cases, size_t records, std::mt19937& random)
{
    fs::path path = Directory() / "logged.kdb";
    std::map<std::string, std::string> files = CommitsInTheLog(path, records);
    const std::string log = files["-wal"];
    Tally tallies[3];
    const char* const kinds[] = {"a byte changed", "cut short", "lost"};
    size_t openedAsWhole = 0;
    for (size_t n = 0; n < cases; ++n) {
        int kind = static_cast<int>(n % 3);
        RemoveCompanions(path);
        for (const auto& [suffix, bytes] : files)
            if (suffix != "-wal")
                Write(path.string() + suffix, bytes);
        std::optional<std::string> damaged;
        // Within the frames: bytes past the last one belong to no commit.
        size_t frames = (log.size() - kLogHeader) / kFrame;
        size_t anywhere = random() % (kLogHeader + frames * kFrame);
        if (kind == 0)
            damaged = damage::Damaged(log, {damage::Harm::kFlip, anywhere, uint8_t(1 + random() % 255)});
        else if (kind == 1)
            damaged = log.substr(0, anywhere);
        if (damaged)
            Write(path.string() + "-wal", *damaged);
        damage::Verdict verdict = damage::Judge(path.string());
        // Every byte of a frame belongs to a commit, so every damage loses one.
        openedAsWhole += verdict.opened != status::kNotDatabase;
        tallies[kind].Add(verdict, records + kAddedRecords);
    }
    std::printf("\n%zu records and %d more in as many commits in the log of a killed process, its log "
                "damaged at random each time:\n",
                records, kAddedRecords);
    PrintHeading("damage to the log");
    for (int kind = 0; kind < 3; ++kind)
        Print(kinds[kind], tallies[kind]);
    std::printf("  opened as if the log were whole: %zu\n", openedAsWhole);
    if (openedAsWhole)
        std::exit(1);
}

}  // namespace

int main()
{
    size_t cases = Setting("KESTREL_DAMAGE_CASES", 2000);
    size_t records = Setting("KESTREL_DAMAGE_RECORDS", 3000);
    unsigned seed = static_cast<unsigned>(Setting("KESTREL_DAMAGE_SEED", std::random_device()()));
    if (EngStartup() != 0)
        return 2;
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    DamagedCopies(cases, records, random);
    DamagedLogs(cases / 4, records, random);
    // Exits early, its directory kept, when a promise broke.
    std::error_code ignored;
    fs::remove_all(Directory(), ignored);
    return 0;
}
