// Test support shared by the mass-update tests and the differential fuzzer:
// one update run over the same records in two databases of the same
// fields, one held alone by its session (where the update can be one SQL
// statement, it is) and one shared and walked record by record with the
// record cursor (each record computed by the programs themselves), and what
// each run left in every field of every record. Neither needs a test
// framework: the caller compares the two outcomes.
#pragma once

#include "platform/ksdbeng/Engine.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace eng::updates {

struct Column {
    std::string name;
    uint16_t type = fieldtype::kText;
    int8_t decimals = -1;  // -1: as many as a value has
};

// What an update left: the whole-spec check's code, the update's status
// and count, and the raw and display texts of every field of every record
// in database order (empty for an empty value).
struct Outcome {
    uint16_t check = 0;
    Status status = 0;
    uint32_t count = 0;
    uint32_t noValue = 0;  // records left for a value a program did not give
    std::vector<std::vector<std::string>> raw, shown;
    bool operator==(const Outcome&) const = default;
};

// How a test framework prints an outcome.
inline void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << "check " << outcome.check << ", status " << outcome.status << ", count " << outcome.count
         << ", no value " << outcome.noValue;
    for (size_t r = 0; r < outcome.raw.size(); ++r) {
        *out << "\n  record " << r << ":";
        for (size_t f = 0; f < outcome.raw[r].size(); ++f)
            *out << " '" << outcome.raw[r][f] << "' (" << outcome.shown[r][f] << ")";
    }
}

// The mass-update progress each session reported.
inline std::vector<std::pair<SessionNumber, int16_t>>& Reports()
{
    static std::vector<std::pair<SessionNumber, int16_t>> reports;
    return reports;
}

inline uint16_t TakeReport(SessionNumber sn, int16_t percent)
{
    Reports().emplace_back(sn, percent);
    return 0;
}

// The session's update spec applied to every record, one at a time with the
// record cursor, answered as EngApplyMassUpdate answers: a refused record and
// one a program gave no value are left and counted, a failing program ends
// the run with the records before it changed.
inline Status ApplyRecordByRecord(SessionNumber sn, uint32_t& count, uint32_t& noValue)
{
    count = noValue = 0;
    SetHandle set = 0;
    Status result = EngNewFullResultSet(sn, set);
    uint32_t refused = 0;
    RecordHandle h = 0;
    while (result == 0 && EngFetchNext(sn, set, h) == 0) {
        Status step = EngFormProgramStepF(sn, h, 0);
        if (step == 0)
            step = EngUpdateRecord(sn, h, 1);
        EngFreeRecord(sn, h);
        if (step == status::kNotPermitted || step == status::kFieldRefused || step == status::kLockedByOther)
            ++refused;
        else if (step == status::kNoValue)
            ++noValue;
        else if (step)
            result = step;
        else
            ++count;
    }
    EngFreeResultSet(sn, set);
    Status ended = EngFormProgramStepF(sn, 0, 1);
    if (result == 0)
        result = ended ? ended : refused ? status::kNotPermitted : noValue ? status::kNoValue : 0;
    return result;
}

class Twins {
public:
    static constexpr size_t kHeld = 0;
    static constexpr size_t kShared = 1;

    // Two new databases in `directory`, named held.kdb and shared.kdb.
    Twins(const std::string& directory, std::vector<Column> columns) : columns_(std::move(columns))
    {
        for (size_t which : {kHeld, kShared}) {
            EngineParamBlock block;
            paths_[which] = directory + (which == kHeld ? "/held.kdb" : "/shared.kdb");
            paths_[which].copy(block.databasePath, sizeof block.databasePath - 1);
            block.callbacks.percentMassUpdate = TakeReport;
            ready_ = ready_ && EngOpenSession(&block, sessions_[which], nullptr) == 0 &&
                     EngCreateDatabase(sessions_[which]) == 0;
            // A new database is held alone until its session lets it go.
            if (ready_ && which == kShared)
                ready_ = EngUnlockExclusive(sessions_[which]) == 0;
            for (const Column& column : columns_) {
                FieldFormat format;
                format.type = column.type;
                format.decimals = column.decimals;
                FieldId id = 0;
                ready_ = ready_ && EngCopyStructure(sessions_[which], column.name.c_str(), 0, format, id) == 0;
                ids_[which].push_back(id);
            }
        }
    }
    ~Twins()
    {
        for (SessionNumber sn : sessions_)
            if (sn)
                EngCloseSession(sn);
    }
    Twins(const Twins&) = delete;
    Twins& operator=(const Twins&) = delete;

    bool Ready() const { return ready_; }
    const std::vector<Column>& Columns() const { return columns_; }
    const std::string& PathOf(size_t which) const { return paths_[which]; }

    // Closes both databases, for the caller to change their files; Open
    // opens them again, the held one held alone.
    Status Close()
    {
        Status result = 0;
        for (SessionNumber sn : sessions_)
            if (Status closed = EngCloseDatabase(sn); closed && !result)
                result = closed;
        return result;
    }
    Status Open()
    {
        for (size_t which : {kHeld, kShared}) {
            uint16_t kind = 0;
            uint8_t a = 0, b = 0;
            Status result = EngOpenDatabase(sessions_[which], 1, kind, a, b);
            if (result == 0 && which == kHeld)
                result = EngLockExclusive(sessions_[which]);
            if (result)
                return result;
        }
        return 0;
    }

    // Both databases hold exactly these records: per record a text per
    // field, stored as a user's typing is (a text the type cannot read
    // stores empty).
    Status Fill(const std::vector<std::vector<std::string>>& records)
    {
        for (size_t which : {kHeld, kShared}) {
            SessionNumber sn = sessions_[which];
            if (Status result = Clear(sn))
                return result;
            for (const std::vector<std::string>& texts : records) {
                RecordHandle h = 0;
                Status result = EngNewRecord(sn, h, recordkind::kPlain);
                for (size_t i = 0; i < texts.size() && i < columns_.size() && result == 0; ++i) {
                    uint16_t answer = 0;
                    result = EngStoreFieldValue(sn, h, ids_[which][i], texts[i], 1, 1, answer);
                }
                if (result == 0)
                    result = EngAddRecord(sn, h, 0);
                EngFreeRecord(sn, h);
                if (result)
                    return result;
            }
        }
        return 0;
    }

    // Runs an update spec, a program per field (by index), over every
    // record of both databases: held alone, then shared.
    std::pair<Outcome, Outcome> Run(const std::vector<std::pair<size_t, std::string>>& programs)
    {
        Reports().clear();
        return {Update(kHeld, programs), Update(kShared, programs)};
    }

    // Whether the last run on the held database went record by record (it
    // reported the progress of a record it had come to).
    bool HeldWalked() const
    {
        return std::any_of(Reports().begin(), Reports().end(), [&](const auto& report) {
            return report.first == sessions_[kHeld] && report.second >= 0 && report.second < 100;
        });
    }

private:
    static Status Clear(SessionNumber sn)
    {
        SetHandle set = 0;
        Status result = EngNewFullResultSet(sn, set);
        RecordHandle h = 0;
        while (result == 0 && EngFetchNext(sn, set, h) == 0) {
            result = EngDeleteRecord(sn, h, 0);
            EngFreeRecord(sn, h);
        }
        EngFreeResultSet(sn, set);
        return result;
    }

    Outcome Update(size_t which, const std::vector<std::pair<size_t, std::string>>& programs)
    {
        SessionNumber sn = sessions_[which];
        Outcome outcome;
        RecordHandle spec = 0;
        outcome.status = EngNewRecord(sn, spec, recordkind::kSpec);
        for (const auto& [column, text] : programs)
            if (outcome.status == 0)
                outcome.status = EngPutFieldText(sn, spec, ids_[which][column], text);
        FieldId field = 0;
        uint16_t number = 0;
        if (outcome.status == 0)
            outcome.status = EngCheckWholeSpec(sn, spec, 2, 0, outcome.check, field, number);
        EngFreeRecord(sn, spec);
        SetHandle set = 0;
        if (outcome.status == 0 && outcome.check == 0 && which == kShared) {
            outcome.status = ApplyRecordByRecord(sn, outcome.count, outcome.noValue);
        } else if (outcome.status == 0 && outcome.check == 0 && EngNewFullResultSet(sn, set) == 0) {
            UpdateCounts counts;
            outcome.status = EngApplyMassUpdate(sn, set, 0, 0, 0, counts);
            outcome.count = counts.written;
            outcome.noValue = counts.noValue;
            EngFreeResultSet(sn, set);
        }
        Read(which, outcome);
        return outcome;
    }

    void Read(size_t which, Outcome& outcome)
    {
        SessionNumber sn = sessions_[which];
        SetHandle set = 0;
        if (EngNewFullResultSet(sn, set))
            return;
        std::vector<char> text(kMaxText);
        RecordHandle h = 0;
        while (EngFetchNext(sn, set, h) == 0) {
            std::vector<std::string>& raw = outcome.raw.emplace_back();
            std::vector<std::string>& shown = outcome.shown.emplace_back();
            for (FieldId id : ids_[which]) {
                Status status = EngGetFieldRawText(sn, h, id, text);
                raw.push_back(status == 0 ? text.data() : status == status::kEmptyValue ? "" : "?");
                uint16_t length = 0;
                status = EngGetFieldLength(sn, h, id, length);
                if (status == 0)
                    status = EngGetFieldText(sn, h, id, std::span<char>(text.data(), std::min<size_t>(length, kMaxText)));
                shown.push_back(status == 0 ? std::string(text.data(), std::min<size_t>(length, kMaxText)) : "?");
            }
            EngFreeRecord(sn, h);
        }
        EngFreeResultSet(sn, set);
    }

    static constexpr size_t kMaxText = 40000;

    std::vector<Column> columns_;
    std::string paths_[2];
    SessionNumber sessions_[2] = {};
    std::vector<FieldId> ids_[2];
    bool ready_ = true;
};

}  // namespace eng::updates
