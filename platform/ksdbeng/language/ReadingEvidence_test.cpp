// How sure a reading is: what the reader takes without a question (a
// field's name or its head noun, a whole value one field alone holds, the
// database's own name for its records) and what it confirms or asks about
// (a word that is also part of a longer value, a word no record holds that
// reads as an everyday verb); the everyday words for states, order, price,
// ages, spans of the calendar and parts of the day; and what it refuses.
// Each rule is read on at least two of a garage's vehicles, a school's
// courses and a choir's singers.
#include "platform/ksdbeng/language/QueryAccuracyTesting.h"
#include "platform/ksdbeng/values/Dates.h"

namespace eng::test {
namespace {

constexpr uint16_t kText = fieldtype::kText, kNumber = fieldtype::kNumber, kMoney = fieldtype::kMoney,
                   kDate = fieldtype::kDate, kYesNo = fieldtype::kYesNo, kKeyword = fieldtype::kKeyword;

class ReadingEvidence : public Accuracy {
protected:
    SessionNumber Vehicles(const std::string& file = "vehicles.kdb")
    {
        return Make(file,
                    {{"Owner", kText, true}, {"Make", kText, true}, {"Body", kText, false},
                     {"Mechanic", kText, false}, {"Year Made", kNumber, false}, {"Last Service", kDate, false},
                     {"Service Fee", kMoney, false}, {"Serviced", kYesNo, false}, {"Faults", kKeyword, false},
                     {"Mileage", kNumber, false}, {"Weight KG", kNumber, false}, {"Fuel Qty", kNumber, false}},
                    {
                        {"Ana Garcia", "Ford", "Van", "Garcia", "2009", "3/2/2026", "180", "Y", "brakes;rust", "88000", "2100", "40"},
                        {"Tom Reid", "Fiat", "Hatchback", "Okoro", "2015", "6/10/2025", "95", "N", "", "41000", "1100", "12"},
                        {"Lena Park", "Ford", "Panel Van", "Okoro", "2001", "11/5/2024", "240", "N", "rust", "150000", "2600", "15"},
                        {"Sam Cole", "Volvo", "Estate", "Garcia", "2019", "1/20/2026", "120", "Y", "lights", "22000", "1700", "55"},
                    });
    }

    SessionNumber Courses(const std::string& file = "courses.kdb")
    {
        return Make(file,
                    {{"Title", kText, true}, {"Tutor", kText, true}, {"Room", kText, false}, {"Level", kText, false},
                     {"Start Date", kDate, false}, {"Course Fee", kMoney, false}, {"Accredited", kYesNo, false},
                     {"Topics", kKeyword, false}, {"Places", kNumber, false}, {"Duration HRS", kNumber, false},
                     {"Session Tm", fieldtype::kTime, false}},
                    {
                        {"Pottery", "Maria Costa", "Studio", "Beginner", "9/7/2026", "60", "N", "clay;glaze", "12", "20", "9:30 AM"},
                        {"Welding", "Ivan Petrov", "Workshop", "Advanced", "1/12/2027", "210", "Y", "steel", "8", "40", "6:00 PM"},
                        {"Spanish", "Ines Costa", "Room 4", "Advanced Plus", "10/1/2026", "90", "Y", "grammar", "20", "30", "7:00 PM"},
                        {"Drawing", "Paul Kerr", "Studio", "Beginner", "2/2/2027", "45", "N", "", "15", "12", "10:00 AM"},
                    });
    }

    // A choir's singers: a date of birth, a time, an amount owed, a
    // yes/no state and a name that writes a verb and its particle as one
    // word (Warmup).
    SessionNumber Singers(const std::string& file = "singers.kdb")
    {
        return Make(file,
                    {{"Singer", kText, true}, {"Part", kText, false}, {"Born", kDate, false}, {"Joined", kDate, false},
                     {"Subs Owed", kMoney, false}, {"Robe Returned", kYesNo, false},
                     {"Rehearsal Tm", fieldtype::kTime, false}, {"Pieces", kKeyword, false},
                     {"Concerts", kNumber, false}, {"Warmup Mins", kNumber, false}},
                    {
                        {"Mia Lund", "Soprano", "4/2/1961", "9/1/2004", "0", "Y", "7:30 PM", "requiem;carols", "40", "10"},
                        {"Olu Bade", "Bass", "11/20/1988", "1/15/2021", "25", "N", "10:00 AM", "carols", "6", "15"},
                        {"Ada Lund", "Alto", "2/14/1999", "3/3/2019", "12.50", "Y", "2:00 PM", "", "12", "5"},
                        {"Tim Rao", "Tenor", "7/7/1975", "6/30/2012", "0", "N", "7:30 PM", "requiem", "25", "20"},
                    });
    }

    struct Row {
        const char* request;
        std::vector<std::string> replies;
        std::string reading;
        Status taken;  // the status of taking a complete reading
    };

    void Expect(SessionNumber sn, const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            Status taken = 0xFFFF;
            EXPECT_EQ(Ask(sn, row.request, row.replies, &taken), row.reading) << row.request;
            if (!row.reading.starts_with("?") && !row.reading.starts_with("refused")) {
                EXPECT_EQ(taken, row.taken) << row.request;
            }
        }
    }

    // The stored date `months` calendar months before today (after it
    // when negative); the year `years` before this one.
    static std::string MonthsAgo(int months) { return StoredDate(ShiftedByMonths(TodayNumber(), -months)); }
    static std::string YearsAgo(int years) { return std::to_string(CivilOf(TodayNumber()).year - years); }
};

constexpr Status kSure = status::kOk, kConfirm = status::kConfirmRequest;

TEST_F(ReadingEvidence, AWholeValueOfOneFieldAloneIsSureAndAWordOfALongerValueIsConfirmed)
{
    Expect(Vehicles(), {
                           {"show the hatchbacks", {}, "K3 R0{Body=hatchback}", kSure},
                           {"list the Volvo vehicles", {}, "K3 R0{Make=Volvo}", kSure},
                           // Van is also a word of Panel Van.
                           {"show the vans", {}, "K3 R0{Body=van}", kConfirm},
                       });
    Expect(Courses(), {
                          {"list the beginner courses", {}, "K3 R0{Level=beginner}", kSure},
                          {"show the courses in the Workshop", {}, "K3 R0{Room=Workshop}", kSure},
                          // Advanced is also a word of Advanced Plus.
                          {"show the advanced courses", {}, "K3 R0{Level=advanced}", kConfirm},
                      });
}

// A whole value of one field that other fields' names end with reads two
// ways: the value, or the person of that surname. It is asked, on a query
// as on a change, and what the user picks is read; a place after "in" and
// a value in the plural or in lower case are no one's surname.
TEST_F(ReadingEvidence, AWholeValueThatIsAlsoASurnameInAnotherFieldIsAsked)
{
    SessionNumber garage = Vehicles();
    // Garcia the mechanic, or the owner Ana Garcia.
    Expect(garage, {
                       {"show Garcia's vehicles", {}, "? Which records do you mean?", 0},
                       {"show Garcia's vehicles", {"Garcia"}, "K3 R0{Mechanic=Garcia}", kSure},
                       {"show Garcia's vehicles", {"Ana Garcia"}, "K3 R0{Owner=Ana Garcia}", kSure},
                       {"change Garcia's mileage to 90000", {}, "? Which records do you mean?", 0},
                       {"change Garcia's mileage to 90000", {"Ana Garcia"},
                        "K6 R0{Owner=Ana Garcia} U2{Mileage=90000}", kConfirm},
                   });
    Open(garage);
    Type("show Garcia's vehicles");
    EXPECT_EQ(Choices(), (std::vector<std::string>{"Garcia", "Ana Garcia"}));
    EngQueryClose(0);

    SessionNumber books = Make("books.kdb",
                               {{"Title", kText, true}, {"Author", kText, true}, {"Genre", kText, false},
                                {"Branch", kText, false}, {"Copies", kNumber, false}},
                               {
                                   {"Dry Creek", "Joan Western", "Crime", "Bath", "4"},
                                   {"Last Stage", "Luis Ortega", "Western", "Leeds", "2"},
                                   {"Cold Hands", "Amy Leeds", "Crime", "Leeds", "7"},
                                   {"Salt Road", "Ian Page", "Western", "Bath", "1"},
                               });
    Expect(books, {
                      {"delete Western's books", {}, "? Which records do you mean?", 0},
                      {"delete Western's books", {"Western"}, "K7 R0{Genre=Western}", kConfirm},
                      {"list the Leeds books", {}, "? Which records do you mean?", 0},
                      {"list the Leeds books", {"Amy Leeds"}, "K3 R0{Author=Amy Leeds}", kSure},
                      {"list the books in Leeds", {}, "K3 R0{Branch=Leeds}", kConfirm},
                      {"show the westerns", {}, "K3 R0{Genre=western}", kConfirm},
                      {"show the western books", {}, "K3 R0{Genre=western}", kConfirm},
                  });
}

TEST_F(ReadingEvidence, TheDatabasesOwnNameForItsRecordsIsNoGuess)
{
    // The same records under another name: "vehicles" is then a guess.
    Expect(Vehicles(), {{"list vehicles whose make is Fiat", {}, "K3 R0{Make=Fiat}", kSure}});
    Expect(Vehicles("garage.kdb"), {{"list vehicles whose make is Fiat", {}, "K3 R0{Make=Fiat}", kConfirm}});
    Expect(Courses(), {{"show the course whose tutor is Paul Kerr", {}, "K3 R0{Tutor=Paul Kerr}", kSure}});
    Expect(Courses("school.kdb"),
           {{"show the course whose tutor is Paul Kerr", {}, "K3 R0{Tutor=Paul Kerr}", kConfirm}});
}

TEST_F(ReadingEvidence, AnEverydayVerbNoRecordHoldsIsConfirmedAsAValue)
{
    Expect(Vehicles(), {{"vehicles whose faults are noted", {}, "K3 R0{Faults=noted}", kConfirm}});
    Expect(Courses(), {{"courses whose topics are covered", {}, "K3 R0{Topics=covered}", kConfirm}});
}

TEST_F(ReadingEvidence, UnAndNonBeforeAYesNoFieldsNameNegateIt)
{
    Expect(Vehicles(), {
                           {"list the unserviced vehicles", {}, "K3 R0{Serviced=N}", kSure},
                           {"list the unserviced ones", {}, "K3 R0{Serviced=N}", kSure},
                           {"how many vehicles are unserviced", {}, "K2 R0{Serviced=N} F{Owner:C}", kSure},
                       });
    Expect(Courses(), {
                          {"show the Studio ones that are unaccredited", {}, "K3 R0{Room=Studio|Accredited=N}", kSure},
                          {"show nonaccredited courses", {}, "K3 R0{Accredited=N}", kSure},
                          {"show the unaccredited courses in the Studio", {}, "K3 R0{Room=Studio|Accredited=N}",
                           kSure},
                      });
}

TEST_F(ReadingEvidence, APossessiveValueBeforeAFieldShowsThatField)
{
    Expect(Vehicles(), {{"what is Tom Reid's mileage", {}, "K1 R0{Owner=Tom Reid} F{Mileage:}", kSure}});
    Expect(Courses(), {{"what's Maria Costa's room?", {}, "K1 R0{Tutor=Maria Costa} F{Room:}", kSure}});
}

TEST_F(ReadingEvidence, ATitleBeforeASurnameNamesThePersonWhoseNameEndsWithIt)
{
    Expect(Vehicles(), {
                           {"show Mr Reid's vehicles", {}, "K3 R0{Owner=Tom Reid}", kSure},
                           {"what is Ms. Park's mileage", {}, "K1 R0{Owner=Lena Park} F{Mileage:}", kSure},
                           {"show Park's vehicles", {}, "K3 R0{Owner=Lena Park}", kConfirm},
                       });
    // Two tutors are called Costa. Without a title, the surname alone is
    // only part of a name: confirmed.
    Expect(Courses(), {
                          {"list Dr Costa's courses", {}, "? Which records do you mean?", kSure},
                          {"list Dr Costa's courses", {"Ines Costa"}, "K3 R0{Tutor=Ines Costa}", kSure},
                          {"set Kerr's room to Hall", {}, "K6 R0{Tutor=Paul Kerr} U2{Room=\"Hall\"}", kConfirm},
                      });

}

TEST_F(ReadingEvidence, AddingAnAmountToAFieldChangesIt)
{
    Expect(Vehicles(), {
                           {"add 500 to Tom Reid's mileage", {}, "K6 R0{Owner=Tom Reid} U2{Mileage=[Mileage] + 500}",
                            kConfirm},
                           {"add 100 kg to the weight of the Volvo", {},
                            "K6 R0{Make=Volvo} U2{Weight KG=[Weight KG] + 100}", kConfirm},
                       });
    Expect(Courses(), {{"add 2 to the places of Pottery", {}, "K6 R0{Title=Pottery} U2{Places=[Places] + 2}", kConfirm}});
}

TEST_F(ReadingEvidence, MarkingRecordsAsAStateChangesTheYesNoField)
{
    Expect(Vehicles(), {{"mark the Fiat as serviced", {}, "K6 R0{Make=Fiat} U2{Serviced=\"Y\"}", kConfirm}});
    Expect(Courses(), {{"flag Welding as unaccredited", {}, "K6 R0{Title=Welding} U2{Accredited=\"N\"}", kConfirm}});
}

TEST_F(ReadingEvidence, TheHeadNounOfOneFieldsNameIsThatField)
{
    Expect(Vehicles(), {{"vehicles with a fee over 100", {}, "K3 R0{Service Fee=>100}", kSure}});
    Expect(Courses(), {{"courses whose fee is under 80", {}, "K3 R0{Course Fee=<80}", kSure}});
}

TEST_F(ReadingEvidence, AUnitOrAnAbbreviationAfterTheHeadOfAFieldsNameIsPartOfIt)
{
    Expect(Vehicles(), {
                           {"vehicles whose weight is over 2000", {}, "K3 R0{Weight KG=>2000}", kSure},
                           {"vehicles whose fuel quantity is under 20", {}, "K3 R0{Fuel Qty=<20}", kSure},
                       });
    Expect(Courses(), {
                          {"courses whose duration is over 25", {}, "K3 R0{Duration HRS=>25}", kSure},
                          {"courses whose session time is after 5 pm", {}, "K3 R0{Session Tm=>17:00:00}", kSure},
                      });
}

TEST_F(ReadingEvidence, AgeAndPriceSuperlativesMeasureADateAYearOrMoney)
{
    Expect(Vehicles(),
           {
               // The records' own age is from the year they were made.
               {"show the two oldest vehicles", {}, "K3 R0{Year Made=MIN 2} S{Year Made:A}", kSure},
               {"the oldest service", {}, "K3 R0{Last Service=MIN 1}", kConfirm},
               // Service is the head of Last Service but also qualifies Service Fee.
               {"the most recent service", {}, "K3 R0{Last Service=MAX 1}", kConfirm},
               {"the dearest service fee", {}, "K3 R0{Service Fee=MAX 1}", kSure},
               {"sort the vehicles by mileage, cheapest first", {}, "K3 S{Mileage:A}", kSure},
           });
    Expect(Courses(), {
                          {"show the newest course", {}, "K3 R0{Start Date=MAX 1}", kSure},
                          {"the three cheapest courses", {}, "K3 R0{Course Fee=MIN 3} S{Course Fee:A}", kSure},
                          {"list courses by fee, dearest first", {}, "K3 S{Course Fee:D}", kSure},
                      });
}

TEST_F(ReadingEvidence, AWordAfterSortedByThatNamesNoFieldIsAskedAboutByThatWord)
{
    Expect(Vehicles(), {
                           {"show the vehicles sorted by colour", {}, "? Which field do you mean by colour?", kSure},
                           {"show the vehicles sorted by colour", {"Make"}, "K3 S{Make:A}", kSure},
                       });
    Expect(Courses(), {{"list courses ordered by teacher", {}, "? Which field do you mean by teacher?", kSure}});
}

// Spans of the calendar: this year and last year are whole calendar
// years, "the last 2 years" runs from the same day two years back, a month
// without a year after since is its latest, a decade is its ten years.
TEST_F(ReadingEvidence, CalendarSpansAreWholeYearsOrRunFromTheSameDay)
{
    CivilDate today = CivilOf(TodayNumber());
    std::string march = StoredDate(DayNumber(today.month >= 3 ? today.year : today.year - 1, 3, 1));
    std::string month = StoredDate(DayNumber(today.year, today.month, 1)).substr(0, 7);
    Expect(Vehicles(), {
                           {"vehicles whose last service was this year", {}, "K3 R0{Last Service=" + YearsAgo(0) + "}", kSure},
                           {"vehicles whose last service was last year", {}, "K3 R0{Last Service=" + YearsAgo(1) + "}", kSure},
                           {"vehicles with a last service in the last 2 years", {}, "K3 R0{Last Service=>=" + MonthsAgo(24) + "}", kSure},
                           {"vehicles whose last service was since March", {}, "K3 R0{Last Service=>=" + march + "}", kSure},
                           {"vehicles made in the 2000s", {}, "K3 R0{Year Made=2000..2009}", kSure},
                           {"vehicles made before the 2000s", {}, "K3 R0{Year Made=<2000}", kSure},
                       });
    Expect(Courses(), {
                          {"courses whose start date is this month", {}, "K3 R0{Start Date=" + month + "}", kSure},
                          {"courses whose start date is in the next 3 months", {},
                           "K3 R0{Start Date=>=@DATE&<=" + MonthsAgo(-3) + "}", kSure},
                          {"courses whose start date is in the 2020s", {}, "K3 R0{Start Date=2020/01/01..2029/12/31}", kSure},
                          {"courses whose start date is after the 1990s", {}, "K3 R0{Start Date=>1999/12/31}", kSure},
                      });
    Expect(Singers(), {{"singers who joined in the last 5 years", {}, "K3 R0{Joined=>=" + MonthsAgo(60) + "}", kSure}});
}

// Ages against today: the records' own age is from the date (or year) they
// came to be, named so in the field's name (Born, Year Made).
TEST_F(ReadingEvidence, AnAgeIsCountedFromTheDateTheRecordsCameToBe)
{
    Expect(Vehicles(), {
                           {"vehicles older than 10 years", {}, "K3 R0{Year Made=<" + YearsAgo(10) + "}", kSure},
                           {"vehicles under 5 years old", {}, "K3 R0{Year Made=>" + YearsAgo(5) + "}", kSure},
                           {"vehicles not older than 20", {}, "K3 R0{Year Made=>=" + YearsAgo(20) + "}", kSure},
                       });
    Expect(Singers(), {
                          {"singers older than 60", {}, "K3 R0{Born=<" + MonthsAgo(720) + "}", kSure},
                          {"singers under six months old", {}, "K3 R0{Born=>" + MonthsAgo(6) + "}", kSure},
                          {"singers born after 1990", {}, "K3 R0{Born=>1990}", kSure},
                          {"singers born in the 1980s", {}, "K3 R0{Born=1980/01/01..1989/12/31}", kSure},
                          {"the youngest singer", {}, "K3 R0{Born=MAX 1}", kSure},
                      });
    // Without a date the records came to be, the age of what is asked.
    Expect(Courses(), {{"courses older than 2 years", {}, "K3 R0{Start Date=<" + MonthsAgo(24) + "}", kConfirm}});
}

TEST_F(ReadingEvidence, NumberWordsAreNumbers)
{
    Expect(Courses(), {
                          {"courses with more than a dozen places", {}, "K3 R0{Places=>12}", kSure},
                          {"courses with fewer than two dozen places", {}, "K3 R0{Places=<24}", kSure},
                          {"courses with over twenty five places", {}, "K3 R0{Places=>25}", kSure},
                      });
    Expect(Singers(), {
                          {"singers with more than two concerts", {}, "K3 R0{Concerts=>2}", kSure},
                          {"singers with half a dozen concerts", {}, "K3 R0{Concerts=6}", kSure},
                          {"singers whose concerts are none", {}, "K3 R0{Concerts=0}", kSure},
                      });
}

// A yes/no field's state by the words the lexical database relates to its
// name, and its absence by the words of a thing still to be done: always
// confirmed, since a related word may mean another state.
TEST_F(ReadingEvidence, AYesNoStateIsReadByItsRelatedWordsAndConfirmed)
{
    Expect(Vehicles(), {
                           {"vehicles still waiting", {}, "K3 R0{Serviced=N}", kConfirm},
                           {"vehicles not yet serviced", {}, "K3 R0{Serviced=N}", kSure},
                       });
    Expect(Courses(), {
                          {"certified courses", {}, "K3 R0{Accredited=Y}", kConfirm},
                          {"pending courses", {}, "K3 R0{Accredited=N}", kConfirm},
                      });
    Expect(Singers(), {{"singers whose robe is still outstanding", {}, "K3 R0{Robe Returned=N}", kConfirm}});
}

// Not in a state is No where the field stores No, so that a blank there is
// no answer; where it stores only Yes and blanks, the blanks are the No.
TEST_F(ReadingEvidence, NotInAStateIsNoOrTheBlankWhereNoIsNeverStored)
{
    Expect(Vehicles(), {{"vehicles not serviced", {}, "K3 R0{Serviced=N}", kSure}});
    Expect(Singers(), {{"singers whose robe is not returned", {}, "K3 R0{Robe Returned=N}", kSure}});
    SessionNumber tickets = Make("tickets.kdb", {{"Holder", kText, true}, {"Used", kYesNo, false}},
                                 {{"Ann Lee", "Y"}, {"Bo Ray", ""}, {"Cy Tan", "Y"}});
    Expect(tickets, {
                        {"tickets not used", {}, "K3 R0{Used=/Y}", kSure},
                        {"the unused tickets", {}, "K3 R0{Used=/Y}", kSure},
                    });
}

// A form of the verb a field's name is, or writes with its particle,
// names that field without a question; with nothing to compare, an amount
// is over nothing and a date is given.
TEST_F(ReadingEvidence, AVerbFormOfAFieldsNameNamesIt)
{
    Expect(Singers(), {
                          {"singers who owe money", {}, "K3 R0{Subs Owed=>0}", kSure},
                          {"who owes us more than 20", {}, "K3 R0{Subs Owed=>20}", kSure},
                          {"singers who warmed up for over 10 minutes", {}, "K3 R0{Warmup Mins=>10}", kSure},
                          {"how much do the sopranos owe", {}, "K2 R0{Part=soprano} F{Subs Owed:T}", kSure},
                      });
    Expect(Courses(), {{"courses we accredit", {}, "K3 R0{Accredited=Y}", kSure}});
    Expect(Vehicles(), {{"the vehicles whose faults rusted", {}, "K3 R0{Faults=rust}", kSure}});
}

TEST_F(ReadingEvidence, APartOfTheDayIsItsHours)
{
    Expect(Courses(), {
                          {"courses in the evening", {}, "K3 R0{Session Tm=>=18:00:00}", kSure},
                          {"afternoon courses", {}, "K3 R0{Session Tm=12:00:00..17:59:59}", kSure},
                          {"courses with a session tm before 10", {}, "K3 R0{Session Tm=<10:00:00}", kSure},
                      });
    Expect(Singers(), {{"singers in the morning", {}, "K3 R0{Rehearsal Tm=<12:00:00}", kSure}});
}

// What the database has no field for is refused, not asked about.
TEST_F(ReadingEvidence, AFieldTheDatabaseLacksIsRefused)
{
    Expect(Vehicles(), {
                           {"what's Tom Reid's phone number?", {},
                            "refused: This database has no field for phone number. Type another request.", kSure},
                           // Their items: the records, not a field.
                           {"show Tom Reid's vehicles", {}, "K3 R0{Owner=Tom Reid}", kSure},
                           {"how many vehicles are insured", {},
                            "refused: This database has no field for insured. Type another request.", kSure},
                           // The thing asked of the records, by its name or its initials.
                           {"what is the registration of the Fiat", {},
                            "refused: This database has no field for registration. Type another request.", kSure},
                           {"show the VIN on the Volvo", {}, "refused: This database has no field for VIN. Type another request.",
                            kSure},
                       });
    Expect(Courses(), {
                          {"what is Paul Kerr's email address", {},
                           "refused: This database has no field for email address. Type another request.", kSure},
                          {"list the courses by booking number", {},
                           "refused: This database has no field for booking number. Type another request.", kSure},
                      });
    Expect(Singers(), {{"how tall is Mia Lund?", {}, "refused: This database has no field for tall. Type another request.", kSure}});
}

// A request that goes on from the last one ("and ...", "but ...") narrows
// the records it found, also when that one asked a question first.
TEST_F(ReadingEvidence, AFollowUpNarrowsTheRecordsOfTheRequestBefore)
{
    SessionNumber vehicles = Vehicles();
    EXPECT_EQ(Ask(vehicles, "show everything from 2019", {"Year Made"}), "K3 R0{Year Made=2019}");
    EXPECT_EQ(Ask(vehicles, "and only the serviced ones"), "K3 R0{Year Made=2019|Serviced=Y}");
    SessionNumber courses = Courses();
    EXPECT_EQ(Ask(courses, "show the courses with high places", {"10"}), "K3 R0{Places=>=10}");
    EXPECT_EQ(Ask(courses, "but only the accredited ones"), "K3 R0{Accredited=Y|Places=>=10}");
}

// "Garcia as the mechanic", "rust in the faults": the field named after a
// value that several fields hold is the one meant, and no guess.
TEST_F(ReadingEvidence, AFieldNamedAfterTheValueIsTheOneThatHoldsIt)
{
    Expect(Vehicles(), {
                           {"vehicles with Garcia as the mechanic", {}, "K3 R0{Mechanic=Garcia}", kSure},
                           // A surname: a word of the value, so confirmed.
                           {"vehicles with Garcia as the owner", {}, "K3 R0{Owner=Ana Garcia}", kConfirm},
                           {"show the ones with rust in the faults", {}, "K3 R0{Faults=rust}", kSure},
                           {"vans with Garcia in the mechanic", {}, "K3 R0{Body=van|Mechanic=Garcia}", kConfirm},
                       });
}

// "Lena's vehicles", "what Dave worked": a first name alone is the one
// person whose name it begins, a word of the value, so confirmed; two
// people of that first name are asked about.
TEST_F(ReadingEvidence, AFirstNameAloneIsThePersonItBeginsConfirmed)
{
    Expect(Vehicles(), {
                           {"show Lena's vehicles", {}, "K3 R0{Owner=Lena Park}", kConfirm},
                           {"vehicles of Sam", {}, "K3 R0{Owner=Sam Cole}", kConfirm},
                       });
    SessionNumber crews = Make("crews.kdb", {{"Worker", kText, true}, {"Shift", kText, false}},
                               {{"Dave Hollis", "Day"}, {"Dave Moss", "Night"}, {"Priya Shah", "Day"}});
    Expect(crews, {
                      {"crews Priya is on", {}, "K3 R0{Worker=Priya Shah}", kConfirm},
                      {"show Dave", {}, "? Which records do you mean?", kConfirm},
                      {"show Dave", {"Dave Moss"}, "K3 R0{Worker=Dave Moss}", kConfirm},
                  });
}

// "how many times", "in total", "ever": words of a count or a superlative
// that say nothing of which records.
TEST_F(ReadingEvidence, CountsAndSuperlativesTakeTheirEverydayWords)
{
    Expect(Vehicles(), {
                           {"how many times have we had a Volvo", {}, "K2 R0{Make=Volvo} F{Owner:C}", kSure},
                           {"how many vehicles in total", {}, "K2 F{Owner:C}", kSure},
                           {"how many vehicles are there altogether", {}, "K2 F{Owner:C}", kSure},
                           {"the lowest mileage", {}, "K3 R0{Mileage=MIN 1}", kSure},
                           {"the lowest mileage ever", {}, "K3 R0{Mileage=MIN 1}", kSure},
                       });
}

// "batch 7" in a database of batches whose BATCH NO numbers them: the
// record of that number; "batches" and "batch" are both its noun, as the
// last word of a name such as Repair Jobs is.
TEST_F(ReadingEvidence, TheRecordsNounBeforeANumberIsTheRecordsNumber)
{
    SessionNumber batches = Make("batches.kdb",
                                 {{"Batch No", kNumber, false}, {"Brewer", kText, true}, {"Batch Cost", kMoney, false}},
                                 {{"7", "Ann Lee", "900"}, {"8", "Bo Chan", "1200"}});
    Expect(batches, {
                        {"batch 7", {}, "K3 R0{Batch No=7}", kSure},
                        // A change is always confirmed.
                        {"delete batch 8", {}, "K7 R0{Batch No=8}", kConfirm},
                        {"change the brewer of batch 8 to Ann Lee", {}, "K6 R0{Batch No=8} U2{Brewer=\"Ann Lee\"}", kConfirm},
                        {"the batches Ann Lee brewed", {}, "K3 R0{Brewer=Ann Lee}", kSure},
                        // A statement may be news of a change: confirmed.
                        {"batch 8 got brewed by Ann Lee", {}, "K3 R0{Batch No=8|Brewer=Ann Lee}", kConfirm},
                        {"which batches got brewed by Ann Lee", {}, "K3 R0{Brewer=Ann Lee}", kSure},
                    });
    SessionNumber jobs = Make("Repair Jobs.kdb", {{"Job Number", kNumber, false}, {"Customer", kText, true}},
                              {{"1488", "Hope Alvarez"}, {"1490", "Sam Dunn"}});
    Expect(jobs, {{"show job 1490", {}, "K3 R0{Job Number=1490}", kSure}});
}

// "with rust in it": what holds the value, not the records found before.
TEST_F(ReadingEvidence, AValueInItOrInThemIsNoFollowUp)
{
    SessionNumber vehicles = Vehicles();
    EXPECT_EQ(Ask(vehicles, "show the serviced ones"), "K3 R0{Serviced=Y}");
    EXPECT_EQ(Ask(vehicles, "list everything with rust in it"), "K3 R0{Faults=rust}");
    EXPECT_EQ(Ask(vehicles, "show the serviced ones"), "K3 R0{Serviced=Y}");
    EXPECT_EQ(Ask(vehicles, "vehicles with brakes in them"), "K3 R0{Faults=brakes}");
    EXPECT_EQ(Ask(vehicles, "sort them by make"), "K3 R0{Faults=brakes} S{Make:A}");
}

// The opening prompt's example names the open database's fields, and the
// example itself reads as a request on it.
TEST_F(ReadingEvidence, TheOpeningExampleIsARequestOnTheOpenDatabase)
{
    const std::pair<SessionNumber, const char*> databases[] = {
        {Vehicles(), "Find the records whose Owner is Ana Garcia, sorted by Make."},
        {Courses(), "Find the records whose Title is Pottery, sorted by Tutor."},
    };
    for (const auto& [sn, example] : databases) {
        Open(sn);
        EXPECT_EQ(Prompt(), std::string("Type a request, for example:\r\n\r\n") + example);
        EngQueryClose(0);
        std::string outcome = Ask(sn, example);
        EXPECT_TRUE(outcome.starts_with("K3 R0{")) << example << " -> " << outcome;
    }
    SessionNumber empty = CreateDatabase("empty.kdb");
    Open(empty);
    EXPECT_EQ(Prompt(), "Type a request, for example:\r\n\r\nFind all records.");
}

// The records' nouns, the verbs of their dates and times, and changes
// stated without a verb, read on a cycle workshop's jobs and a dental
// surgery's visits.
class RecordsAndChanges : public ReadingEvidence {
protected:
    SessionNumber Workshop()
    {
        return Make("workshop.kdb",
                    {{"Customer", kText, true}, {"Job Type", kText, true}, {"Job Date", kDate, false},
                     {"Logged On", kDate, false}, {"Finish Time", fieldtype::kTime, false}, {"Part Count", kNumber, false},
                     {"Amt Charged", kMoney, false}, {"Paid", kYesNo, false}, {"Amt Owing", kMoney, false}},
                    {
                        {"Ana Ruiz", "Puncture", "3/4/2025", "3/1/2025", "11:00 AM", "1", "15", "Y", "0"},
                        {"Ben Hale", "Service", "6/9/2025", "5/2/2024", "4:30 PM", "6", "85", "N", "85"},
                        {"Cara Hale", "Brakes", "1/15/2026", "12/20/2025", "5:45 PM", "3", "60", "Y", "0"},
                        {"Dev Shah", "Puncture", "2/2/2024", "2/1/2024", "9:15 AM", "2", "20", "N", "20"},
                    });
    }

    SessionNumber Surgery()
    {
        return Make("surgery.kdb",
                    {{"Patient", kText, true}, {"Treatment", kText, true}, {"Visit Date", kDate, false},
                     {"Visit Time", fieldtype::kTime, false}, {"Booked On", kDate, false},
                     {"Implant Qty", kNumber, false}, {"Fee Quoted", kMoney, false}, {"Insured", kYesNo, false},
                     {"Balance Due", kMoney, false}},
                    {
                        {"Iris Moss", "Checkup", "4/8/2025", "9:00 AM", "1/10/2025", "0", "40", "Y", "0"},
                        {"Omar Lake", "Filling", "7/1/2025", "2:15 PM", "6/20/2024", "2", "120", "N", "60"},
                        {"Pia Lake", "Crown", "2/3/2026", "3:30 PM", "11/5/2025", "1", "450", "Y", "450"},
                        {"Raj Bose", "Checkup", "9/9/2024", "10:45 AM", "8/1/2024", "0", "40", "N", "40"},
                    });
    }

    // Two databases named by plurals in -ES, each with a number telling
    // its records apart beside another number of the same first word.
    SessionNumber Boxes()
    {
        return Make("boxes.kdb",
                    {{"Box No", kNumber, true}, {"Box Fee", kMoney, false}, {"Tenant", kText, true},
                     {"Cleared On", kDate, false}, {"Emptied", kYesNo, false}, {"Last Check", kDate, false}},
                    {
                        {"12", "30", "Ola Nagy", "5/5/2025", "N", "6/1/2025"},
                        {"14", "45", "Tim Berg", "1/9/2026", "Y", "2/1/2026"},
                    });
    }

    SessionNumber Coaches()
    {
        return Make("coaches.kdb",
                    {{"Coach No", kNumber, true}, {"Coach Seats", kNumber, false}, {"Driver", kText, true},
                     {"Serviced On", kDate, false}, {"Roadworthy", kYesNo, false}, {"Last Check", kDate, false},
                     {"Trip Cancelled", kYesNo, false}},
                    {
                        {"3", "49", "Lee Ward", "2/2/2026", "Y", "3/3/2026", "N"},
                        {"7", "57", "Ana Vidal", "8/8/2025", "N", "9/9/2025", "Y"},
                    });
    }
};

// A plural that only qualifies fields' names ("jobs" of Job Type and Job
// Date) is the records, and a date after it is the date their noun names;
// a noun qualifying one field's name alone is a guess, and a date after
// the database's own noun where no date field holds it is asked.
TEST_F(RecordsAndChanges, APluralQualifyingFieldNamesIsTheRecordsAndItsDateTheirs)
{
    Expect(Workshop(), {
                           {"how many jobs in 2025", {}, "K2 R0{Job Date=2025} F{Customer:C}", kSure},
                           {"list the puncture jobs latest first", {}, "K3 R0{Job Type=puncture} S{Job Date:D}", kSure},
                           {"jobs this year", {}, "K3 R0{Job Date=" + YearsAgo(0) + "}", kSure},
                           {"how many for 2025", {}, "? Which field is 2025 for?", 0},
                           // Orders "shipped in" a year are the verb's date, never the noun's.
                           {"jobs logged in 2024", {}, "K3 R0{Logged On=2024}", kSure},
                       });
    Expect(Surgery(), {
                          {"how many visits in 2025", {}, "K2 R0{Visit Date=2025} F{Patient:C}", kSure},
                          {"the checkup visits earliest first", {}, "K3 R0{Treatment=checkup} S{Visit Date:A}", kSure},
                          {"visits booked in 2025", {}, "K3 R0{Booked On=2025}", kSure},
                          {"surgery records from 2025", {}, "? Which field is 2025 for?", 0},
                      });
}

// What a count counts names the count: "the most parts", "over 1 filling".
TEST_F(RecordsAndChanges, TheThingACountCountsNamesIt)
{
    Expect(Workshop(), {{"the 2 jobs with the most parts", {}, "K3 R0{Part Count=MAX 2} S{Part Count:D}", kSure}});
    Expect(Surgery(), {{"visits with more than 1 implant", {}, "K3 R0{Implant Qty=>1}", kSure}});
}

// A participle whose stem is a word of one date or time field's name reads
// that field ("finishing" of Finish Time); a word saying a record was
// taken down reads the date whose name says so or holds the records' verb
// (Logged On, Booked On); a verb of taking place leaves the date to the
// noun. Where no date field says it, the date is asked.
TEST_F(RecordsAndChanges, TheVerbOfADateOrTimeNamesItsField)
{
    Expect(Workshop(), {
                           {"jobs finishing after 5pm", {}, "K3 R0{Finish Time=>17:00:00}", kSure},
                           {"jobs taken in 2025", {}, "K3 R0{Logged On=2025}", kSure},
                           {"jobs that happened before 2025", {}, "K3 R0{Job Date=<2025}", kSure},
                       });
    Expect(Surgery(), {
                          {"visits starting after 2pm", {}, "K3 R0{Visit Time=>14:00:00}", kConfirm},
                          {"visits that occurred in 2024", {}, "K3 R0{Visit Date=2024}", kSure},
                          {"surgery records entered in 2025", {}, "? Which field is 2025 for?", 0},
                      });
}

// "X should be Y", "X is now Y", "X has gone up to Y": the field named takes
// the value in the records the rest names, confirmed with the change
// stated; a statement naming no records, or only by a guessed noun, asks
// which records.
TEST_F(RecordsAndChanges, AChangeStatedWithoutAVerbChangesTheFieldNamed)
{
    Expect(Workshop(), {
                           {"Ana Ruiz's amt charged should be 18", {}, "K6 R0{Customer=Ana Ruiz} U2{Amt Charged=18}", kConfirm},
                           {"the part count for Dev Shah is now 3", {}, "K6 R0{Customer=Dev Shah} U2{Part Count=3}", kConfirm},
                           {"the charge should be 18", {}, "? Which records do you mean?", 0},
                       });
    Expect(Surgery(), {
                          {"Pia Lake's quote has gone up to 480", {}, "K6 R0{Patient=Pia Lake} U2{Fee Quoted=480}", kConfirm},
                          {"Omar Lake's fee for his visit time should be 100", {}, "K6 R0{Patient=Omar Lake} U2{Fee Quoted=100}",
                           kConfirm},
                          {"the Lakeside quote should be 480", {}, "? Which records do you mean?", 0},
                      });
}

// The database's noun, in the singular of a plural in -ES, before a
// number is the record of that number; marking needs no AS when the state
// ends the request; a date field's verb after GOT or WAS with the day is a
// change stated, and the same words after WHICH a question.
TEST_F(RecordsAndChanges, ARecordsNumberItsMarkingAndItsDateStated)
{
    Expect(Boxes(), {
                        {"box 12", {}, "K3 R0{Box No=12}", kSure},
                        {"mark box 14 emptied", {}, "K6 R0{Box No=14} U2{Emptied=\"Y\"}", kConfirm},
                        {"mark box 14 not emptied", {}, "K6 R0{Box No=14} U2{Emptied=\"N\"}", kConfirm},
                        {"box 12 got cleared today", {}, "K6 R0{Box No=12} U2{Cleared On=@DATE}", kConfirm},
                        {"which box was cleared today", {}, "K3 R0{Cleared On=@DATE}", kSure},
                        {"boxes that were cleared today", {}, "K3 R0{Cleared On=@DATE}", kSure},
                    });
    Expect(Coaches(), {
                          {"show coach 7", {}, "K3 R0{Coach No=7}", kSure},
                          {"coach 3 was serviced today", {}, "K6 R0{Coach No=3} U2{Serviced On=@DATE}", kConfirm},
                          {"mark coach 7 roadworthy", {}, "K6 R0{Coach No=7} U2{Roadworthy=\"Y\"}", kConfirm},
                      });
}

// A word of settling after MARK ... AS clears the one amount owed, unless
// a yes/no field is called by it; ADD with what a count counts, or with
// what a verb of an amount names ("what X owes"), raises that field.
TEST_F(RecordsAndChanges, SettlingClearsTheAmountOwedAndAddingRaisesTheFieldNamed)
{
    Expect(Workshop(), {
                           {"mark Ben Hale as settled", {}, "K6 R0{Customer=Ben Hale} U2{Amt Owing=0}", kConfirm},
                           {"mark Ben Hale as paid", {}, "K6 R0{Customer=Ben Hale} U2{Paid=\"Y\"}", kConfirm},
                           {"add 5 to what Dev Shah owes", {}, "K6 R0{Customer=Dev Shah} U2{Amt Owing=[Amt Owing] + 5}",
                            kConfirm},
                           {"add 2 parts to Ana Ruiz", {}, "K6 R0{Customer=Ana Ruiz} U2{Part Count=[Part Count] + 2}",
                            kConfirm},
                           {"add 5 to Ana Ruiz", {}, "? Which field should change?", 0},
                       });
    Expect(Surgery(), {
                          {"mark Raj Bose as paid", {}, "K6 R0{Patient=Raj Bose} U2{Balance Due=0}", kConfirm},
                          {"add 1 implant to Pia Lake", {}, "K6 R0{Patient=Pia Lake} U2{Implant Qty=[Implant Qty] + 1}",
                           kConfirm},
                      });
}

// "X to Y" orders by the field the words measure, the way the first one
// runs (by price, what a job costs, not what is owed); "A to Z" by the
// text field listed, or the people the records are; the records' own noun
// with BY names the field of a top.
TEST_F(RecordsAndChanges, AnOrderFromOneEndToTheOther)
{
    Expect(Workshop(), {
                           {"list the jobs oldest to newest", {}, "K3 S{Logged On:A}", kSure},
                           {"jobs by part count, most to fewest", {}, "K3 S{Part Count:D}", kSure},
                           // What a job costs, not what is still owed.
                           {"list the jobs cheapest to dearest", {}, "K3 S{Amt Charged:A}", kSure},
                           {"sort the puncture jobs latest to earliest", {}, "K3 R0{Job Type=puncture} S{Job Date:D}", kSure},
                           {"list the jobs by how much they owe", {}, "K3 S{Amt Owing:A}", kSure},
                       });
    Expect(Surgery(), {
                          {"visits sorted latest to earliest", {}, "K3 S{Visit Date:D}", kSure},
                          {"list the patients Z to A", {}, "K3 S{Patient:D}", kConfirm},
                          {"sort the visits by how much they were quoted, highest first", {}, "K3 S{Fee Quoted:D}", kSure},
                      });
    Expect(Coaches(), {{"top 2 coaches by coach seats", {}, "K3 R0{Coach Seats=MAX 2} S{Coach Seats:D}", kSure}});
}

// "the last N" records are the latest of the date a verb after them names,
// else of the date their noun names; with no such date it is asked.
TEST_F(RecordsAndChanges, TheLastFewAreTheLatestOfTheDateNamed)
{
    Expect(Workshop(), {
                           {"the last 2 jobs we logged", {}, "K3 R0{Logged On=MAX 2} S{Logged On:D}", kSure},
                           {"the last 2 jobs", {}, "K3 R0{Job Date=MAX 2} S{Job Date:D}", kSure},
                       });
    Expect(Surgery(), {{"the first 2 visits", {}, "K3 R0{Visit Date=MIN 2} S{Visit Date:A}", kSure}});
    Expect(Coaches(), {{"the last 2 coaches", {}, "? Querent cannot use the word last here.", 0}});
}

// A date against another of the same record by days or weeks, the other
// named or, after AHEAD, the only other date (confirmed); months and years,
// which are no fixed number of days, are asked about.
TEST_F(RecordsAndChanges, ADateIsComparedWithAnotherOfTheSameRecordByDaysOrWeeks)
{
    Expect(Workshop(), {
                           {"jobs logged less than 3 days before the job date", {}, "K3 R0{Logged On=>[Job Date]-3}", kSure},
                           {"jobs logged more than a week before the job", {}, "K3 R0{Logged On=<[Job Date]-7}", kSure},
                           {"jobs logged more than a month before the job", {}, "? What should Logged On be?", 0},
                       });
    Expect(Surgery(), {
                          {"visits booked less than 5 days before the visit", {}, "K3 R0{Booked On=>[Visit Date]-5}", kSure},
                          {"visits booked more than 2 weeks ahead", {}, "K3 R0{Booked On=<[Visit Date]-14}", kConfirm},
                      });
}

// "anything" is the records the rest narrows; a verb the lexical database
// holds as a sense of one date field's head ("seen" of Last Check) reads
// that field, confirmed.
TEST_F(RecordsAndChanges, AnythingIsTheRecordsAndAVerbOfADateHeadIsConfirmed)
{
    Expect(Workshop(), {{"anything logged in 2025", {}, "K3 R0{Logged On=2025}", kSure}});
    Expect(Surgery(), {{"anything booked in 2025", {}, "K3 R0{Booked On=2025}", kSure}});
    Expect(Boxes(), {{"boxes seen in 2025", {}, "K3 R0{Last Check=2025}", kConfirm}});
    Expect(Coaches(), {{"the coach most recently seen", {}, "K3 R0{Last Check=MAX 1}", kConfirm}});
}

// CANCEL removes the records it names, confirmed, where no field keeps a
// cancelled state; a yes/no field's own verb leading the request puts the
// records in that state, and the field's own word there is a condition.
TEST_F(RecordsAndChanges, CancellingRemovesTheRecordsOrPutsThemInTheStateKept)
{
    Expect(Workshop(), {
                           {"cancel Dev Shah's puncture", {}, "K7 R0{Customer=Dev Shah|Job Type=puncture}", kConfirm},
                           {"paid punctures", {}, "K3 R0{Job Type=puncture|Paid=Y}", kSure},
                       });
    Expect(Surgery(), {
                          {"cancel Pia Lake's crown", {}, "K7 R0{Patient=Pia Lake|Treatment=crown}", kConfirm},
                          {"insure Raj Bose", {}, "K6 R0{Patient=Raj Bose} U2{Insured=\"Y\"}", kConfirm},
                      });
    Expect(Coaches(), {{"cancel coach 7", {}, "K6 R0{Coach No=7} U2{Trip Cancelled=\"Y\"}", kConfirm}});
}

}  // namespace
}  // namespace eng::test
