// The words an owner types about his own records: misspelt words and
// values, verbs with their particles for showing, a count named by the
// noun it counts, a title before a surname, dates by what was done or is
// due, stock, and a yes/no field named apart, from the other side or as a
// thing still to do. Each rule is read on two of a plumber's jobs, a boat
// hire's bookings, a bike shop's parts and a bakery's specials, with the
// cases where it must still ask.
#include "platform/ksdbeng/language/QueryAccuracyTesting.h"

namespace eng::test {
namespace {

constexpr uint16_t kText = fieldtype::kText, kNumber = fieldtype::kNumber, kMoney = fieldtype::kMoney,
                   kDate = fieldtype::kDate, kYesNo = fieldtype::kYesNo, kKeyword = fieldtype::kKeyword;
constexpr Status kSure = status::kOk, kConfirm = status::kConfirmRequest;

class OwnersWords : public Accuracy {
protected:
    // Two customers called Holt (Karen, Derek) and two called Shah (Priya,
    // and Sam, a name given to both sexes); Holt is also a town.
    SessionNumber Jobs()
    {
        return Make("jobs.kdb",
                    {{"Customer", kText, true}, {"Job Type", kText, true}, {"Town", kText, false},
                     {"Job Dt", kDate, false}, {"No Of Taps", kNumber, false}, {"Labour Hrs", kNumber, false},
                     {"Amt Charged", kMoney, false}, {"Inv Sent", kYesNo, false}, {"Parts", kKeyword, false}},
                    {
                        {"Karen Holt", "Boiler", "Leeds", "3/2/2026", "2", "3", "240", "Y", "valve;pump"},
                        {"Derek Holt", "Leak", "York", "5/9/2026", "5", "1", "80", "N", "washer"},
                        {"Priya Shah", "Radiator", "Holt", "6/1/2026", "1", "2", "150", "N", "valve"},
                        {"Sam Shah", "Boiler", "York", "7/7/2026", "4", "6", "520", "Y", "pump"},
                        {"Ivan Cole", "Leak", "Leeds", "8/8/2026", "3", "1", "95", "Y", ""},
                    });
    }

    // Two hirers called Lowe (Ruth, Neil) and two called Bird (Alex, Jo:
    // both names given to either sex).
    SessionNumber Hires()
    {
        return Make("hires.kdb",
                    {{"Hire No", kNumber, false}, {"Hirer", kText, true}, {"Boat", kText, true}, {"Mooring", kText, false},
                     {"Hire Date", kDate, false}, {"Passenger Cnt", kNumber, false}, {"Hire Fee", kMoney, false},
                     {"Deposit", kMoney, false}, {"Dep Paid", kYesNo, false}, {"Due Back", kDate, false}},
                    {
                        {"1001", "Ruth Lowe", "Otter", "Ely", "4/4/2026", "6", "300", "60", "Y", "4/11/2026"},
                        {"1002", "Neil Lowe", "Heron", "Bath", "5/5/2026", "12", "650", "130", "N", "5/12/2026"},
                        {"1003", "Alex Bird", "Swan", "Ely", "6/6/2026", "4", "220", "40", "Y", "6/13/2026"},
                        {"1004", "Jo Bird", "Otter", "Bath", "7/7/2026", "8", "410", "80", "N", "7/14/2026"},
                        {"1005", "Neil Nash", "Heron", "Ely", "8/8/2026", "2", "150", "30", "Y", "1/9/2099"},
                    });
    }

    // A bike shop's parts: the stock held is a number; "paid" is a word of
    // two fields' names.
    SessionNumber Parts()
    {
        return Make("parts.kdb",
                    {{"Part", kText, true}, {"Supplier", kText, false}, {"Qty On Hand", kNumber, false},
                     {"Unit Price", kMoney, false}, {"Order Dt", kDate, false}, {"Amt Paid", kMoney, false},
                     {"Inv Paid", kYesNo, false}},
                    {
                        {"Brake Pad", "Velo Ltd", "12", "8.50", "2/1/2026", "102", "Y"},
                        {"Chain", "Velo Ltd", "0", "19.99", "3/9/2026", "0", "N"},
                        {"Saddle", "Comfy Co", "4", "35", "4/4/2026", "140", "Y"},
                    });
    }

    // A bakery's specials: the end of the stock is a yes/no field.
    SessionNumber Specials()
    {
        return Make("specials.kdb",
                    {{"Cake", kText, true}, {"Sold Out", kYesNo, false}, {"Start Dt", kDate, false},
                     {"Price", kMoney, false}, {"Batch No", kNumber, false}, {"Batch Size", kNumber, false}},
                    {
                        {"Lemon Tart", "N", "2/2/2026", "3.20", "12", "40"},
                        {"Eclair", "Y", "5/5/2026", "2.10", "14", "60"},
                    });
    }
};

// A word one or two letters off a held value (in the plural too), a
// field's name word or an English word is read as that word and confirmed;
// a British spelling, a name and a word as close to two values are not.
TEST_F(OwnersWords, AMisspeltWordIsReadAsTheWordItIsCloseToAndConfirmed)
{
    Expect(Jobs(), {
                       {"show the boilrs", "K3 R0{Job Type=Boiler}", kConfirm},
                       {"jobs with over 3 tpas", "K3 R0{No Of Taps=>3}", kConfirm},
                       {"jobs in the colour blue", "? Querent does not know the words colour blue.", 0},
                   });
    Expect(Hires(), {
                        {"hires with the deposit recieved", "K3 R0{Dep Paid=Y}", kConfirm},
                        {"which hires havent paid the dposit", "K3 R0{Dep Paid=N}", kConfirm},
                        {"hires for a dozen passangers or more", "K3 R0{Passenger Cnt=>=12}", kConfirm},
                    });
}

TEST_F(OwnersWords, AVerbWithItsParticleShowsRecords)
{
    Expect(Jobs(), {
                       {"pull up Ivan Cole's jobs", "K3 R0{Customer=Ivan Cole}", kSure},
                       {"look up the Leeds jobs", "K3 R0{Town=Leeds}", kSure},
                       {"bring up Holt's jobs", "? Which records do you mean?", 0},
                       {"anything in Leeds", "K3 R0{Town=Leeds}", kSure},
                   });
    Expect(Hires(), {
                        {"dig out the Otter hires", "K3 R0{Boat=Otter}", kSure},
                        {"anything in Bath", "K3 R0{Mooring=Bath}", kSure},
                    });
}

TEST_F(OwnersWords, ANounAfterANumberNamesTheNumberFieldWhoseNameHoldsIt)
{
    Expect(Jobs(), {
                       {"jobs with over 3 taps", "K3 R0{No Of Taps=>3}", kSure},
                       {"jobs with 2 or more taps", "K3 R0{No Of Taps=>=2}", kSure},
                       {"the job with the most taps", "K3 R0{No Of Taps=MAX 1}", kSure},
                       {"jobs over 3", "? Which field is 3 for?", 0},
                   });
    Expect(Hires(), {
                        {"hires for more than 6 passengers", "K3 R0{Passenger Cnt=>6}", kSure},
                        {"hires with a dozen passengers or fewer", "K3 R0{Passenger Cnt=<=12}", kSure},
                        {"the 2 hires with the most passengers", "K3 R0{Passenger Cnt=MAX 2} S{Passenger Cnt:D}", kSure},
                        {"hires over 100", "? Which field is 100 for?", 0},
                    });
    // The end of a name after a number: "on hand" of Qty On Hand.
    Expect(Parts(), {{"parts with fewer than 5 on hand", "K3 R0{Qty On Hand=<5}", kSure}});
    // Batch No tells specials apart; Batch Size does not.
    Expect(Specials(), {
                           {"batch 12", "K3 R0{Batch No=12}", kSure},
                           {"delete batch 14", "K7 R0{Batch No=14}", kConfirm},
                       });
}

// "with no taps" is none of what a number field counts: zero or blank,
// not only blank; "with a deposit" is some.
TEST_F(OwnersWords, NoneOfANumberFieldIsZeroOrBlank)
{
    Expect(Jobs(), {{"jobs with no taps", "K3 R0{No Of Taps=/>0}", kSure}});
    Expect(Hires(), {
                        {"hires with no deposit", "K3 R0{Deposit=/>0}", kSure},
                        {"hires with a deposit", "K3 R0{Deposit=>0}", kSure},
                    });
}

// Words typed short or without their apostrophe read as the words they
// are ("avg", "havent", "weve"); "ever" and "been" add nothing.
TEST_F(OwnersWords, AShortenedOrApostropheLessWordIsReadAsItsWord)
{
    Expect(Jobs(), {
                       {"avg amt charged", "K2 F{Amt Charged:A}", kSure},
                       {"the biggest amt charged weve had", "K3 R0{Amt Charged=MAX 1}", kSure},
                       {"the lowest amt charged ever", "K3 R0{Amt Charged=MIN 1}", kSure},
                   });
    Expect(Hires(), {
                        {"hires that havent been paid", "K3 R0{Dep Paid=N}", kSure},
                        {"which hires havent we paid", "K3 R0{Dep Paid=N}", kSure},
                    });
}

// "the number of" a word of a number field's name that counts is that
// field, unless the field tells records apart; the noun of a participle
// heading a name ("charge" of Amt Charged) is that field.
TEST_F(OwnersWords, ANumberOfAThingOrTheThingDoneNamesItsField)
{
    Expect(Jobs(), {
                       {"total number of taps in York", "K2 R0{Town=York} F{No Of Taps:T}", kSure},
                       {"the job with the biggest charge", "K3 R0{Amt Charged=MAX 1}", kSure},
                       {"average charge for boilers", "K2 R0{Job Type=boiler} F{Amt Charged:A}", kSure},
                   });
    Expect(Hires(), {
                        {"average number of passengers", "K2 F{Passenger Cnt:A}", kSure},
                        {"number of hires in Ely", "K2 R0{Mooring=Ely} F{Hire No:C}", kSure},
                    });
}

// Mr, Mrs, Ms and Miss choose among people of one surname only when every
// first name is one given to one sex alone; else the user is asked.
TEST_F(OwnersWords, ATitleChoosesByAFirstNamesSexOnlyWhenThatIsCertain)
{
    Expect(Jobs(), {
                       {"Mrs Holt's jobs", "K3 R0{Customer=Karen Holt}", kSure},
                       {"Mr Holt's jobs", "K3 R0{Customer=Derek Holt}", kSure},
                       {"Mr Shah's jobs", "? Which records do you mean?", 0},
                       {"Dr Holt's jobs", "? Which records do you mean?", 0},
                   });
    Expect(Hires(), {
                        {"Mr Lowe's hires", "K3 R0{Hirer=Neil Lowe}", kSure},
                        {"Ms Bird's hires", "? Which records do you mean?", 0},
                    });
}

// A thing still to do is the yes/no field's state not held; "overdue" is
// the one date a thing is due by before today, and without such a date
// the state of a thing not done, both confirmed.
TEST_F(OwnersWords, AThingStillToDoOrOverdueIsNotDoneYet)
{
    Expect(Hires(), {
                        {"hires still to pay the deposit", "K3 R0{Dep Paid=N}", kConfirm},
                        {"hires yet to be paid", "K3 R0{Dep Paid=N}", kSure},
                        {"hires waiting to be paid", "K3 R0{Dep Paid=N}", kConfirm},
                        {"overdue hires", "K3 R0{Due Back=<@DATE}", kConfirm},
                        {"how many are overdue", "K2 R0{Due Back=<@DATE} F{Hire No:C}", kConfirm},
                    });
    Expect(Jobs(), {
                       {"jobs with the invoice still to send", "K3 R0{Inv Sent=N}", kSure},
                       {"overdue jobs", "K3 R0{Inv Sent=N}", kConfirm},
                   });
}

// In stock and out of stock: a Sold Out field's state, sure, or the one
// number field of the stock on hand over nothing, confirmed.
TEST_F(OwnersWords, InStockIsTheStockFieldOrItsEnd)
{
    Expect(Parts(), {
                        {"parts in stock", "K3 R0{Qty On Hand=>0}", kConfirm},
                        {"parts out of stock", "K3 R0{Qty On Hand=/>0}", kConfirm},
                    });
    Expect(Specials(), {
                           {"specials in stock", "K3 R0{Sold Out=N}", kSure},
                           {"which specials are out of stock", "K3 R0{Sold Out=Y}", kSure},
                       });
    // A plumber keeps no stock.
    Expect(Jobs(), {{"jobs in stock", "? Querent does not know the word stock.", 0}});
}

// A verb of the vocabulary in its -ED form names the one date field whose
// name holds it: "started" of Start Dt, "ordered" of Order Dt.
TEST_F(OwnersWords, ADoneVerbNamesTheDateOfDoingIt)
{
    Expect(Parts(), {{"parts ordered before 3/1/2026", "K3 R0{Order Dt=<2026/03/01}", kSure}});
    Expect(Specials(), {{"specials started after 3/1/2026", "K3 R0{Start Dt=>2026/03/01}", kSure}});
}

TEST_F(OwnersWords, AYesNoFieldIsNamedApartOrByTheOtherSidesVerb)
{
    Expect(Hires(), {
                        {"hires with the deposit paid", "K3 R0{Dep Paid=Y}", kSure},
                        {"hires that have paid the deposit", "K3 R0{Dep Paid=Y}", kSure},
                        {"hires with the deposit received", "K3 R0{Dep Paid=Y}", kConfirm},
                        {"total of the deposits paid", "K2 R0{Dep Paid=Y} F{Deposit:T}", kSure},
                        // A state before the amounts added up is a condition.
                        {"total unpaid deposits", "K2 R0{Dep Paid=N} F{Deposit:T}", kSure},
                        {"mark Ruth Lowe's deposit as paid", "K6 R0{Hirer=Ruth Lowe} U2{Dep Paid=\"Y\"}", kConfirm},
                    });
    Expect(Jobs(), {
                       {"jobs with the invoice sent", "K3 R0{Inv Sent=Y}", kSure},
                       {"jobs that have sent the invoice", "K3 R0{Inv Sent=Y}", kSure},
                       {"average unsent amt charged", "K2 R0{Inv Sent=N} F{Amt Charged:A}", kSure},
                   });
    // Linked by IS, HAS BEEN; "paid" completes only Inv Paid's name here,
    // and after a number it is the amount.
    Expect(Parts(), {
                        {"parts where the invoice is paid", "K3 R0{Inv Paid=Y}", kSure},
                        {"parts whose invoice hasn't been paid", "K3 R0{Inv Paid=N}", kSure},
                        {"parts with over 100 paid", "K3 R0{Amt Paid=>100}", kSure},
                   });
}

}  // namespace
}  // namespace eng::test
