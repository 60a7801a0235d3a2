// How well plain-English requests are read: two hundred requests over an
// employee list and an order book, each with the meaning it has. The test
// counts, for each database, the requests read without a question and how
// many of those were read right, against their goals, and asserts that none
// was read wrong without a question.
#include "platform/ksdbeng/language/QueryAccuracyTesting.h"

namespace eng::test {
namespace {

// A meaning is compared with the reading as exact text, so spacing, letter case and the order of
// parts all matter. "refused" is looser: without replies, it accepts any outcome that starts with
// that word. The table has 100 rows, so each request is worth one point of the share read without
// a question. Adding or removing rows changes how many questions the goal of 85 leaves room for.
// Field and saved item names must match those set up in Employees().
const Case kEmployeeCases[] = {
    {"show all employees", "K3"},
    {"list the employees in Boston", "K3 R0{City=Boston}"},
    {"show employees in the sales department", "K3 R0{Department=sales}"},
    {"find employees hired after 1990", "K3 R0{Hired=>1990}"},
    {"list employees hired before 2000", "K3 R0{Hired=<2000}"},
    {"find employees with a salary over 60000", "K3 R0{Salary=>60000}"},
    {"show employees whose salary is between 40000 and 60000", "K3 R0{Salary=40000..60000}"},
    {"employees earning less than 45000", "K3 R0{Salary=<45000}", {"IGNORE", "Salary"}},
    {"list employees in Boston or Chicago", "K3 R0{City=Boston;Chicago}"},
    {"show employees not in Boston", "K3 R0{City=/Boston}"},
    {"show the names and salaries of employees in OH", "K1 R0{State=OH} F{Last Name:|Salary:}", {"Last Name"}},
    {"list last names and titles of employees in research", "K1 R0{Department=research} F{Last Name:|Title:}"},
    {"what is the average salary", "K2 F{Salary:A}"},
    {"average salary by department", "K2 F{Department:|Salary:SAA} S{Department:AR}"},
    {"total salary for each department", "K2 F{Department:|Salary:STT} S{Department:AR}"},
    {"how many employees are in TX", "K2 R0{State=TX} F{First Name:C}"},
    {"count the employees in Denver", "K2 R0{City=Denver} F{First Name:C}"},
    {"show full time employees", "K3 R0{Full Time=Y}"},
    {"list employees who are not full time", "K3 R0{Full Time=N}"},
    {"show employees with no phone", "K3 R0{Phone==}"},
    {"show employees without a phone number", "K3 R0{Phone==}"},
    {"find employees whose last name begins with L", "K3 R0{Last Name=L..}"},
    {"find employees whose last name starts with Mo", "K3 R0{Last Name=Mo..}"},
    {"show employees whose title contains manager", "K3 R0{Title=..manager..}"},
    {"list employees with Excel skills", "K3 R0{Skills=Excel}"},
    {"show employees whose skills include French", "K3 R0{Skills=French}"},
    {"who speaks Spanish", "K3 R0{Skills=Spanish}", {"IGNORE"}},
    {"show employees in Sales sorted by salary descending", "K3 R0{Department=Sales} S{Salary:D}"},
    {"list employees by department", "K3 S{Department:A}"},
    {"list employees alphabetically by last name", "K3 S{Last Name:A}"},
    {"sort the employees by salary", "K3 S{Salary:A}"},
    {"show the 3 highest salaries", "K3 R0{Salary=MAX 3} S{Salary:D}"},
    {"who has the highest salary", "K3 R0{Salary=MAX 1}"},
    {"show the 5 lowest paid employees", "K3 R0{Salary=MIN 5} S{Salary:A}", {"Salary", "IGNORE"}},
    {"what is the highest salary", "K2 F{Salary:G}"},
    {"what is the lowest salary in Research", "K2 R0{Department=Research} F{Salary:L}"},
    {"show the employees hired in 1994", "K3 R0{Hired=1994}"},
    {"employees hired in March 1994", "K3 R0{Hired=1994/03}"},
    {"who was hired in the last 90 days", "K3 R0{Hired=>=@DATE-90}"},
    {"show employees hired since 2010", "K3 R0{Hired=>=2010}"},
    {"list employees born before 1970", "K3 R0{Birth Date=<1970}", {"IGNORE", "Birth Date"}},
    {"show employees whose birth date is in April", "K3 R0{Birth Date=April}"},
    {"show the employees in Boston sorted by last name", "K3 R0{City=Boston} S{Last Name:A}"},
    {"list first name, last name and phone of employees in Chicago",
     "K1 R0{City=Chicago} F{First Name:|Last Name:|Phone:}"},
    {"show last name and salary sorted by salary", "K1 F{Last Name:|Salary:} S{Salary:A}"},
    {"list the title and salary of employees whose rating is 5", "K1 R0{Rating=5} F{Title:|Salary:}"},
    {"show employees with a rating of at least 4", "K3 R0{Rating=>=4}"},
    {"employees with a rating below 3", "K3 R0{Rating=<3}"},
    {"show employees whose state is MA and whose salary is over 50000", "K3 R0{State=MA|Salary=>50000}"},
    {"list employees in Boston who are full time", "K3 R0{City=Boston|Full Time=Y}"},
    {"show employees in Denver or Austin sorted by city", "K3 R0{City=Denver;Austin} S{City:A}"},
    {"find employees whose city is Boston or whose state is TX", "K3 R2{City=Boston|State=TX}"},
    {"show employees in Boston and hired after 2000", "K3 R0{City=Boston|Hired=>2000}"},
    {"delete the employees in Dallas", "K7 R0{City=Dallas}"},
    {"delete all employees in the Marketing department", "K7 R0{Department=Marketing}"},
    {"remove employees hired before 1991", "K7 R0{Hired=<1991}"},
    {"delete the records whose rating is 1", "K7 R0{Rating=1}"},
    {"raise salaries by 5%", "K6 U2{Salary=[Salary] * 1.05}"},
    {"increase the salary of employees in Research by 2000", "K6 R0{Department=Research} U2{Salary=[Salary] + 2000}"},
    {"cut salaries in Marketing by 10%", "K6 R0{Department=Marketing} U2{Salary=[Salary] * 0.9}"},
    {"set the title to Senior Engineer for employees whose title is Engineer",
     "K6 R0{Title=Engineer} U2{Title=\"Senior Engineer\"}"},
    {"change the department of employees in Dallas to Sales", "K6 R0{City=Dallas} U2{Department=\"Sales\"}"},
    {"set full time to yes for employees in Denver", "K6 R0{City=Denver} U2{Full Time=\"Y\"}"},
    {"set the phone of this record to '555-0199'", "K6 U2{Phone=555-0199} T"},
    {"add a record for Mia Wong in Sales", "K5 U2{First Name=Mia Wong|Department=Sales}", {"First Name"}},
    {"add a new employee with first name Mia and last name Wong", "K5 U2{First Name=Mia|Last Name=Wong}"},
    {"enter a new record with last name Stone, department Research and city Austin",
     "K5 U2{Last Name=Stone|Department=Research|City=Austin}"},
    {"go to the first record", "K10 A1,2,"},
    {"go to the last record", "K10 A2,2,"},
    {"go to the previous record", "K10 A3,2,"},
    {"go to the next field", "K10 A4,1,"},
    {"go to record 7", "K10 N7 A6,0,"},
    {"go to the salary field", "K10 F{Salary:} A5,0,"},
    {"go to the phone field", "K10 F{Phone:} A5,0,"},
    {"open the Staff Card form", "K10 WStaff Card A0,0,"},
    {"use the Staff Card form", "K10 WStaff Card A0,0,"},
    {"show the employees in Austin in the Staff Card form", "K3 R0{City=Austin} WStaff Card"},
    {"print the Payroll report", "K11 A23,0,Payroll"},
    {"run the Boston Staff retrieve", "K12 A8,0,Boston Staff"},
    {"run the Annual Raise update", "K12 A11,0,Annual Raise"},
    {"run the Mailing export", "K12 A17,0,Mailing"},
    {"run the Monday script", "K12 A25,0,Monday"},
    {"show the Payroll report", "K12 A23,0,Payroll"},
    {"run the Weekly report", "refused"},
    {"crosstab salary by department and state", "refused"},
    {"what percent of salaries are in Sales", "refused"},
    {"show employees in Boston with large salaries", "K3 R0{City=Boston|Salary=>=80000}", {"80000"}},
    {"list employees with high ratings", "K3 R0{Rating=>=4}", {"4"}},
    {"show the title of employees named Lee", "K1 R0{Last Name=Lee} F{Title:}"},
    {"find the employee named Ann", "K3 R0{First Name=Ann}"},
    {"show employees whose first name is Ann or Bob", "K3 R0{First Name=Ann;Bob}"},
    {"show employees whose salary is not over 50000", "K3 R0{Salary=<=50000}"},
    {"show employees with a salary of at least 70000 in Research", "K3 R0{Department=Research|Salary=>=70000}"},
    {"list employees whose salary is 50000 or more", "K3 R0{Salary=>=50000}"},
    {"list employees with salary under 40K sorted by last name", "K3 R0{Salary=<40000} S{Last Name:A}"},
    {"which employees are in the Support department", "K3 R0{Department=Support}"},
    {"show me everyone in Chicago", "K3 R0{City=Chicago}"},
    {"please list all employees in TX by city", "K3 R0{State=TX} S{City:A}"},
    {"show employees who have skills", "K3 R0{Skills=/=}"},
    {"find employees whose phone is empty", "K3 R0{Phone==}"},
};

// In a meaning, the first "=" after a field name ends the name and the rest is the condition:
// "Amount=>1000" is Amount with ">1000", "Notes==" asks for empty notes and "Notes=/=" for notes
// that are not empty. Conditions stand in the database's field order, not the request's: "region
// is North and product is Gadget" gives Product before Region. Listed fields keep the request's
// order, as in "F{Sales Rep:|Amount:}". R0 joins conditions that must all hold, while R2 stands
// where the request says "or" between fields.
const Case kOrderCases[] = {
    {"show all orders", "K3"},
    {"list orders from Acme", "K3 R0{Customer=Acme}"},
    {"show orders for Globex sorted by order date", "K3 R0{Customer=Globex} S{Order Date:A}"},
    {"find orders placed after 3/1/2023", "K3 R0{Order Date=>2023/03/01}", {"IGNORE", "Order Date"}},
    {"show orders with an order date after 3/1/2023", "K3 R0{Order Date=>2023/03/01}"},
    {"list orders dated before 2023", "K3 R0{Order Date=<2023}", {"IGNORE", "Order Date"}},
    {"show orders whose amount is over 1000", "K3 R0{Amount=>1000}"},
    {"orders with an amount between 500 and 2000", "K3 R0{Amount=500..2000}"},
    {"list orders for widgets", "K3 R0{Product=widget}"},
    {"show orders for gadgets in the North region", "K3 R0{Product=gadget|Region=North}"},
    {"show orders that have not shipped", "K3 R0{Shipped=N}"},
    {"list unshipped orders", "K3 R0{Shipped=N}"},
    {"show shipped orders from Initech", "K3 R0{Customer=Initech|Shipped=Y}"},
    {"how many orders are there", "K2 F{Order No:C}"},
    {"how many orders did Acme place", "K2 R0{Customer=Acme} F{Order No:C}", {"IGNORE"}},
    {"count orders by region", "K2 F{Region:|Order No:SCC} S{Region:AR}"},
    {"total amount by customer", "K2 F{Customer:|Amount:STT} S{Customer:AR}"},
    {"what is the total amount of orders from Hooli", "K2 R0{Customer=Hooli} F{Amount:T}"},
    {"average quantity per product", "K2 F{Product:|Quantity:SAA} S{Product:AR}"},
    {"what is the largest order amount", "K2 F{Amount:G}"},
    {"show the 5 largest orders by amount", "K3 R0{Amount=MAX 5} S{Amount:D}"},
    {"show the 10 most recent orders", "K3 R0{Order Date=MAX 10} S{Order Date:D}", {"IGNORE", "Order Date"}},
    {"list the earliest order", "K3 R0{Order Date=MIN 1}", {"Order Date"}},
    {"show orders in the South or West region", "K3 R0{Region=South;West}"},
    {"list orders not in the East region", "K3 R0{Region=/East}"},
    {"show orders from Acme or Globex shipped in 2023", "K3 R0{Customer=Acme;Globex|Ship Date=2023|Shipped=Y}",
     {"Ship Date"}},
    {"show orders with a quantity of 10 or more", "K3 R0{Quantity=>=10}"},
    {"find orders where quantity is less than 5", "K3 R0{Quantity=<5}"},
    {"show orders whose unit price is over 20", "K3 R0{Unit Price=>20}"},
    {"list orders with notes", "K3 R0{Notes=/=}"},
    {"show orders without notes", "K3 R0{Notes==}"},
    {"show orders whose notes contain rush", "K3 R0{Notes=..rush..}"},
    {"find orders whose customer begins with G", "K3 R0{Customer=G..}"},
    {"list orders sold by Ann Lee", "K3 R0{Sales Rep=Ann Lee}", {"IGNORE", "IGNORE"}},
    {"show orders whose sales rep is Ann Lee", "K3 R0{Sales Rep=Ann Lee}"},
    {"show orders for Ann Lee", "K3 R0{Sales Rep=Ann Lee}"},
    {"list the customer, product and amount of orders in the North region",
     "K1 R0{Region=North} F{Customer:|Product:|Amount:}"},
    {"show order no, customer and amount sorted by amount descending",
     "K1 F{Order No:|Customer:|Amount:} S{Amount:D}"},
    {"list customers and amounts for orders over 1000", "K1 R0{Amount=>1000} F{Customer:|Amount:}", {"Amount"}},
    {"show amount times 2 for orders from Acme", "K1 R0{Customer=Acme} F{[Amount] * 2:}"},
    {"show quantity times unit price for all orders", "K1 F{[Quantity] * [Unit Price]:}"},
    {"delete orders from Umbrella", "K7 R0{Customer=Umbrella}"},
    {"delete all orders that have shipped", "K7 R0{Shipped=Y}"},
    {"remove orders with a quantity of 0", "K7 R0{Quantity=0}"},
    {"delete the orders placed before 2022", "K7 R0{Order Date=<2022}", {"IGNORE", "Order Date"}},
    {"increase unit price by 10%", "K6 U2{Unit Price=[Unit Price] * 1.1}"},
    {"raise the unit price of widgets by 2", "K6 R0{Product=widget} U2{Unit Price=[Unit Price] + 2}"},
    {"set shipped to yes for orders from Initech", "K6 R0{Customer=Initech} U2{Shipped=\"Y\"}"},
    {"change the region of orders from Acme to East", "K6 R0{Customer=Acme} U2{Region=\"East\"}"},
    {"set the notes of this record to 'call first'", "K6 U2{Notes=call first} T"},
    {"mark all Globex orders as shipped", "K6 R0{Customer=Globex} U2{Shipped=\"Y\"}"},
    {"reduce quantity by 1 for orders in the West region", "K6 R0{Region=West} U2{Quantity=[Quantity] - 1}"},
    {"add a new order for Acme", "K5 U2{Customer=Acme}"},
    {"enter a new record with customer Hooli, product Gizmo and quantity 5",
     "K5 U2{Customer=Hooli|Product=Gizmo|Quantity=5}"},
    {"go to the first record", "K10 A1,2,"},
    {"go to the next record", "K10 A4,2,"},
    {"go to record 12", "K10 N12 A6,0,"},
    {"go to the amount field", "K10 F{Amount:} A5,0,"},
    {"open the Order Entry form", "K10 WOrder Entry A0,0,"},
    {"print the Monthly Sales report", "K11 A23,0,Monthly Sales"},
    {"print the Shipping Labels", "K11 A21,0,Shipping Labels"},
    {"run the Open Orders retrieve", "K12 A8,0,Open Orders"},
    {"show the Monthly Sales report", "K12 A23,0,Monthly Sales"},
    {"run the Daily retrieve", "refused"},
    {"crosstab amount by region versus product", "refused"},
    {"what percentage of orders shipped", "refused"},
    {"show big orders", "K3 R0{Amount=>=1000}", {"Amount", "1000"}},
    {"show orders with a large quantity", "K3 R0{Quantity=>=20}", {"20"}},
    {"list orders sorted by customer and then by order date", "K3 S{Customer:A|Order Date:A}"},
    {"sort the orders by amount in descending order", "K3 S{Amount:D}"},
    {"show orders by amount from highest to lowest", "K3 S{Amount:D}"},
    {"list orders by month of order date", "K3 S{Order Date:AM}"},
    {"show orders for Hooli in 2023", "K3 R0{Customer=Hooli|Order Date=2023}", {"Order Date"}},
    {"show orders with an order date in 2023", "K3 R0{Order Date=2023}"},
    {"show orders whose ship date is empty", "K3 R0{Ship Date==}"},
    {"find orders whose order date is in the last 30 days", "K3 R0{Order Date=>=@DATE-30}"},
    {"show orders with an order date before today", "K3 R0{Order Date=<@DATE}"},
    {"list orders where shipped is no", "K3 R0{Shipped=N}"},
    {"show orders whose category is Tools", "K3 R0{Category=Tools}"},
    {"show hardware orders", "K3 R0{Category=hardware}"},
    {"show orders for sprockets or gizmos", "K3 R0{Product=sprocket;gizmo}"},
    {"list orders from Acme with an amount over 500", "K3 R0{Customer=Acme|Amount=>500}"},
    {"show orders from Acme or with an amount over 5000", "K3 R2{Customer=Acme|Amount=>5000}"},
    {"show orders from Acme and Globex", "K3 R0{Customer=Acme;Globex}"},
    {"show orders from neither Acme nor Globex", "K3 R0{Customer=/Acme&/Globex}"},
    {"show orders not from Acme or Globex", "K3 R0{Customer=/Acme&/Globex}"},
    {"show the order with the highest amount", "K3 R0{Amount=MAX 1}"},
    {"what is the average amount of orders in the South region", "K2 R0{Region=South} F{Amount:A}"},
    {"show the total quantity of widgets", "K2 R0{Product=widget} F{Quantity:T}"},
    {"list the sales rep and amount of orders from Initech", "K1 R0{Customer=Initech} F{Sales Rep:|Amount:}"},
    {"show orders with order no 1005", "K3 R0{Order No=1005}"},
    {"find orders whose order no is greater than 1010", "K3 R0{Order No=>1010}"},
    {"list all orders in the West region sorted by amount", "K3 R0{Region=West} S{Amount:A}"},
    {"show me the orders for Umbrella", "K3 R0{Customer=Umbrella}"},
    {"please show the orders from Globex", "K3 R0{Customer=Globex}"},
    {"show orders with a quantity from 5 to 10", "K3 R0{Quantity=5..10}"},
    {"show orders whose amount is at most 250", "K3 R0{Amount=<=250}"},
    {"show orders whose product is not Widget", "K3 R0{Product=/Widget}"},
    {"show orders where region is North and product is Gadget", "K3 R0{Product=Gadget|Region=North}"},
    {"list orders for Acme in the North region sorted by order date descending",
     "K3 R0{Customer=Acme|Region=North} S{Order Date:D}"},
};

// Builds the two sample databases that the request tables are written against. Field names, stored
// values and saved item names here are tied to the meanings in those tables, so a rename on one
// side needs the same rename on the other. The checks compare readings as text and not the records
// found, so a request may be read right even if no sample record fits it.
class EmployeesAndOrders : public Accuracy {
protected:
    // Creates the employee list with twelve records and six saved items, and returns the session
    // number that requests are then asked against. The values are written out by hand so that the
    // words used in requests, such as Boston, Research or Spanish, occur in the data. A few names
    // are left out on purpose of the table: "run the Weekly report" expects a refusal, and no item
    // called Weekly is saved.
    SessionNumber Employees()
    {
        using namespace fieldtype;
        // Make pairs values with columns by position and does not compare lengths, so each row
        // needs its thirteen values in column order; a longer row would index past the field list.
        // Column order also shows in the meanings: conditions are listed in it, and "how many
        // employees are in TX" expects the count on First Name, the first column. Dates are
        // written month first, as "11/30/1980" shows. Empty strings leave Flo and Lou without a
        // phone, and Flo and Jay without skills.
        SessionNumber sn = Make("employees.kdb",
                                {{"First Name", kText, false}, {"Last Name", kText, true},
                                 {"Department", kText, true},  {"Title", kText, false},
                                 {"City", kText, true},        {"State", kText, false},
                                 {"Salary", kMoney, false},    {"Hired", kDate, false},
                                 {"Birth Date", kDate, false}, {"Full Time", kYesNo, false},
                                 {"Skills", kKeyword, false},  {"Phone", kText, false},
                                 {"Rating", kNumber, false}},
                                {
                                    {"Ann", "Lee", "Sales", "Sales Manager", "Boston", "MA", "72000", "3/5/1994",
                                     "4/12/1965", "Y", "Excel; French", "555-0101", "4"},
                                    {"Bob", "Ray", "Sales", "Sales Rep", "Cambridge", "MA", "48000", "6/1/1990",
                                     "8/2/1968", "Y", "Excel", "555-0102", "3"},
                                    {"Cy", "Tan", "Research", "Engineer", "Columbus", "OH", "91000", "1/15/2001",
                                     "2/3/1975", "Y", "C++; Java", "555-0103", "5"},
                                    {"Di", "Fox", "Research", "Technician", "Dayton", "OH", "39000", "9/9/1999",
                                     "11/30/1980", "N", "Soldering", "555-0104", "2"},
                                    {"Ed", "Park", "Finance", "Accountant", "Boston", "MA", "65000", "11/2/2005",
                                     "5/5/1978", "Y", "Excel; Tax", "555-0105", "4"},
                                    {"Flo", "Grant", "Finance", "Clerk", "Chicago", "IL", "34000", "2/20/2015",
                                     "7/1/1990", "N", "", "", "3"},
                                    {"Gus", "Hale", "Marketing", "Designer", "Chicago", "IL", "58000", "7/7/2010",
                                     "9/9/1985", "Y", "Photoshop; French", "555-0107", "4"},
                                    {"Hal", "Ito", "Marketing", "Writer", "Denver", "CO", "45000", "8/30/2018",
                                     "1/1/1992", "N", "Spanish", "555-0108", "3"},
                                    {"Ivy", "Jones", "Support", "Support Agent", "Denver", "CO", "41000", "5/5/2012",
                                     "3/3/1988", "Y", "Spanish; Excel", "555-0109", "5"},
                                    {"Jay", "Kim", "Support", "Support Agent", "Austin", "TX", "40000", "12/1/2019",
                                     "6/6/1995", "Y", "", "555-0110", "2"},
                                    {"Kay", "Lopez", "Research", "Engineer", "Austin", "TX", "88000", "4/4/2003",
                                     "10/10/1979", "Y", "Java; Python", "555-0111", "5"},
                                    {"Lou", "Moss", "Sales", "Sales Rep", "Dallas", "TX", "51000", "10/10/2008",
                                     "12/12/1983", "N", "French", "", "3"},
                                });
        // The number given with a saved item comes back in the reading of a request that runs it.
        // "print the Payroll report" is expected as "K11 A23,0,Payroll" and "show the Payroll
        // report" as "K12 A23,0,Payroll": the same item and number, with the verb changing only
        // the part after K.
        SaveItem(sn, 23, "Payroll");
        // This name begins with a city that is also a stored value. "run the Boston Staff
        // retrieve" must still be read as the saved item, "A8,0,Boston Staff", and not as a
        // condition on City.
        SaveItem(sn, 8, "Boston Staff");
        // Expected back as "A11,0,Annual Raise". The word "raise" also starts requests that change
        // salaries, such as "raise salaries by 5%", so this item checks that the two are told
        // apart.
        SaveItem(sn, 11, "Annual Raise");
        // The number 20 does not appear in the readings for this item. Opening it gives "K10
        // WStaff Card A0,0,", with the name after W, and a request for records shown in it adds
        // "WStaff Card" to the end of the record reading.
        SaveItem(sn, 20, "Staff Card");
        // A weekday as a name: "run the Monday script" must give "A25,0,Monday" and not be taken
        // for a date.
        SaveItem(sn, 25, "Monday");
        SaveItem(sn, 17, "Mailing");
        // The items must be saved before this returns, because Measure starts asking requests as
        // soon as it has the session number.
        return sn;
    }

    // Creates the order book from a formula instead of written rows: sixteen orders whose values
    // follow from the order's index alone, so each run gets the same data. The texts are built
    // first, then pointers to them are handed to Make, and the saved items are added last.
    SessionNumber Orders()
    {
        using namespace fieldtype;
        // The lists are indexed by k modulo their length. Five customers against four products
        // means no customer and product pair repeats within the sixteen orders, since the pairs
        // would only start again at k = 20.
        const char* customers[] = {"Acme", "Globex", "Initech", "Umbrella", "Hooli"};
        const char* products[] = {"Widget", "Gadget", "Gizmo", "Sprocket"};
        // Regions and products both have four entries and both use k % 4, so they move together:
        // Widget is always in North, Gadget in South, Gizmo in East and Sprocket in West. A
        // request for gadgets in the North region therefore fits no sample order, though its
        // reading can still be checked. Changing the length of one list breaks this pairing.
        const char* regions[] = {"North", "South", "East", "West"};
        // Full names, which occur in no other column of the order book. "show orders for Ann Lee"
        // names no field, yet is expected to be read as a condition on Sales Rep.
        const char* reps[] = {"Ann Lee", "Bob Ray", "Lou Moss"};
        // Owns the text of every value. Make takes rows of plain character pointers, and the
        // numbers and dates built below would otherwise have nothing to keep them alive until the
        // call.
        std::vector<std::vector<std::string>> texts;
        // Order k = 7, for example, becomes number 1008 for Initech: 25 Sprockets at 42, amount
        // 1050, ordered 8/8/2022, shipped 8/12/2023, region West, sold by Bob Ray, with no notes.
        // It is the one sample order with an amount over 1000.
        for (int k = 0; k < 16; ++k) {
            // Gives quantities from 1 to 25. As 7 and 25 share no factor, the sixteen values all
            // differ: 1, 8, 15, 22, then 28 % 25 = 3 gives 4, and so on.
            int quantity = 1 + (k * 7) % 25;
            // Gives whole prices from 5 to 44. For k = 4, 44 % 40 = 4 gives a price of 9.
            int price = 5 + (k * 11) % 40;
            // The values must stay in the column order given to Make below. The day is 1 + k for
            // the order and 5 + k for shipping, at most 16 and 20, so each date exists in any
            // month. Orders with k below 8 fall in 2022 and the others in 2023, while ship dates
            // are all in 2023. When k is a multiple of 3 the ship date is empty and Shipped is N,
            // so the two fields agree. Notes are filled when k is a multiple of 5, which are
            // exactly Acme's orders.
            texts.push_back({std::to_string(1001 + k), customers[k % 5], products[k % 4],
                             k % 4 < 2 ? "Hardware" : "Tools", std::to_string(quantity), std::to_string(price),
                             std::to_string(quantity * price), std::to_string(1 + k % 12) + "/" +
                             std::to_string(1 + k) + "/" + (k < 8 ? "2022" : "2023"),
                             k % 3 ? std::to_string(1 + k % 12) + "/" + std::to_string(5 + k) + "/2023" : "",
                             k % 3 ? "Y" : "N", regions[k % 4], reps[k % 3], k % 5 == 0 ? "rush delivery" : ""});
        }
        // Filled only after texts is complete. Taking pointers while texts was still growing would
        // be a mistake, since a vector that reallocates may move its strings, and short strings
        // keep their characters inside the string object.
        std::vector<std::vector<const char*>> rows;
        // The references here and in the inner loop matter: a copied row or string would be
        // destroyed at the end of its pass and leave its pointers dangling.
        for (const auto& row : texts) {
            // Starts an empty row, which rows.back() then refers to while the inner loop fills it.
            rows.emplace_back();
            for (const std::string& text : row)
                rows.back().push_back(text.c_str());
        }
        // Make copies each value into a std::string before adding the record, so the pointers need
        // to stay valid only until it returns, and texts may go away with this function. Order No
        // comes first because "how many orders are there" expects the count on it. The order
        // numbers run from 1001 to 1016, which covers the 1005 and 1010 that requests mention.
        SessionNumber sn = Make("orders.kdb",
                                {{"Order No", kNumber, false}, {"Customer", kText, true},
                                 {"Product", kText, true},     {"Category", kText, false},
                                 {"Quantity", kNumber, false}, {"Unit Price", kMoney, false},
                                 {"Amount", kMoney, false},    {"Order Date", kDate, false},
                                 {"Ship Date", kDate, false},  {"Shipped", kYesNo, false},
                                 {"Region", kText, true},      {"Sales Rep", kText, false},
                                 {"Notes", kText, false}},
                                rows);
        // The name contains "Sales", which is also part of the field name Sales Rep; the request
        // must still be read as this item, "A23,0,Monthly Sales".
        SaveItem(sn, 23, "Monthly Sales");
        // Here the last word of the name also says what kind of item it is. "print the Shipping
        // Labels" is expected to keep the whole name: "K11 A21,0,Shipping Labels".
        SaveItem(sn, 21, "Shipping Labels");
        // The one item saved with 8 in this database. "run the Daily retrieve" asks for the same
        // kind under a name that is not saved, so it must be refused and not fall back to this
        // one.
        SaveItem(sn, 8, "Open Orders");
        // "open the Order Entry form" must find this item although its name starts with a word
        // that also begins the fields Order No and Order Date.
        SaveItem(sn, 20, "Order Entry");
        return sn;
    }
};

// A request read wrong without a question fails the test, even when both shares meet their goals.
// A question alone does no harm beyond lowering the share, but if the row has replies, the reading
// they lead to must match its meaning. A refusal counts as read without a question, so a refused
// request that had a meaning is a wrong reading.
TEST_F(EmployeesAndOrders, TwoHundredRequestsAreReadRightOrAskedAbout)
{
    // Eight of the 100 rows carry replies. If just those ask, the share is 92%, so seven more
    // requests could turn into questions before it drops below 85%. The table must be passed as an
    // array, because Measure takes its length from the type.
    Measure("employees", Employees(), kEmployeeCases);
    // Runs even if the employee figures miss their goals, because those checks record a failure
    // without stopping the test. Twelve of the 100 rows carry replies; if just those ask, the
    // share is 88%, which leaves room for three more questions. The tally starts afresh, so a good
    // result for one database cannot make up for a poor one in the other.
    Measure("orders", Orders(), kOrderCases);
}

}  // namespace
}  // namespace eng::test
