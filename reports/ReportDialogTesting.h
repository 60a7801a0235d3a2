// Test support of the report dialogs: the program's application through
// its start-up (the resource library's templates, the controls filed by
// class name, message boxes answered and recorded), a database with a
// field of each type opened by an engine session, and a report's layout,
// parts and saved columns with the column owner the dialogs ask.
#pragma once

#include "documents/DatabaseTesting.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "layout/DisplayField.h"
#include "layout/DrawAttributes.h"
#include "layout/GraphicList.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/testkit/DialogScript.h"
#include "platform/testkit/GuiTest.h"
#include "reports/FFLayoutColumns.h"
#include "reports/FFPart.h"
#include "reports/FFReportRecords.h"
#include "reports/ReportField.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace reportdlgtest {

using namespace eng::fieldtype;

struct FieldSpec {
    const char* name;
    uint16_t type;
    int8_t decimals = -1;
    uint8_t separator = 0;
};

// Fields: Name (text), Count (number, 3 decimals, separated), Salary
// (money), Hired (date), Start (time), Active (yes/no), Photo (picture).
inline const std::vector<FieldSpec>& DefaultFields()
{
    static const std::vector<FieldSpec> fields = {
        {"Name", kText}, {"Count", kNumber, 3, 1}, {"Salary", kMoney, -1, 2}, {"Hired", kDate},
        {"Start", kTime}, {"Active", kYesNo},      {"Photo", kPicture},
    };
    return fields;
}

class ReportDialogTest : public dbtest::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        {
            cEngineSession maker(PathOf("report.kdb").c_str());
            maker.CreateNewDatabase();
            for (const FieldSpec& spec : DefaultFields()) {
                eng::FieldFormat format;
                format.type = spec.type;
                format.decimals = spec.decimals;
                format.separator = spec.separator;
                eng::FieldId id = 0;
                maker.GetDatabase()->CopyStructure(spec.name, 0, format, id);
            }
            maker.GetDatabase()->CommitDesignChanges();
            maker.Close();
        }
        session = std::make_unique<cEngineSession>(PathOf("report.kdb").c_str());
        ASSERT_EQ(session->Open(), 0);
        layout = std::make_unique<cGraphicList>();
        BuildDefaultParts(parts, 100);
        owner = std::make_unique<cFFLayoutColumns>(*session, *layout, parts, columns);
    }
    void TearDown() override
    {
        owner.reset();
        layout.reset();
        if (session)
            session->Close();
        session.reset();
        DatabaseTest::TearDown();
    }

    cEngineDatabase& Database() const { return *session->GetDatabase(); }
    uint16_t Id(const char* name) const { return Database().FindFieldByName(name); }

    // A field of the class on the layout, at the height given.
    cDisplayField& AddField(uint16_t fieldClass, uint16_t fieldId, uint16_t column, int32_t top = 10,
                            const char* formula = nullptr)
    {
        auto field = std::make_unique<cDisplayField>(layout.get(), cDrawAttributes(), cRect{10, top, 110, top + 20},
                                                     fieldId);
        cReportField report(*field);
        report.SetClass(fieldClass);
        report.SetColumn(column);
        if (formula)
            report.SetFormula(cString(formula));
        cDisplayField& added = *field;
        layout->Append(std::move(field));
        return added;
    }
    cDisplayField& AddDataField(const char* name, uint16_t column, int32_t top = 10)
    {
        return AddField(kReportDatabaseField, Id(name), column, top);
    }
    cDisplayField& AddDerived(uint16_t column, const char* formula, int32_t top = 10)
    {
        return AddField(kReportDerivedColumn, 0, column, top, formula);
    }

    // The script runs on the dialog of the class once it is up.
    template <class Dialog>
    static void WhenUp(std::function<void(Dialog&)> script)
    {
        testkit::WhenUp<Dialog>(std::move(script));
    }

    std::unique_ptr<cEngineSession> session;
    std::unique_ptr<cGraphicList> layout;
    cFFPartList parts;
    cFFSavedColumnList columns;
    std::unique_ptr<cFFLayoutColumns> owner;
};

}  // namespace reportdlgtest
