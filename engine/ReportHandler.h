// The receiver of the report callbacks a session forwards while a report
// evaluates its derived columns: the field of a derived column, the record
// before it is reported, the value of an aggregate cell, and the name a
// formula's layout function gives.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>
#include <span>

class cEngineRecord;

class cReportHandler {
public:
    virtual ~cReportHandler() = default;

    // The field that stands for derived column `column`, referred to from
    // `field`; 0 for none.
    virtual int16_t OnRplrf(int16_t column, int16_t field) = 0;
    // The engine's current report record.
    virtual uint16_t OnPreReport(cEngineRecord& record) = 0;
    virtual uint16_t OnAggrCell(eng::SessionNumber sn, int16_t target, uint16_t code, int16_t sourceDerived,
                                int16_t sourceField, int16_t groupDerived, int16_t groupField, uint16_t threshold,
                                double* value) = 0;
    // Writes the report's name into the buffer, terminated within it, and
    // answers true; a receiver that names no layout answers false and
    // leaves the buffer to the form's program.
    virtual bool OnLayoutName(std::span<char>) { return false; }
};
