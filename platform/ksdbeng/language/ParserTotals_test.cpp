// Totals and averages of a number or money field named by any word of its
// name, in the singular or the plural or by what its abbreviation stands
// for, its own verb after it saying nothing more; asked where the word is
// in several such names; "add up", "how much ... do we collect" and
// "income" as totals; read on a dance school's pupils and a florist's
// orders.
#include "platform/ksdbeng/language/QueryAccuracyTesting.h"

#include <tuple>

namespace eng::test {
namespace {

constexpr uint16_t kText = fieldtype::kText, kNumber = fieldtype::kNumber, kMoney = fieldtype::kMoney,
                   kDate = fieldtype::kDate;

class Totals : public Accuracy {
protected:
    SessionNumber Pupils()
    {
        return Make("pupils.kdb",
                    {{"Pupil No", kNumber, true}, {"Pupil", kText, true}, {"Class", kText, false},
                     {"Term Fee", kMoney, false}, {"Dep Taken", kMoney, false}, {"Lessons", kNumber, false},
                     {"Start Dt", kDate, false}},
                    {
                        {"11", "Ivy Moss", "Ballet", "240", "50", "12", "9/1/2025"},
                        {"12", "Leo Park", "Tap", "180", "40", "10", "1/12/2026"},
                        {"13", "Mae Ford", "Ballet", "240", "", "12", "3/3/2026"},
                    });
    }

    SessionNumber Orders()
    {
        return Make("orders.kdb",
                    {{"Order No", kNumber, true}, {"Customer", kText, true}, {"Stems Qty", kNumber, false},
                     {"Delivery Fee", kMoney, false}, {"Delivery Miles", kNumber, false}, {"Mo Spend", kMoney, false},
                     {"Box Wgt", kNumber, false}},
                    {
                        {"501", "Ada Cho", "24", "3.50", "2", "80", "1.2"},
                        {"502", "Ben Vos", "12", "1.75", "1", "45", "0.8"},
                        {"503", "Ada Cho", "36", "5.25", "3", "80", "1.9"},
                    });
    }
};

TEST_F(Totals, AWordOfOneNumberFieldsNameAfterTotalOrAverageIsThatField)
{
    SessionNumber pupils = Pupils();
    for (const auto& [request, reading] : std::vector<std::pair<const char*, const char*>>{
             {"total deposits", "K2 F{Dep Taken:T}"},
             {"sum of the deposits for the ballet class", "K2 R0{Class=ballet} F{Dep Taken:T}"},
             // The field's own verb after it names it again.
             {"total deposits we've taken", "K2 F{Dep Taken:T}"},
         }) {
        Status taken = 0xFFFF;
        EXPECT_EQ(Ask(pupils, request, {}, &taken), reading) << request;
        EXPECT_EQ(taken, status::kOk) << request;
    }
    SessionNumber orders = Orders();
    for (const auto& [request, reading] : std::vector<std::pair<const char*, const char*>>{
             // MO stands for monthly.
             {"total monthly spend", "K2 F{Mo Spend:T}"},
             {"average stems for Ada Cho", "K2 R0{Customer=Ada Cho} F{Stems Qty:A}"},
             // WGT stands for weight.
             {"total weight", "K2 F{Box Wgt:T}"},
         }) {
        Status taken = 0xFFFF;
        EXPECT_EQ(Ask(orders, request, {}, &taken), reading) << request;
        EXPECT_EQ(taken, status::kOk) << request;
    }
}

TEST_F(Totals, AddingUpHowMuchIsTakenInAndIncomeAreTotals)
{
    SessionNumber pupils = Pupils();
    SessionNumber orders = Orders();
    for (const auto& [sn, request, reading] : std::vector<std::tuple<SessionNumber, const char*, const char*>>{
             {pupils, "add up all the term fees for the tap class", "K2 R0{Class=tap} F{Term Fee:T}"},
             {pupils, "how much term fee is Ivy Moss paying", "K2 R0{Pupil=Ivy Moss} F{Term Fee:T}"},
             {pupils, "how much term fee did we collect in total", "K2 F{Term Fee:T}"},
             {pupils, "how much is the term fee for Leo Park", "K2 R0{Pupil=Leo Park} F{Term Fee:T}"},
             {orders, "how much delivery fee did we collect from Ada Cho", "K2 R0{Customer=Ada Cho} F{Delivery Fee:T}"},
             {orders, "what's our monthly spend income", "K2 F{Mo Spend:T}"},
         }) {
        Status taken = 0xFFFF;
        EXPECT_EQ(Ask(sn, request, {}, &taken), reading) << request;
        EXPECT_EQ(taken, status::kOk) << request;
    }
    // No field holds a tax: nothing is added up.
    EXPECT_TRUE(Ask(orders, "how much sales tax did we collect").starts_with("?"));
}

// What is taken in is the money field named, or the one whose name says
// the period named (MO of Mo Spend for "a month"), confirmed; else asked.
TEST_F(Totals, WhatIsTakenInIsTheMoneyFieldOfThePeriodOrAsked)
{
    SessionNumber orders = Orders();
    Status taken = 0xFFFF;
    EXPECT_EQ(Ask(orders, "what do we take in a month", {}, &taken), "K2 F{Mo Spend:T}");
    EXPECT_EQ(taken, status::kConfirmRequest);
    EXPECT_EQ(Ask(orders, "how much do we collect in delivery fees"), "K2 F{Delivery Fee:T}");
    EXPECT_EQ(Ask(orders, "how much do we collect"), "? Which field do you mean by collect?");
    Open(orders);
    Type("how much do we collect");
    EXPECT_EQ(Choices(), (std::vector<std::string>{"Delivery Fee", "Mo Spend"}));
    EngQueryClose(0);
    EXPECT_EQ(Ask(Pupils(), "how much did we make in january"), "? Which field do you mean by make?");
}

TEST_F(Totals, AWordOfSeveralNumberFieldsNamesIsAskedAndANumberOfTheRecordsIsNeverAddedUp)
{
    SessionNumber orders = Orders();
    EXPECT_EQ(Ask(orders, "total delivery"), "? Which field do you mean by delivery?");
    Open(orders);
    Type("total delivery");
    EXPECT_EQ(Choices(), (std::vector<std::string>{"Delivery Fee", "Delivery Miles"}));
    EngQueryClose(0);
    EXPECT_EQ(Ask(orders, "total delivery", {"Delivery Miles"}), "K2 F{Delivery Miles:T}");
    // Order No and Pupil No tell the records apart.
    EXPECT_EQ(Ask(orders, "total orders").find("Order No:T"), std::string::npos);
    SessionNumber pupils = Pupils();
    EXPECT_EQ(Ask(pupils, "average pupil").find("Pupil No:A"), std::string::npos);
    // The records' own noun is no field of theirs (Tray Cost of the trays).
    SessionNumber trays = Make("trays.kdb", {{"Tray No", kNumber, true}, {"Tray Cost", kMoney, false}},
                               {{"1", "2.40"}, {"2", "3.10"}});
    for (const char* request : {"average tray", "total trays"})
        EXPECT_EQ(Ask(trays, request).find("Tray Cost:"), std::string::npos) << request;
    // A verb that is not the field's own says something: it is asked about.
    EXPECT_TRUE(Ask(pupils, "total deposits we've refunded").starts_with("?"));
}

}  // namespace
}  // namespace eng::test
