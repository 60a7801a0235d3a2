// The compilation of a columnar report's derived columns by the engine, and
// the answers to the engine's questions while it compiles.
#include "reports/ColDerived.h"

#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "platform/ksdbeng/Engine.h"
#include "reports/ColumnList.h"
#include "reports/ReportCallbacks.h"

#include <array>

namespace {

// Compiles report formulas through the engine and reads back the value type of each.
// RefreshDerivedColumns copies the derived columns into a set, Compile switches the session's
// derived mode on around the work, and the types then go back to the columns by number. Meanwhile
// the engine's questions reach the handler, which looks columns up in the same set through the
// virtual IdOfKey, so a report's field columns can answer too.
constexpr uint16_t kTextTypes = 0x70;
constexpr uint16_t kTextResult = 0x10;

// Aggregate codes.
constexpr uint16_t kAggregateTotal = 100;
constexpr uint16_t kAggregateAverage = 101;
constexpr uint16_t kAggregateMaximum = 103;
constexpr uint16_t kAggregateMinimum = 104;
constexpr uint16_t kAggregateVariance = 105;
constexpr uint16_t kAggregateDeviation = 106;

void SetDerivedMode(eng::SessionNumber sn, uint8_t on)
{
    eng::EngSetDerivedMode(sn, std::array<uint8_t, 2>{on, 0});
}

}  // namespace

// ---- The handler ---------------------------------------------------------------

int16_t cDerivedReportHandler::IdOfColumn(int16_t key) const
{
    return set_.IdOfKey(key);
}

// A nonzero field wins over columnKey; with field 0 the key goes through the set to an id. The
// total of a money field gives money, the total of a date gives a number, and the average of a
// date stays a date.
uint16_t cDerivedReportHandler::AggregateType(uint16_t code, int16_t columnKey, int16_t field) const
{
    uint16_t operand = 0;
    if (field != 0) {
        operand = database_.GetFieldType(eng::FieldId(field));
    } else {
        const int16_t id = IdOfColumn(columnKey);
        // Id 0 means that no column has this key, so there is no operand type to ask the database
        // for.
        if (id == 0)
            return kTextResult;
        operand = database_.GetFieldType(eng::FieldId(id));
    }
    switch (code) {
    case kAggregateAverage:
    case kAggregateMaximum:
    case kAggregateMinimum:
        return (operand & kTextTypes) ? kColumnTypeNumber : operand;
    case kAggregateTotal:
    case kAggregateVariance:
    case kAggregateDeviation:
        return operand == kColumnTypeMoney ? kColumnTypeMoney : kColumnTypeNumber;
    default:
        return kColumnTypeNumber;
    }
}

int16_t cDerivedReportHandler::OnRplrf(int16_t column, int16_t)
{
    return IdOfColumn(column);
}

uint16_t cDerivedReportHandler::OnPreReport(cEngineRecord&)
{
    return 0;
}

// Answers with the type alone: value is left untouched, and the group and threshold arguments play
// no part.
uint16_t cDerivedReportHandler::OnAggrCell(eng::SessionNumber, int16_t, uint16_t code, int16_t sourceDerived,
                                           int16_t sourceField, int16_t, int16_t, uint16_t, double*)
{
    return AggregateType(code, sourceDerived, sourceField);
}

// ---- The set ----------------------------------------------------------------------

cDerivedColumnSet::cDerivedColumnSet(cEngineSession& session)
    : session_(session), handler_(std::make_unique<cDerivedReportHandler>(*this, *session.GetDatabase())),
      scope_(std::make_unique<cReportHandlerScope>(session, *handler_))
{
}

cDerivedColumnSet::~cDerivedColumnSet()
{
    // The scope was built on *handler_, so it has to go while the handler still exists.
    scope_.reset();
}

void cDerivedColumnSet::Add(const cString& formula, int16_t key, int16_t id)
{
    auto definition = std::make_unique<cDerivedColumnDef>();
    definition->formula = formula;
    definition->key = key;
    definition->id = id != 0 ? id : --lastId_;
    definitions_.push_back(std::move(definition));
}

cDerivedColumnDef* cDerivedColumnSet::Find(int16_t key)
{
    for (auto& definition : definitions_)
        if (definition->key == key)
            return definition.get();
    return nullptr;
}

int16_t cDerivedColumnSet::IdOfKey(int16_t key) const
{
    for (const auto& definition : definitions_)
        if (definition->key == key)
            return definition->id;
    return 0;
}

int16_t cDerivedColumnSet::TypeOfKey(int16_t key) const
{
    for (const auto& definition : definitions_)
        if (definition->key == key)
            return definition->valueType;
    return 0;
}

void cDerivedColumnSet::Compile()
{
    const eng::SessionNumber sn = session_.GetSessionNumber();
    SetDerivedMode(sn, 1);
    try {
        CompileDefinitions();
    } catch (...) {
        // Without this step a refused formula would leave the session in derived mode for later
        // calls.
        SetDerivedMode(sn, 0);
        throw;
    }
    SetDerivedMode(sn, 0);
}

void cDerivedColumnSet::CompileDefinitions()
{
    const eng::SessionNumber sn = session_.GetSessionNumber();
    cEngineDatabase& database = *session_.GetDatabase();
    int32_t fresh = 0;
    for (auto& definition : definitions_) {
        if (definition->isNew) {
            // -1 doubles as the mark by which the passes below pick out the definitions to define
            // and to type.
            definition->valueType = kUnknownValueType;
            ++fresh;
        } else {
            definition->valueType = int16_t(database.GetFieldType(eng::FieldId(definition->id)));
        }
    }
    CheckEngineStatus(sn, eng::EngBeginDerived(sn));
    if (fresh > 0) {
        for (auto& definition : definitions_) {
            if (definition->valueType != kUnknownValueType)
                continue;
            eng::FieldId id = eng::FieldId(definition->id);
            // The engine gets a local id by reference and may change it, so the result is copied
            // back for the type lookup below.
            CheckEngineStatus(sn, eng::EngDefineDerived(sn, definition->formula.Text(), definition->key, id));
            definition->id = int16_t(id);
        }
        // Resolving waits until the new formulas are all defined, so that one may refer to a
        // column later in the list.
        CheckEngineStatus(sn, eng::EngResolveDerived(sn));
        for (auto& definition : definitions_)
            if (definition->valueType == kUnknownValueType)
                definition->valueType = int16_t(database.GetFieldType(eng::FieldId(definition->id)));
    }
    CheckEngineStatus(sn, eng::EngEndDerived(sn));
}

int16_t cColRepDerivedSet::IdOfKey(int16_t key) const
{
    for (int32_t i = list_.Count() - 1; i >= 0; --i) {
        const cColumnSpec& column = *list_.ColumnAt(i);
        if (column.columnNumber != key)
            continue;
        // A derived column ends the search at its number, and the base class then answers with the
        // definition's id.
        if (!column.IsDerived())
            return column.fieldId;
        break;
    }
    return cDerivedColumnSet::IdOfKey(key);
}

void RefreshDerivedColumns(cColumnList& list, cEngineSession& session)
{
    cColRepDerivedSet set(session, list);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const cColumnSpec& column = *list.ColumnAt(i);
        if (column.IsDerived())
            set.Add(column.formula, column.columnNumber, column.fieldId);
    }
    set.Compile();
    for (int32_t i = 0; i < list.Count(); ++i) {
        cColumnSpec& column = *list.ColumnAt(i);
        if (!column.IsDerived())
            continue;
        // Reached only if Compile did not throw, so a refused formula leaves the columns' earlier
        // types in place.
        column.fieldType = set.TypeOfKey(column.columnNumber);
        // Only a number format is raised to money: Price * 2 shown as a number becomes money,
        // while other formats stay.
        if (column.formatType == kColumnTypeNumber && column.fieldType == kColumnTypeMoney)
            column.formatType = kColumnTypeMoney;
    }
}
