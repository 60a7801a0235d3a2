// Changes by an amount said anywhere in the request, the everyday verbs of
// raising, lowering and setting a value, and a change of "the amount" that
// offers the money fields; read on a dog groomer's bookings and a
// plumber's call-outs, with the requests that must still ask.
#include "platform/ksdbeng/language/QueryAccuracyTesting.h"

namespace eng::test {
namespace {

constexpr uint16_t kText = fieldtype::kText, kNumber = fieldtype::kNumber, kMoney = fieldtype::kMoney,
                   kDate = fieldtype::kDate, kYesNo = fieldtype::kYesNo, kKeyword = fieldtype::kKeyword;

class EverydayChanges : public Accuracy {
protected:
    SessionNumber Groomer()
    {
        return Make("dogs.kdb",
                    {{"Dog", kText, true}, {"Owner", kText, true}, {"Breed", kText, false},
                     {"Groom Fee", kMoney, false}, {"Nail Fee", kMoney, false}, {"Visits", kNumber, false},
                     {"Next Appt", kDate, false}, {"Tick Treated", kYesNo, false}, {"Products", kKeyword, false}},
                    {
                        {"Bella", "Joan Hart", "Poodle", "45", "10", "7", "1/9/2027", "Y", "oatmeal;conditioner"},
                        {"Rex", "Sam Ortiz", "Collie", "60", "12", "3", "1/16/2027", "N", "flea"},
                        {"Pip", "Ava Lowe", "Poodle", "38", "8", "11", "2/2/2027", "Y", ""},
                    });
    }

    SessionNumber Plumber()
    {
        return Make("calls.kdb",
                    {{"Call No", kNumber, true}, {"Customer", kText, true}, {"Street", kText, false},
                     {"Call Out Fee", kMoney, false}, {"Hours", kNumber, false}, {"Parts Used", kKeyword, false},
                     {"Done", kYesNo, false}},
                    {
                        {"1001", "Joe Bray", "Mill Lane", "90", "2", "valve;washer", "Y"},
                        {"1002", "Nia Cole", "High Street", "120", "4", "pipe", "N"},
                        {"1003", "Ray Amos", "Mill Lane", "150", "1", "washer", "Y"},
                        {"1004", "Nia Cole", "Elm Row", "60", "1", "tap", "N"},
                    });
    }

    // Each request's reading, or the question it stops at.
    void Expect(SessionNumber sn, const std::vector<std::pair<const char*, std::string>>& rows)
    {
        for (const auto& [request, reading] : rows)
            EXPECT_EQ(Ask(sn, request), reading) << request;
    }
};

constexpr const char* kByHowMuch = "? By how much should %1 change? Type a number, or a percentage such as 10%.";

std::string ByHowMuch(const std::string& field)
{
    std::string question = kByHowMuch;
    return question.replace(question.find("%1"), 2, field);
}

TEST_F(EverydayChanges, AnAmountInMoneyAPercentageOrAfterByIsTheChangeWhereverItIsSaid)
{
    Expect(Groomer(), {
                          {"raise the groom fee $5 for Bella", "K6 R0{Dog=Bella} U2{Groom Fee=[Groom Fee] + 5}"},
                          {"increase Rex's nail fee 10%", "K6 R0{Dog=Rex} U2{Nail Fee=[Nail Fee] * 1.1}"},
                          {"cut by 20% the groom fee for the poodles",
                           "K6 R0{Breed=poodle} U2{Groom Fee=[Groom Fee] * 0.8}"},
                          // The amount a comparison takes is a condition, not the change.
                          {"raise the groom fee $5 for dogs with a nail fee over $10",
                           "K6 R0{Nail Fee=>10} U2{Groom Fee=[Groom Fee] + 5}"},
                          // TO still gives the new value; FROM the one now, which must hold.
                          {"raise Pip's groom fee to 40", "K6 R0{Dog=Pip} U2{Groom Fee=40}"},
                          {"raise Pip's groom fee from 38 to 40", "K6 R0{Dog=Pip|Groom Fee=38} U2{Groom Fee=40}"},
                          {"raise everyone's nail fee by five percent", "K6 U2{Nail Fee=[Nail Fee] * 1.05}"},
                          {"lower Rex's groom fee 5 dollars", "K6 R0{Dog=Rex} U2{Groom Fee=[Groom Fee] - 5}"},
                          // ADD always raises, by a number or a percentage.
                          {"add 10% to Bella's groom fee", "K6 R0{Dog=Bella} U2{Groom Fee=[Groom Fee] * 1.1}"},
                          {"add $2 to everyone's nail fee", "K6 U2{Nail Fee=[Nail Fee] + 2}"},
                      });
    Expect(Plumber(), {
                          {"raise the call out fee by 15 on Mill Lane",
                           "K6 R0{Street=Mill Lane} U2{Call Out Fee=[Call Out Fee] + 15}"},
                          {"lower the hours on call 1002 by 1", "K6 R0{Call No=1002} U2{Hours=[Hours] - 1}"},
                          // FROM a value of the street changed is the street now; of
                          // another field, the records.
                          {"change the street from Mill Lane to Elm Row",
                           "K6 R0{Street=Mill Lane} U2{Street=\"Elm Row\"}"},
                          {"change the street from Nia Cole to Elm Row",
                           "K6 R0{Customer=Nia Cole} U2{Street=\"Elm Row\"}"},
                      });
}

TEST_F(EverydayChanges, AChangeWithoutOneAmountOfItsOwnAsksByHowMuch)
{
    SessionNumber groomer = Groomer();
    // Only the amount a comparison takes.
    Expect(groomer, {{"raise the groom fee for dogs with a nail fee over $10", ByHowMuch("Groom Fee")}});
    // Two amounts, neither compared: asked about, never one of them taken.
    std::string two = Ask(groomer, "raise the groom fee $5 for Bella $3 for Rex");
    EXPECT_TRUE(two.starts_with("?")) << two;
    Expect(Plumber(), {{"increase the call out fee on Mill Lane", ByHowMuch("Call Out Fee")}});
}

TEST_F(EverydayChanges, EverydayVerbsRaiseLowerAndSetWhereAFieldAndAnAmountOrValueFollow)
{
    Expect(Groomer(), {
                          {"bump Rex's groom fee up $5", "K6 R0{Dog=Rex} U2{Groom Fee=[Groom Fee] + 5}"},
                          {"bump Rex's groom fee to 65", "K6 R0{Dog=Rex} U2{Groom Fee=65}"},
                          {"bump the nail fee down 10% for Bella", "K6 R0{Dog=Bella} U2{Nail Fee=[Nail Fee] * 0.9}"},
                          {"knock $3 off Pip's nail fee", "K6 R0{Dog=Pip} U2{Nail Fee=[Nail Fee] - 3}"},
                          {"knock off $3 from the nail fee for Pip", "K6 R0{Dog=Pip} U2{Nail Fee=[Nail Fee] - 3}"},
                          {"put Bella's groom fee to 50", "K6 R0{Dog=Bella} U2{Groom Fee=50}"},
                          // A first name in the possessive is its owner's.
                          {"set Joan's nail fee to 11", "K6 R0{Owner=Joan Hart} U2{Nail Fee=11}"},
                          {"put the nail fee for Pip at 9", "K6 R0{Dog=Pip} U2{Nail Fee=9}"},
                          {"make Rex's visits 4", "K6 R0{Dog=Rex} U2{Visits=4}"},
                      });
    Expect(Plumber(), {
                          {"hike the call out fee 5% for Nia Cole",
                           "K6 R0{Customer=Nia Cole} U2{Call Out Fee=[Call Out Fee] * 1.05}"},
                          {"drop the hours by 1 for Ray Amos", "K6 R0{Customer=Ray Amos} U2{Hours=[Hours] - 1}"},
                          {"up the call out fee by 10 for Nia Cole",
                           "K6 R0{Customer=Nia Cole} U2{Call Out Fee=[Call Out Fee] + 10}"},
                          {"update the street for call 1003 to Elm Row", "K6 R0{Call No=1003} U2{Street=\"Elm Row\"}"},
                      });
}

TEST_F(EverydayChanges, AnEverydayVerbWithoutTheRestOfAChangeIsNoChange)
{
    SessionNumber plumber = Plumber();
    // DROP with no amount, KNOCK with no OFF: nothing is changed.
    for (const char* request : {"drop Joe Bray", "knock the call out fee for Joe Bray by 5"})
        EXPECT_TRUE(Ask(plumber, request).starts_with("?")) << request;
}

TEST_F(EverydayChanges, TheAmountOfARecordOffersTheMoneyFieldsAndNeverItsNumber)
{
    SessionNumber groomer = Groomer();
    EXPECT_EQ(Ask(groomer, "change Bella's amount to 50"), "? Which field do you mean by amount?");
    Open(groomer);
    Type("change Bella's amount to 50");
    EXPECT_EQ(Choices(), (std::vector<std::string>{"Groom Fee", "Nail Fee"}));
    EngQueryClose(0);
    EXPECT_EQ(Ask(groomer, "change Bella's amount to 50", {"Nail Fee"}), "K6 R0{Dog=Bella} U2{Nail Fee=50}");
    // Call No tells the call-outs apart: an amount is never it.
    EXPECT_EQ(Ask(Plumber(), "set the amount for Joe Bray to 95"), "K6 R0{Customer=Joe Bray} U2{Call Out Fee=95}");
}

// "the washer call", "Nia Cole's call" name one record; where two calls
// fit, which one is asked, and the one picked is the one changed or deleted.
TEST_F(EverydayChanges, TheOneRecordNamedIsAskedWhereSeveralFit)
{
    SessionNumber plumber = Plumber();
    const char* change = "change the street of the washer call to Elm Row";
    EXPECT_EQ(Ask(plumber, change), "? Which records do you mean?");
    Open(plumber);
    Type(change);
    EXPECT_EQ(Choices(), (std::vector<std::string>{"1001", "1003"}));
    EngQueryClose(0);
    EXPECT_EQ(Ask(plumber, change, {"1003"}), "K6 R0{Call No=1003|Parts Used=washer} U2{Street=\"Elm Row\"}");
    EXPECT_EQ(Ask(plumber, "delete the washer call"), "? Which records do you mean?");
    // One call used a pipe; "calls" are every one that used a washer.
    EXPECT_EQ(Ask(plumber, "change the street of the pipe call to Elm Row"),
              "K6 R0{Parts Used=pipe} U2{Street=\"Elm Row\"}");
    EXPECT_EQ(Ask(plumber, "raise the hours on the washer calls by 1"),
              "K6 R0{Parts Used=washer} U2{Hours=[Hours] + 1}");
    // A possessive names one record as THE does.
    EXPECT_EQ(Ask(plumber, "delete Nia Cole's call"), "? Which records do you mean?");
    EXPECT_EQ(Ask(plumber, "delete Nia Cole's call", {"1004"}), "K7 R0{Call No=1004|Customer=Nia Cole}");
    EXPECT_EQ(Ask(plumber, "delete Joe Bray's call"), "K7 R0{Customer=Joe Bray}");
}

// "the basket bike": where Bike No and Bike Size make "bike" no field's
// name, it names the records the value is held by.
TEST_F(EverydayChanges, AValueBeforeAWordThatOnlyQualifiesFieldNamesNamesTheRecords)
{
    SessionNumber fleet = Make("fleet.kdb",
                               {{"Rider", kText, true}, {"Bike No", kText, true}, {"Bike Size", kText, false},
                                {"Day Rate", kMoney, false}, {"Extras", kKeyword, false}},
                               {
                                   {"Ola Berg", "B1", "M", "25", "basket;lock"},
                                   {"Tim Vance", "B2", "L", "25", "lock"},
                                   {"Eva Moor", "B3", "S", "20", "basket;child seat"},
                               });
    EXPECT_EQ(Ask(fleet, "set the day rate on the child seat bike to 30"),
              "K6 R0{Extras=child seat} U2{Day Rate=30}");
    EXPECT_EQ(Ask(fleet, "set the day rate on the basket bike to 30"), "? Which records do you mean?");
    EXPECT_EQ(Ask(fleet, "set the day rate on the basket bike to 30", {"B3"}),
              "K6 R0{Bike No=B3|Extras=basket} U2{Day Rate=30}");
}

}  // namespace
}  // namespace eng::test
