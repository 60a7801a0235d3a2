// The dates of a record's life by their everyday words: a period of the
// date the records began (said by a verb of starting or taking down, by
// NEW, or bare where every other date is one they run or are due to), the
// date they ended, being behind (the paid-to or due date before today),
// the newest and longest of the records, and calendar weeks. Each rule is
// read on a gym's members, a tailor's alterations and a kennel's stays,
// with a tool hire of two start dates where it must still ask.
#include "platform/ksdbeng/language/QueryAccuracyTesting.h"
#include "platform/ksdbeng/values/Dates.h"

namespace eng::test {
namespace {

constexpr uint16_t kText = fieldtype::kText, kMoney = fieldtype::kMoney, kDate = fieldtype::kDate,
                   kYesNo = fieldtype::kYesNo, kTime = fieldtype::kTime;
constexpr Status kSure = status::kOk, kConfirm = status::kConfirmRequest;

class RecordDates : public Accuracy {
protected:
    // Two members paid up long ago, one far ahead.
    SessionNumber Members()
    {
        return Make("gym members.kdb",
                    {{"Member", kText, true}, {"Plan", kText, false}, {"Joined On", kDate, false},
                     {"Paid To", kDate, false}, {"Monthly Fee", kMoney, false}, {"Class Time", kTime, false},
                     {"Locker", kYesNo, false}},
                    {
                        {"Ada Brook", "Gold", "1/5/2019", "1/31/2099", "40", "7:00 AM", "Y"},
                        {"Carl Diaz", "Basic", "3/3/2021", "6/30/2020", "25", "6:30 PM", "N"},
                        {"Nell Okafor", "Gold", "9/9/2023", "2/28/2021", "40", "12:15 PM", "Y"},
                    });
    }

    // What a garment is ready by is due, and may be done late.
    SessionNumber Alterations()
    {
        return Make("alterations.kdb",
                    {{"Customer", kText, true}, {"Garment", kText, true}, {"Rcvd Dt", kDate, false},
                     {"Ready By", kDate, false}, {"Charge", kMoney, false}, {"Collected", kYesNo, false}},
                    {
                        {"Tom Reyes", "Suit", "2/2/2026", "2/16/2026", "85", "Y"},
                        {"Lia Marsh", "Dress", "3/1/2026", "1/1/2099", "40", "N"},
                    });
    }

    SessionNumber Stays()
    {
        return Make("kennel stays.kdb",
                    {{"Dog", kText, true}, {"Owner", kText, true}, {"Check In", kDate, false},
                     {"Check Out", kDate, false}, {"Nightly Rate", kMoney, false}},
                    {
                        {"Biscuit", "Ivy Chen", "4/4/2026", "4/9/2026", "30"},
                        {"Moose", "Raj Patel", "5/1/2026", "5/3/2026", "35"},
                    });
    }

    // Two dates a hire may be said to begin by.
    SessionNumber Hires()
    {
        return Make("tool hires.kdb",
                    {{"Hirer", kText, true}, {"Tool", kText, true}, {"Booked On", kDate, false},
                     {"Start Dt", kDate, false}, {"Return By", kDate, false}, {"Hire Fee", kMoney, false}},
                    {
                        {"Kim Ode", "Sander", "1/2/2026", "1/9/2026", "1/12/2026", "45"},
                        {"Sol Marsh", "Drill", "2/2/2026", "2/3/2026", "2/5/2026", "20"},
                    });
    }

    // A photographer's shoots: the type of a shoot qualifies its date.
    SessionNumber Shoots()
    {
        return Make("photo shoots.kdb",
                    {{"Client", kText, true}, {"Shoot Type", kText, true}, {"Shoot Date", kDate, false},
                     {"Invoice Date", kDate, false}, {"Fee", kMoney, false}},
                    {
                        {"Ana Ruiz", "Portrait", "3/3/2025", "3/10/2025", "200"},
                        {"Ben Ode", "Wedding", "6/6/2026", "5/1/2026", "1500"},
                    });
    }

    // An allotment society's plots: two dates a holder is paid or covered to.
    SessionNumber Plots()
    {
        return Make("allotment plots.kdb",
                    {{"Holder", kText, true}, {"Plot No", kText, true}, {"Rent Paid To", kDate, false},
                     {"Insurance Exp", kDate, false}},
                    {
                        {"Eve Dunn", "P1", "3/31/2020", "6/30/2099"},
                        {"Sid Kaur", "P2", "3/31/2099", "1/31/2021"},
                    });
    }

    // A watch mender's repairs: repaired may be when a repair was done.
    SessionNumber Repairs()
    {
        return Make("watch repairs.kdb",
                    {{"Customer", kText, true}, {"Watch", kText, true}, {"Date In", kDate, false},
                     {"Date Done", kDate, false}, {"Charge", kMoney, false}},
                    {{"Ida Lutz", "Omega", "1/6/2026", "1/20/2026", "120"}});
    }

    // A cycle shop's stock: New is a condition, the length a number.
    SessionNumber Bikes()
    {
        return Make("bike stock.kdb",
                    {{"Model", kText, true}, {"Condition", kText, true}, {"Frame Length Cm", fieldtype::kNumber, false},
                     {"Start Dt", kDate, false}, {"Paid Thru", kDate, false}},
                    {
                        {"Tourer", "New", "56", "2/2/2026", "3/3/2026"},
                        {"Racer", "Used", "60", "4/4/2025", "5/5/2025"},
                    });
    }

    static std::string Year(int back) { return std::to_string(CivilOf(TodayNumber()).year - back); }
    static std::string Month(int back)
    {
        return StoredDate(ShiftedByMonths(TodayNumber(), -back)).substr(0, 7);
    }
    static std::string YearsAgoDate(int years) { return StoredDate(ShiftedByMonths(TodayNumber(), -12 * years)); }
    static std::string Week(int on)
    {
        int64_t sunday = TodayNumber() - WeekdayOf(TodayNumber()) + 7 * on;
        return StoredDate(sunday) + ".." + StoredDate(sunday + 6);
    }
};

// A verb of starting or of taking a record down, with its particle or
// what was started, is the date the records began; a verb of ending (or
// of expiring, of the date a record runs to) and a verb whose words are a
// date's name are that date.
TEST_F(RecordDates, AVerbOfStartingOrEndingNamesTheDateTheRecordsBeganOrEnded)
{
    Expect(Members(), {
                          {"members who signed up last year", "K3 R0{Joined On=" + Year(1) + "}", kSure},
                          {"who started training before 2022", "K3 R0{Joined On=<2022}", kSure},
                          {"who expires this month", "K3 R0{Paid To=" + Month(0) + "}", kSure},
                      });
    Expect(Alterations(), {
                              {"alterations brought in last month", "K3 R0{Rcvd Dt=" + Month(1) + "}", kSure},
                              {"alterations received between 2/1/2026 and 2/28/2026", "K3 R0{Rcvd Dt=2026/02/01..2026/02/28}",
                               kSure},
                          });
    Expect(Stays(), {
                        {"who checked in in 2025", "K3 R0{Check In=2025}", kSure},
                        {"who left before 2026", "K3 R0{Check Out=<2026}", kSure},
                        {"stays ending this week", "K3 R0{Check Out=" + Week(0) + "}", kSure},
                    });
    // Two dates a hire begins by: the verb's own is taken, another asked.
    Expect(Hires(), {
                        {"hires booked last year", "K3 R0{Booked On=" + Year(1) + "}", kSure},
                        {"tools that came in last month", "? Which field is last for?", 0},
                    });
}

// A period alone is of the date the records began where every other date
// is one they run, are due or end by, or where NEW says so; two dates that
// may begin them, a month of no year, one day or a thing done are asked
// about.
TEST_F(RecordDates, ABarePeriodIsOfTheDateTheRecordsBegan)
{
    Expect(Members(), {
                          {"members from last year", "K3 R0{Joined On=" + Year(1) + "}", kSure},
                          {"new members this year", "K3 R0{Joined On=" + Year(0) + "}", kSure},
                          {"the november ones", "? Which field is november for?", 0},
                          {"the 3/3/2021 members", "? Which field is 3/3/2021 for?", 0},
                          {"how many times did Carl Diaz come in this month", "? Which field is this for?", 0},
                      });
    Expect(Alterations(), {
                              {"total charge this year", "K2 R0{Rcvd Dt=" + Year(0) + "} F{Charge:T}", kSure},
                              {"alterations due this week", "K3 R0{Ready By=" + Week(0) + "}", kSure},
                              {"alterations due next month", "K3 R0{Ready By=" + Month(-1) + "}", kSure},
                          });
    Expect(Stays(), {{"stays in 2025", "K3 R0{Check In=2025}", kSure}});
    Expect(Hires(), {{"hires from last year", "? Which field is last for?", 0}});
    // The date whose name shares a qualifier with the field of a value said.
    Expect(Shoots(), {
                         {"portraits last year", "K3 R0{Shoot Type=portrait|Shoot Date=" + Year(1) + "}", kSure},
                         {"how many of this year's weddings", "K2 R0{Shoot Type=wedding|Shoot Date=" + Year(0) + "} F{Client:C}",
                          kSure},
                         {"Ana Ruiz last year", "? Which field is last for?", 0},
                     });
}

// Being behind is the paid-to date before today, sure, and being paid up
// the same not before today; a due date a thing done late may no longer
// be is confirmed, and has no paying up; the most overdue are the
// earliest, and all that are behind when fewer are than asked for.
TEST_F(RecordDates, BeingBehindIsTheDatePaidToBeforeToday)
{
    Expect(Members(), {
                          {"who's behind on their fees", "K3 R0{Paid To=<@DATE}", kSure},
                          {"members in arrears", "K3 R0{Paid To=<@DATE}", kSure},
                          {"lapsed members", "K3 R0{Paid To=<@DATE}", kSure},
                          {"who's late on their fees", "K3 R0{Paid To=<@DATE}", kSure},
                          {"who's paid up", "K3 R0{Paid To=>=@DATE}", kSure},
                          {"the 2 most overdue members", "K3 R0{Paid To=MIN 2} S{Paid To:A}", kSure},
                          {"the 5 most overdue members", "K3 R0{Paid To=<@DATE} S{Paid To:A}", kSure},
                      });
    Expect(Alterations(), {
                              {"overdue alterations", "K3 R0{Ready By=<@DATE}", kConfirm},
                              {"which alterations are late", "K3 R0{Ready By=<@DATE}", kConfirm},
                              {"alterations paid up", "? Querent cannot use the word paid here.", 0},
                          });
    Expect(Stays(), {{"who's behind", "? Querent does not know the word behind.", 0}});
    // Two such dates: the one named, else asked.
    Expect(Plots(), {
                        {"whose insurance has expired", "K3 R0{Insurance Exp=<@DATE}", kSure},
                        {"who's behind", "? Querent does not know the word behind.", 0},
                    });
}

// The newest and longest-standing of the records, and how long they have
// stood ("for more than 3 years"), by the date they began; asked where two
// dates may begin them, nothing says the span is theirs or an end date
// makes it how long each lasted.
TEST_F(RecordDates, TheNewestAndLongestAreByTheDateTheRecordsBegan)
{
    Expect(Members(), {
                          {"our 3 longest members", "K3 R0{Joined On=MIN 3} S{Joined On:A}", kSure},
                          {"the newest member", "K3 R0{Joined On=MAX 1}", kSure},
                          {"who has been here more than 3 years", "K3 R0{Joined On=<" + YearsAgoDate(3) + "}", kSure},
                          {"members for under 2 years", "K3 R0{Joined On=>" + YearsAgoDate(2) + "}", kSure},
                          {"members more than 3 years", "? Querent cannot use the word years here.", 0},
                      });
    Expect(Stays(), {
                        {"the 2 newest stays", "K3 R0{Check In=MAX 2} S{Check In:D}", kSure},
                        {"stays for more than 2 weeks", "? Querent cannot use the word weeks here.", 0},
                    });
    // The most recent are of the date they began only where nothing else
    // may be meant.
    Expect(Alterations(), {{"the 3 most recent alterations", "K3 R0{Rcvd Dt=MAX 3} S{Rcvd Dt:D}", kSure}});
    Expect(Hires(), {
                        {"the newest hires", "? Newest in which field?", 0},
                        {"the 3 most recent", "? Most in which field?", 0},
                        {"hires for more than 3 years", "? Querent cannot use the word years here.", 0},
                    });
}

// This, last and next week are calendar weeks from Sunday; the last week
// and the past week run back from today; this day is still refused; a
// month of no year before one of a year takes its year; not in over a
// span is not within it back from today.
TEST_F(RecordDates, AWeekIsTheCalendarWeek)
{
    Expect(Stays(), {
                        {"stays this week", "K3 R0{Check In=" + Week(0) + "}", kSure},
                        {"who checked out last week", "K3 R0{Check Out=" + Week(-1) + "}", kSure},
                        {"stays in the last week", "K3 R0{Check In=>=@DATE-7}", kSure},
                        {"stays this day", "refused: Querent cannot search by this week or this day. Type the dates instead.", 0},
                    });
    Expect(Members(), {
                          {"members who joined next week", "K3 R0{Joined On=" + Week(1) + "}", kSure},
                          {"members who joined between june and august 2021", "K3 R0{Joined On=2021/06/01..2021/08/31}",
                           kSure},
                          {"members who joined between november and february 2022",
                           "K3 R0{Joined On=2021/11/01..2022/02/28}", kSure},
                          {"members who haven't joined in over a year", "K3 R0{Joined On=/>=" + YearsAgoDate(1) + "}", kSure},
                      });
    Expect(Shoots(), {{"shoots whose shoot date is not in over 6 months",
                       "K3 R0{Shoot Date=/>=" + StoredDate(ShiftedByMonths(TodayNumber(), -6)) + "}", kSure}});
}

// Where the words may be of another field they are not read as the date
// the records began: a bare period or the own noun's verb beside a date
// the records may be done by, NEW where it is a value, the longest beside
// a length.
TEST_F(RecordDates, WordsThatMayMeanAnotherFieldAreNotReadAsTheStart)
{
    Expect(Repairs(), {
                          {"repairs from last year", "? Which field is last for?", 0},
                          {"watches repaired last year", "? Querent does not know the word repaired.", 0},
                      });
    Expect(Bikes(), {
                        {"new bikes this year", "? Querent does not know the word bikes.", 0},
                        {"the 2 longest bikes", "K3 R0{Frame Length Cm=MAX 2} S{Frame Length Cm:D}", kConfirm},
                        {"the longest", "K3 R0{Frame Length Cm=MAX 1}", kSure},
                    });
}

}  // namespace
}  // namespace eng::test
