// cDerivedColumnSet: has the engine compile the derived columns of a
// columnar report, so that the engine knows each under an id and each
// column learns its value type. While it lives, its report handler is on
// top of the session's report callbacks (cReportHandlerScope), and answers
// the engine's two questions of a compilation: the id of a column a
// formula refers to, and the value type of an aggregate.
//
// Compile:
//   1. the engine's derived-definition mode on;
//   2. a definition added since the last compile has an unknown type (-1);
//      the others take the database's type of their id;
//   3. the definitions begun;
//   4. when one is new: each of unknown type defined (the engine writes
//      its id), all resolved, and each still unknown takes its id's type;
//   5. the definitions ended; 6. the mode off.
// An engine error in 3-5 leaves through the status check, with the mode
// switched off first.
#pragma once

#include "engine/ReportHandler.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class cColumnList;
class cEngineDatabase;
class cEngineSession;
class cReportHandlerScope;

inline constexpr int16_t kUnknownValueType = -1;

struct cDerivedColumnDef {
    cString formula;
    int16_t key = 0;  // the column's number in the report
    int16_t id = 0;   // negative
    int16_t valueType = kUnknownValueType;
    bool isNew = true;
};

class cDerivedColumnSet;

class cDerivedReportHandler : public cReportHandler {
public:
    cDerivedReportHandler(cDerivedColumnSet& set, cEngineDatabase& database) : set_(set), database_(database) {}

    int16_t IdOfColumn(int16_t key) const;
    uint16_t AggregateType(uint16_t code, int16_t columnKey, int16_t field) const;

    int16_t OnRplrf(int16_t column, int16_t field) override;
    uint16_t OnPreReport(cEngineRecord& record) override;
    uint16_t OnAggrCell(eng::SessionNumber sn, int16_t target, uint16_t code, int16_t sourceDerived,
                        int16_t sourceField, int16_t groupDerived, int16_t groupField, uint16_t threshold,
                        double* value) override;

private:
    cDerivedColumnSet& set_;
    cEngineDatabase& database_;
};

class cDerivedColumnSet {
public:
    explicit cDerivedColumnSet(cEngineSession& session);
    virtual ~cDerivedColumnSet();
    cDerivedColumnSet(const cDerivedColumnSet&) = delete;
    cDerivedColumnSet& operator=(const cDerivedColumnSet&) = delete;

    // Id 0 takes the next one: -1, -2, ...
    void Add(const cString& formula, int16_t key, int16_t id);
    cDerivedColumnDef* Find(int16_t key);
    // 0 when no definition has the key.
    virtual int16_t IdOfKey(int16_t key) const;
    // 0 when no definition has the key.
    int16_t TypeOfKey(int16_t key) const;
    void Compile();

    int32_t Count() const { return int32_t(definitions_.size()); }

private:
    void CompileDefinitions();

    cEngineSession& session_;
    std::vector<std::unique_ptr<cDerivedColumnDef>> definitions_;
    std::unique_ptr<cDerivedReportHandler> handler_;
    std::unique_ptr<cReportHandlerScope> scope_;
    int16_t lastId_ = 0;
};

// The derived columns of a column list: a formula names a field column by
// its number ("#n") as it names a derived one, so a column number that a
// field column has (the last such column, looking from the end) answers
// that column's field.
class cColRepDerivedSet : public cDerivedColumnSet {
public:
    cColRepDerivedSet(cEngineSession& session, const cColumnList& list) : cDerivedColumnSet(session), list_(list) {}
    int16_t IdOfKey(int16_t key) const override;

private:
    const cColumnList& list_;
};

// Brings the derived columns of the list up to date: each compiled, its
// type the engine's, a number column whose value comes out as money
// formatted as money.
void RefreshDerivedColumns(cColumnList& list, cEngineSession& session);
