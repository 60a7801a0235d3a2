// How well plain-English requests are read on databases of other kinds: a
// hardware shop's stock list and a sports club's members, each with over a
// hundred requests in everyday words and the meaning each has. The requests
// were written from the field lists and the rows alone.
#include "platform/ksdbeng/language/LexicalSources.h"
#include "platform/ksdbeng/language/QueryAccuracyTesting.h"

#include <map>

namespace eng::test {
namespace {

// Each row pairs a request with the reading expected for it: K gives the kind of action, R the
// conditions, F the fields shown, U the new values and S the sort order. A comparison comes after
// the field's own equals sign, so "Price=>50" means Price above 50, "Notes==" means blank and
// "Notes=/=" not blank. Some rows add a list of what the request leaves unsaid, such as Price for
// "items over 100 dollars". Row order matters: "sort by prise" names no items and keeps the garden
// condition of the row before it, so those two must stay together.
const Case kStockCases[] = {
    {"show all items", "K3"},
    {"list the garden items", "K3 R0{Category=garden}"},
    {"show everything from Acme Supply", "K3 R0{Supplier=Acme Supply}"},
    {"list items supplied by Northwind", "K3 R0{Supplier=Northwind}"},
    {"show items from The Tool Shed", "K3 R0{Supplier=The Tool Shed}"},
    {"which items are out of stock", "K3 R0{Quantity=0}"},
    {"show items with a price over 50", "K3 R0{Price=>50}"},
    {"items that cost less than 5", "K3 R0{Cost=<5}"},
    {"show the most expensive item", "K3 R0{Price=MAX 1}", {"Price"}},
    {"list the five heaviest items", "K3 R0{Weight=MAX 5} S{Weight:D}"},
    {"show items that weigh more than 5 kilos", "K3 R0{Weight=>5}"},
    {"items between 2 and 5 kilos", "K3 R0{Weight=2..5}"},
    {"show items on sale", "K3 R0{On Sale=Y}"},
    {"list discontinued items", "K3 R0{Discontinued=Y}"},
    {"show items that are not discontinued", "K3 R0{Discontinued=N}"},
    {"what is the total quantity of paint", "K2 R0{Category=paint} F{Quantity:T}"},
    {"how many items are there", "K2 F{Description:C}"},
    {"how many items does Brightway supply", "K2 R0{Supplier=Brightway} F{Description:C}"},
    {"count the items in each category", "K2 F{Category:|Description:SCC} S{Category:AR}"},
    {"average price by category", "K2 F{Category:|Price:SAA} S{Category:AR}"},
    {"total cost per supplier", "K2 F{Supplier:|Cost:STT} S{Supplier:AR}"},
    {"sort the items by price", "K3 S{Price:A}"},
    {"list items by price, highest first", "K3 S{Price:D}"},
    {"show items sorted by weight descending", "K3 S{Weight:D}"},
    {"list items in order of last delivery", "K3 S{Last Delivery:A}"},
    {"show the description and price of every item", "K1 F{Description:|Price:}"},
    {"list description, price and quantity of garden items",
     "K1 R0{Category=garden} F{Description:|Price:|Quantity:}"},
    {"show price minus cost for all items", "K1 F{[Price] - [Cost]:}"},
    {"show the quantity times the cost of each item", "K1 F{[Quantity] * [Cost]:}"},
    {"show items delivered after March 1 2024", "K3 R0{Last Delivery=>2024/03/01}"},
    {"which items were delivered in 2023", "K3 R0{Last Delivery=2023}"},
    {"items with a last delivery before 2024", "K3 R0{Last Delivery=<2024}"},
    {"show items delivered in the last 60 days", "K3 R0{Last Delivery=>=@DATE-60}"},
    {"list the 3 latest deliveries", "K3 R0{Last Delivery=MAX 3} S{Last Delivery:D}"},
    {"what is the cheapest item", "K3 R0{Price=MIN 1}", {"Price"}},
    {"show items bought by Sam Okafor", "K3 R0{Buyer=Sam Okafor}"},
    {"items ordered by Maria Lopez", "K3 R0{Buyer=Maria Lopez}"},
    {"show Tom Baker's items", "K3 R0{Buyer=Tom Baker}"},
    {"list items in aisle 2", "K3 R0{Location=aisle 2}"},
    {"what is kept in the back room", "K3 R0{Location=back room}"},
    {"show items stored in the yard", "K3 R0{Location=yard}"},
    {"show items with notes", "K3 R0{Notes=/=}"},
    {"list items that have no notes", "K3 R0{Notes==}"},
    {"find items whose notes mention back order", "K3 R0{Notes=..back order..}"},
    {"show items whose description contains paint", "K3 R0{Description=..paint..}"},
    {"find items starting with S", "K3 R0{Description=S..}"},
    {"show items with fewer than 10 in stock", "K3 R0{Quantity=<10}"},
    {"which items have more than 50 on hand", "K3 R0{Quantity=>50}"},
    {"show items with a quantity of 0", "K3 R0{Quantity=0}"},
    {"list items with a reorder level of at least 10", "K3 R0{Reorder Level=>=10}"},
    {"delete the discontinued items", "K7 R0{Discontinued=Y}"},
    {"remove all items from Northwind", "K7 R0{Supplier=Northwind}"},
    {"delete items with a quantity of 0 that are discontinued", "K7 R0{Quantity=0|Discontinued=Y}"},
    {"raise all prices by 5%", "K6 U2{Price=[Price] * 1.05}"},
    {"lower the price of all garden items by 10%", "K6 R0{Category=garden} U2{Price=[Price] * 0.9}"},
    {"increase the cost of Brightway items by 2", "K6 R0{Supplier=Brightway} U2{Cost=[Cost] + 2}"},
    {"set on sale to yes for all paint items", "K6 R0{Category=paint} U2{On Sale=\"Y\"}"},
    {"mark the lighting items as on sale", "K6 R0{Category=lighting} U2{On Sale=\"Y\"}"},
    {"move the garden items to aisle 6", "K6 R0{Category=garden} U2{Location=\"aisle 6\"}"},
    {"change the supplier of Acme Supply items to Northwind",
     "K6 R0{Supplier=Acme Supply} U2{Supplier=\"Northwind\"}"},
    {"set the buyer of this record to Ann Carter", "K6 U2{Buyer=Ann Carter} T"},
    {"add a new item called Pruning Shears", "K5 U2{Description=Pruning Shears}", {"Description"}},
    {"add an item with description Bucket, category Garden and price 7",
     "K5 U2{Description=Bucket|Category=Garden|Price=7}"},
    {"go to the first record", "K10 A1,2,"},
    {"go to the next item", "K10 A4,2,"},
    {"go to the price field", "K10 F{Price:} A5,0,"},
    {"open the Stock Card form", "K10 WStock Card A0,0,"},
    {"print the Price List report", "K11 A23,0,Price List"},
    {"run the Low Stock retrieve", "K12 A8,0,Low Stock"},
    {"print the price list", "K11 A23,0,Price List"},
    {"show items whose weight is unknown", "K3 R0{Weight==}"},
    {"show the heaviest item in aisle 2", "K3 R0{Weight=MAX 1|Location=aisle 2}"},
    {"list the ten cheapest garden items", "K3 R0{Category=garden|Price=MIN 10} S{Price:A}", {"Price"}},
    {"show items priced under 10", "K3 R0{Price=<10}"},
    {"list items costing between 5 and 20", "K3 R0{Cost=5..20}"},
    {"show items that sell for more than 100", "K3 R0{Price=>100}"},
    {"show items worth more than 100", "K3 R0{Price=>100}", {"IGNORE", "Price"}},
    {"show the items Maria Lopez buys", "K3 R0{Buyer=Maria Lopez}"},
    {"items from Green Thumb or Brightway", "K3 R0{Supplier=Green Thumb;Brightway}"},
    {"show tools and hardware", "K3 R0{Category=tools;hardware}"},
    {"list all items except paint", "K3 R0{Category=/paint}"},
    {"show items that are not from Northwind", "K3 R0{Supplier=/Northwind}"},
    {"list garden items under 20", "K3 R0{Category=garden|Price=<20}", {"Price"}},
    {"show the total weight of the tools", "K2 R0{Category=tools} F{Weight:T}"},
    {"what is the average cost of lighting items", "K2 R0{Category=lighting} F{Cost:A}"},
    {"what is the highest price", "K2 F{Price:G}"},
    {"what is the lowest cost of any hardware item", "K2 R0{Category=hardware} F{Cost:L}"},
    {"total quantity by location", "K2 F{Location:|Quantity:STT} S{Location:AR}"},
    {"how many items are on sale", "K2 R0{On Sale=Y} F{Description:C}"},
    {"how many items has each buyer ordered", "K2 F{Buyer:|Description:SCC} S{Buyer:AR}"},
    {"show the number of items per supplier", "K2 F{Supplier:|Description:SCC} S{Supplier:AR}"},
    {"show items whose price is 24.99", "K3 R0{Price=24.99}"},
    {"find the spade", "K3 R0{Description=spade}"},
    {"show the rake and the trowel", "K3 R0{Description=rake;trowel}"},
    {"where is the ladder kept", "K1 R0{Description=ladder} F{Location:}"},
    {"show the price of the cordless drill", "K1 R0{Description=cordless drill} F{Price:}"},
    {"list the location of every garden item", "K1 R0{Category=garden} F{Location:}"},
    {"show supplier and buyer for the tools", "K1 R0{Category=tools} F{Supplier:|Buyer:}"},
    {"show items sorted by supplier and then by price", "K3 S{Supplier:A|Price:A}"},
    {"sort all the items by category and then by description", "K3 S{Category:A|Description:A}"},
    {"list items by category", "K3 S{Category:A}"},
    {"show the latest deliveries first", "K3 S{Last Delivery:D}"},
    {"sort items by price from lowest to highest", "K3 S{Price:A}"},
    {"show items heavier than 10 kilos", "K3 R0{Weight=>10}"},
    {"show items lighter than 1 kilo", "K3 R0{Weight=<1}"},
    {"show the lightest item", "K3 R0{Weight=MIN 1}"},
    {"show items last delivered in April 2024", "K3 R0{Last Delivery=2024/04}"},
    {"show items delivered before 12/1/2023", "K3 R0{Last Delivery=<2023/12/01}"},
    {"show items whose category is garden and whose price is under 10", "K3 R0{Category=garden|Price=<10}"},
    {"show discontinued items that are still in stock", "K3 R0{Quantity=>0|Discontinued=Y}"},
    {"show Acme Supply items sorted by price", "K3 R0{Supplier=Acme Supply} S{Price:A}"},
    {"delete this record", "K7 T"},
    {"set the quantity of this record to 12", "K6 U2{Quantity=12} T"},
    {"reduce the quantity of nails by 10", "K6 R0{Description=nails} U2{Quantity=[Quantity] - 10}"},
    {"cut the cost of wood stain by 1", "K6 R0{Description=wood stain} U2{Cost=[Cost] - 1}"},
    {"double the price of the lawn mower", "K6 R0{Description=lawn mower} U2{Price=[Price] * 2}"},
    {"show items with a price of more than 100 from Brightway", "K3 R0{Supplier=Brightway|Price=>100}"},
    {"show the items bought by Ann Carter in the lighting category",
     "K3 R0{Category=lighting|Buyer=Ann Carter}"},
    {"who buys the paint items", "K1 R0{Category=paint} F{Buyer:}"},
    {"who supplies the ladder", "K1 R0{Description=ladder} F{Supplier:}"},
    {"show me the rakes", "K3 R0{Description=rake}"},
    {"are there any hammers", "K3 R0{Description=hammer}"},
    {"show items heavier than 20 kg", "K3 R0{Weight=>20}"},
    {"items over 100 dollars", "K3 R0{Price=>100}", {"Price"}},
    {"show items with a cost above 50", "K3 R0{Cost=>50}"},
    {"show everything in aisle 3 sorted by price", "K3 R0{Location=aisle 3} S{Price:A}"},
    {"list all the products from Northwind", "K3 R0{Supplier=Northwind}"},
    {"show stock from The Tool Shed", "K3 R0{Supplier=The Tool Shed}"},
    {"show items from Nortwind", "K3 R0{Supplier=Northwind}"},
    {"list items in the gardn category", "K3 R0{Category=Garden}"},
    {"sort by prise", "K3 R0{Category=Garden} S{Price:A}"},
    {"show discontinud items", "K3 R0{Discontinued=Y}"},
    {"show items supplied by Brightwya", "K3 R0{Supplier=Brightway}"},
    {"show items whose supplier is Acme Suply", "K3 R0{Supplier=Acme Supply}"},
    {"show items with a quantitiy over 20", "K3 R0{Quantity=>20}"},
};

// A bar separates fields: under R0 all the conditions must hold, while the one R2 row takes
// either. A semicolon lists values for a single field. A value typed correctly keeps the request's
// letters (tennis), but one reached from a related or misspelt word takes the stored form
// (Swimming for "swimmers", Badminton for "badmintn"). New text and yes/no values are quoted when
// a change covers a group, and bare when it is for the current record, which T marks. Rows marked
// "refused" expect no reading, as for the Yearly report, a name that Club does not save.
const Case kClubCases[] = {
    {"show all members", "K3"},
    {"list the members in Riverton", "K3 R0{Town=Riverton}"},
    {"show members who live in Millbrook", "K3 R0{Town=Millbrook}"},
    {"who lives in Lakeside", "K3 R0{Town=Lakeside}"},
    {"show the tennis members", "K3 R0{Section=tennis}"},
    {"list swimmers", "K3 R0{Section=Swimming}"},
    {"show junior members", "K3 R0{Membership=junior}"},
    {"list the senior members in Oakfield", "K3 R0{Town=Oakfield|Membership=senior}"},
    {"show family memberships", "K3 R0{Membership=family}"},
    {"show members coached by Pat Quinn", "K3 R0{Coach=Pat Quinn}"},
    {"list members whose coach is Lena Fox", "K3 R0{Coach=Lena Fox}"},
    {"show Omar Shah's squash players", "K3 R0{Section=squash|Coach=Omar Shah}"},
    {"who joined after 2020", "K3 R0{Joined=>2020}"},
    {"show members who joined in 2023", "K3 R0{Joined=2023}"},
    {"list members who joined before 2010", "K3 R0{Joined=<2010}"},
    {"show members who joined in the last year", "K3 R0{Joined=>={-12}}"},
    {"show the 5 newest members", "K3 R0{Joined=MAX 5} S{Joined:D}"},
    {"who is the longest serving member", "K3 R0{Joined=MIN 1}"},
    {"show the 3 oldest members", "K3 R0{Date Of Birth=MIN 3} S{Date Of Birth:A}"},
    {"list the youngest member", "K3 R0{Date Of Birth=MAX 1}"},
    {"show members born before 1960", "K3 R0{Date Of Birth=<1960}"},
    {"list members born after 2010", "K3 R0{Date Of Birth=>2010}"},
    {"who has a birthday in March", "K3 R0{Date Of Birth=March}"},
    {"show members who have not paid", "K3 R0{Paid Up=N}"},
    {"list members who are paid up", "K3 R0{Paid Up=Y}"},
    {"show unpaid members", "K3 R0{Paid Up=N}"},
    {"show the volunteers", "K3 R0{Volunteer=Y}"},
    {"list members who volunteer", "K3 R0{Volunteer=Y}"},
    {"show volunteers in Lakeside", "K3 R0{Town=Lakeside|Volunteer=Y}"},
    {"show members who are not volunteers", "K3 R0{Volunteer=N}"},
    {"show members with more than 50 visits", "K3 R0{Visits=>50}"},
    {"who visited fewer than 10 times", "K3 R0{Visits=<10}"},
    {"list the 5 most frequent visitors", "K3 R0{Visits=MAX 5} S{Visits:D}"},
    {"show members whose fee is over 200", "K3 R0{Annual Fee=>200}"},
    {"show members paying less than 100 a year", "K3 R0{Annual Fee=<100}"},
    {"show the total of annual fees", "K2 F{Annual Fee:T}"},
    {"what is the total annual fee for the tennis section", "K2 R0{Section=tennis} F{Annual Fee:T}"},
    {"average fee by membership", "K2 F{Membership:|Annual Fee:SAA} S{Membership:AR}"},
    {"how many members are there", "K2 F{Member No:C}"},
    {"how many members live in Oakfield", "K2 R0{Town=Oakfield} F{Member No:C}"},
    {"count members by section", "K2 F{Section:|Member No:SCC} S{Section:AR}"},
    {"how many juniors are there", "K2 R0{Membership=junior} F{Member No:C}"},
    {"count the members in each town", "K2 F{Town:|Member No:SCC} S{Town:AR}"},
    {"average visits per section", "K2 F{Section:|Visits:SAA} S{Section:AR}"},
    {"sort members by surname", "K3 S{Surname:A}"},
    {"list members alphabetically by surname", "K3 S{Surname:A}"},
    {"list members by last name", "K3 S{Surname:A}"},
    {"show members sorted by town and then by surname", "K3 S{Town:A|Surname:A}"},
    {"sort the members by date joined", "K3 S{Joined:A}"},
    {"list members by number of visits, highest first", "K3 S{Visits:D}"},
    {"show first name, surname and phone of all members", "K1 F{First Name:|Surname:|Phone:}"},
    {"list the surname and email of each volunteer", "K1 R0{Volunteer=Y} F{Surname:|Email:}"},
    {"show phone numbers of members in East End", "K1 R0{Town=East End} F{Phone:}"},
    {"give me the email addresses of the swimming section", "K1 R0{Section=swimming} F{Email:}"},
    {"list each member's coach", "K1 F{Coach:}"},
    {"show members without an email", "K3 R0{Email==}"},
    {"list members with no phone number", "K3 R0{Phone==}"},
    {"show members who have an email address", "K3 R0{Email=/=}"},
    {"find members whose surname begins with M", "K3 R0{Surname=M..}"},
    {"find the member called Isla", "K3 R0{First Name=Isla}"},
    {"find members named Quinn", "K3 R0{Surname=Quinn}"},
    {"show member number 1012", "K3 R0{Member No=1012}"},
    {"show members with member no above 1020", "K3 R0{Member No=>1020}"},
    {"delete member 1010", "K7 R0{Member No=1010}"},
    {"remove members who have not paid", "K7 R0{Paid Up=N}"},
    {"delete the juniors from Lakeside", "K7 R0{Town=Lakeside|Membership=junior}"},
    {"raise the annual fee by 10%", "K6 U2{Annual Fee=[Annual Fee] * 1.1}"},
    {"increase fees for senior members by 20", "K6 R0{Membership=senior} U2{Annual Fee=[Annual Fee] + 20}"},
    {"cut the junior fee by 5", "K6 R0{Membership=junior} U2{Annual Fee=[Annual Fee] - 5}"},
    {"set paid up to yes for this record", "K6 U2{Paid Up=Y} T"},
    {"mark all seniors as paid up", "K6 R0{Membership=senior} U2{Paid Up=\"Y\"}"},
    {"change the coach of the squash section to Lena Fox", "K6 R0{Section=squash} U2{Coach=\"Lena Fox\"}"},
    {"move the tennis members to the badminton section", "K6 R0{Section=tennis} U2{Section=\"badminton\"}"},
    {"set the town of this record to Riverton", "K6 U2{Town=Riverton} T"},
    {"add a member with first name Zara and surname Khan", "K5 U2{First Name=Zara|Surname=Khan}"},
    {"enter a new member with surname Patel, town Oakfield and section Tennis",
     "K5 U2{Surname=Patel|Town=Oakfield|Section=Tennis}"},
    {"go to the last record", "K10 A2,2,"},
    {"go to record 3", "K10 N3 A6,0,"},
    {"go to the email field", "K10 F{Email:} A5,0,"},
    {"open the Member Card form", "K10 WMember Card A0,0,"},
    {"print the Renewal Letters", "K11 A21,0,Renewal Letters"},
    {"print the Fee Summary report", "K11 A23,0,Fee Summary"},
    {"run the Lapsed Members retrieve", "K12 A8,0,Lapsed Members"},
    {"run the Yearly report", "refused"},
    {"crosstab visits by town and section", "refused"},
    {"what percentage of members volunteer", "refused"},
    {"show members with high visits", "K3 R0{Visits=>=40}", {"40"}},
    {"show members in Riverton or Millbrook", "K3 R0{Town=Riverton;Millbrook}"},
    {"show members not in Oakfield", "K3 R0{Town=/Oakfield}"},
    {"show members in Lakeside who swim", "K3 R0{Town=Lakeside|Section=Swimming}"},
    {"list tennis players who joined before 2015", "K3 R0{Section=tennis|Joined=<2015}"},
    {"show adult members who have not paid up", "K3 R0{Membership=adult|Paid Up=N}"},
    {"show members whose town is Riverton and whose section is tennis", "K3 R0{Town=Riverton|Section=tennis}"},
    {"show members in Riverton or in the squash section", "K3 R2{Town=Riverton|Section=squash}"},
    {"list members with between 20 and 40 visits", "K3 R0{Visits=20..40}"},
    {"show members with at least 60 visits", "K3 R0{Visits=>=60}"},
    {"show members whose fee is 90", "K3 R0{Annual Fee=90}"},
    {"list members paying more than 300", "K3 R0{Annual Fee=>300}"},
    {"show the members Pat Quinn coaches", "K3 R0{Coach=Pat Quinn}"},
    {"show Lena Fox's members", "K3 R0{Coach=Lena Fox}"},
    {"who are the senior volunteers", "K3 R0{Membership=senior|Volunteer=Y}"},
    {"show members with the most visits", "K3 R0{Visits=MAX 1}"},
    {"list members who joined in March 2021", "K3 R0{Joined=2021/03}"},
    {"show members who joined on 1/15/2024", "K3 R0{Joined=2024/01/15}"},
    {"show members who joined between 2015 and 2019", "K3 R0{Joined=2015..2019}"},
    {"show everyone coached by Omar Shah in Millbrook", "K3 R0{Town=Millbrook|Coach=Omar Shah}"},
    {"list members in East End", "K3 R0{Town=East End}"},
    {"show the surname and visits of members sorted by visits descending", "K1 F{Surname:|Visits:} S{Visits:D}"},
    {"show first names and towns of juniors", "K1 R0{Membership=junior} F{First Name:|Town:}"},
    {"what is the average number of visits", "K2 F{Visits:A}"},
    {"what is the highest annual fee", "K2 F{Annual Fee:G}"},
    {"total fees by town", "K2 F{Town:|Annual Fee:STT} S{Town:AR}"},
    {"show members in Rivertn", "K3 R0{Town=Riverton}"},
    {"list members coached by Pat Quin", "K3 R0{Coach=Pat Quinn}"},
    {"sort members by surnmae", "K3 S{Surname:A}"},
    {"show voluntears", "K3 R0{Volunteer=Y}"},
    {"show members whose town is Milbrook", "K3 R0{Town=Millbrook}"},
    {"show members of the badmintn section", "K3 R0{Section=Badminton}"},
    {"show all membres", "K3"},
    {"show members who joind after 2022", "K3 R0{Joined=>2022}"},
};

// Builds the two databases the requests are put to. Stock and Club each make a fresh database from
// fixed columns and rows, save a few named items in it and return its session number, which the
// tests hand to Measure or Ask. The case tables depend on what is set up here: field names, stored
// values and item names all turn up in the expected readings, so a change to one has to be matched
// in the other.
class StockAndClub : public Accuracy {
protected:
    // The stock list; `renamed` gives some fields other names.
    SessionNumber Stock(const std::map<std::string, std::string>& renamed = {})
    {
        using namespace fieldtype;
        // Column order shows in the expected readings. Conditions come out in this order and not
        // in the order of the request: "show discontinued items that are still in stock" gives
        // Quantity=>0 before Discontinued=Y, because Quantity stands first here. Description leads
        // the list and is the field that plain counts use, as in "K2 F{Description:C}" for "how
        // many items are there". Moving a column therefore means going over the expected strings,
        // and also the rows below, whose values are matched to columns by position.
        std::vector<Column> columns = {
            {"Description", kText, true}, {"Category", kText, true},       {"Supplier", kText, true},
            {"Buyer", kText, false},      {"Price", kMoney, false},        {"Cost", kMoney, false},
            {"Quantity", kNumber, false}, {"Reorder Level", kNumber, false}, {"Weight", kNumber, false},
            {"Last Delivery", kDate, false}, {"Discontinued", kYesNo, false}, {"On Sale", kYesNo, false},
            {"Location", kText, false},   {"Notes", kText, false}};
        // Each column is looked up once under its first name, so a new name that happened to equal
        // another key would not be renamed again. A key that matches no column is passed over
        // without any error, so a misspelt key would leave the copy partly unchanged. Only the
        // name is replaced; type, position and rows stay as they are. The text from c_str()
        // belongs to the caller's map, which must stay alive and unaltered while the columns are
        // in use.
        for (Column& column : columns)
            if (auto found = renamed.find(column.name); found != renamed.end())
                column.name = found->second.c_str();
        // The two file names keep the databases apart when one test has both in use. Each row
        // holds fourteen values in column order, with dates as month/day/year. The rows also
        // supply words for the requests: Northwind stands in no field name, so "show items from
        // Nortwind" can lead to Supplier=Northwind only through the values here. Before removing
        // or respelling a value, look for the cases that mention it. Empty strings in the last
        // place are items without notes.
        SessionNumber sn = Make(
            renamed.empty() ? "stock.kdb" : "renamed.kdb", columns,
            {
                {"Spade", "Garden", "Green Thumb", "Maria Lopez", "24.99", "12.50", "14", "5", "2.1", "3/2/2024", "N", "N", "Yard", ""},
                {"Rake", "Garden", "Green Thumb", "Maria Lopez", "18.50", "8.00", "9", "5", "1.4", "3/2/2024", "N", "Y", "Yard", ""},
                {"Garden Hose", "Garden", "The Tool Shed", "Tom Baker", "32.00", "15.75", "0", "4", "3.2", "1/15/2024", "N", "N", "Aisle 4", "back order"},
                {"Trowel", "Garden", "Green Thumb", "Maria Lopez", "7.25", "2.90", "40", "10", "0.3", "2/10/2024", "N", "N", "Aisle 4", ""},
                {"Wheelbarrow", "Garden", "Acme Supply", "Tom Baker", "89.00", "51.00", "3", "2", "14.5", "11/20/2023", "N", "N", "Yard", "heavy item"},
                {"Watering Can", "Garden", "Green Thumb", "Maria Lopez", "12.99", "5.10", "22", "8", "0.8", "4/5/2024", "N", "Y", "Aisle 4", ""},
                {"Lawn Mower", "Garden", "Brightway", "Tom Baker", "249.00", "160.00", "2", "1", "28.0", "9/1/2023", "N", "N", "Back Room", "assembly needed"},
                {"Hedge Trimmer", "Garden", "Brightway", "Tom Baker", "119.00", "70.00", "5", "2", "4.6", "9/1/2023", "N", "Y", "Back Room", ""},
                {"Hammer", "Tools", "Acme Supply", "Sam Okafor", "15.49", "6.20", "30", "10", "0.7", "4/18/2024", "N", "N", "Aisle 2", ""},
                {"Screwdriver Set", "Tools", "Acme Supply", "Sam Okafor", "21.00", "9.40", "18", "6", "0.9", "4/18/2024", "N", "N", "Aisle 2", ""},
                {"Cordless Drill", "Tools", "Brightway", "Sam Okafor", "129.00", "82.00", "6", "3", "1.8", "2/28/2024", "N", "N", "Aisle 2", ""},
                {"Ladder", "Tools", "The Tool Shed", "Tom Baker", "74.00", "40.00", "4", "2", "9.5", "12/5/2023", "N", "N", "Back Room", ""},
                {"Tape Measure", "Tools", "Acme Supply", "Sam Okafor", "8.99", "3.10", "0", "10", "0.2", "1/30/2024", "N", "N", "Aisle 2", "back order"},
                {"Wrench", "Tools", "Northwind", "Sam Okafor", "11.75", "4.80", "25", "8", "0.5", "3/12/2024", "N", "N", "Aisle 2", ""},
                {"Saw", "Tools", "Northwind", "Sam Okafor", "19.99", "8.70", "12", "5", "0.9", "3/12/2024", "Y", "Y", "Aisle 2", "last ones"},
                {"Paint Brush", "Paint", "Northwind", "Ann Carter", "4.50", "1.20", "60", "20", "0.1", "4/2/2024", "N", "N", "Aisle 3", ""},
                {"Paint Roller", "Paint", "Northwind", "Ann Carter", "9.95", "3.40", "35", "10", "0.4", "4/2/2024", "N", "Y", "Aisle 3", ""},
                {"White Paint", "Paint", "Brightway", "Ann Carter", "29.00", "14.00", "16", "6", "5.0", "3/20/2024", "N", "N", "Aisle 3", ""},
                {"Wood Stain", "Paint", "Brightway", "Ann Carter", "17.50", "7.90", "0", "5", "1.0", "10/10/2023", "Y", "N", "Aisle 3", "discontinued by maker"},
                {"Masking Tape", "Paint", "Acme Supply", "Ann Carter", "3.99", "1.05", "80", "25", "0.2", "4/2/2024", "N", "N", "Aisle 3", ""},
                {"Light Bulb", "Lighting", "Northwind", "Ann Carter", "2.49", "0.60", "120", "40", "0.1", "4/22/2024", "N", "N", "Aisle 1", ""},
                {"Desk Lamp", "Lighting", "The Tool Shed", "Ann Carter", "34.99", "18.00", "7", "3", "1.6", "2/14/2024", "N", "Y", "Aisle 1", ""},
                {"Flashlight", "Lighting", "Acme Supply", "Ann Carter", "14.25", "5.50", "19", "6", "0.4", "2/14/2024", "N", "N", "Aisle 1", ""},
                {"Extension Cord", "Lighting", "The Tool Shed", "Sam Okafor", "16.00", "6.75", "11", "5", "1.1", "12/18/2023", "N", "N", "Aisle 1", ""},
                {"Padlock", "Hardware", "Northwind", "Sam Okafor", "9.49", "3.80", "27", "10", "0.3", "3/5/2024", "N", "N", "Aisle 5", ""},
                {"Nails", "Hardware", "Acme Supply", "Sam Okafor", "5.99", "1.90", "90", "30", "1.0", "4/10/2024", "N", "N", "Aisle 5", "box of 500"},
                {"Screws", "Hardware", "Acme Supply", "Sam Okafor", "6.49", "2.10", "75", "30", "0.8", "4/10/2024", "N", "N", "Aisle 5", "box of 200"},
                {"Door Hinge", "Hardware", "The Tool Shed", "Tom Baker", "4.75", "1.60", "0", "12", "0.2", "8/8/2023", "Y", "N", "Aisle 5", ""},
                {"Bird Feeder", "Garden", "The Tool Shed", "Maria Lopez", "22.00", "9.00", "8", "4", "1.2", "4/25/2024", "N", "Y", "Aisle 4", "new line"},
                {"Seed Tray", "Garden", "Green Thumb", "Maria Lopez", "3.25", "0.90", "50", "15", "0.2", "4/25/2024", "N", "N", "Aisle 4", ""},
            });
        // The form is asked for by name in "open the Stock Card form", whose reading carries the
        // name after W and not the number 20 given here.
        SaveItem(sn, 20, "Stock Card");
        // Both the number and the name come back in the reading: "print the Price List report"
        // must give "K11 A23,0,Price List". The same reading is expected from "print the price
        // list", so the name has to be found without the word "report" and in small letters, and
        // is given back with the capitals saved here.
        SaveItem(sn, 23, "Price List");
        // The retrieve is saved under 8, and that number returns in "K12 A8,0,Low Stock". Renaming
        // it here would leave "run the Low Stock retrieve" with nothing to find.
        SaveItem(sn, 8, "Low Stock");
        return sn;
    }

    // Makes the members' database in the same way as Stock, but takes no renaming, so the club
    // requests are read only with the field names listed here. Its table tries words that Stock's
    // has little use for, such as ages, length of membership and people's names, and these have to
    // be worked out from dates and from text values.
    SessionNumber Club()
    {
        using namespace fieldtype;
        // Member No comes first and is the field counted when a request only asks how many, as in
        // "K2 F{Member No:C}". Town stands before Membership and Section, so "list the senior
        // members in Oakfield" is expected as Town=Oakfield and then Membership=senior. Sorting
        // keeps the order of the request instead: "sorted by town and then by surname" gives Town
        // before Surname, although Surname is the earlier column. One member's surname is also the
        // last word of a coach's name, so a request for members of that name must settle on
        // Surname and not Coach.
        SessionNumber sn = Make(
            "club.kdb",
            {{"Member No", kNumber, false}, {"First Name", kText, false}, {"Surname", kText, true},
             {"Town", kText, true},         {"Membership", kText, true},  {"Section", kText, true},
             {"Coach", kText, false},       {"Joined", kDate, false},     {"Date Of Birth", kDate, false},
             {"Annual Fee", kMoney, false}, {"Paid Up", kYesNo, false},   {"Volunteer", kYesNo, false},
             {"Visits", kNumber, false},    {"Email", kText, false},      {"Phone", kText, false}},
            {
                {"1001", "Alice", "Brown", "Riverton", "Adult", "Tennis", "Pat Quinn", "3/14/2015", "6/2/1980", "240", "Y", "N", "52", "alice.brown@mail.com", "555-2101"},
                {"1002", "Ben", "Carter", "Riverton", "Junior", "Swimming", "Lena Fox", "9/1/2021", "11/23/2010", "90", "Y", "N", "34", "", "555-2102"},
                {"1003", "Chloe", "Davies", "Millbrook", "Adult", "Squash", "Omar Shah", "1/10/2019", "4/17/1992", "240", "N", "Y", "18", "chloe.d@mail.com", "555-2103"},
                {"1004", "David", "Evans", "Millbrook", "Senior", "Tennis", "Pat Quinn", "5/5/2008", "7/30/1952", "150", "Y", "Y", "61", "", "555-2104"},
                {"1005", "Emma", "Foster", "Oakfield", "Family", "Swimming", "Lena Fox", "2/20/2020", "9/9/1985", "420", "Y", "N", "27", "emma.foster@mail.com", "555-2105"},
                {"1006", "Frank", "Green", "Oakfield", "Adult", "Badminton", "Omar Shah", "6/18/2017", "1/5/1978", "240", "N", "N", "9", "", "555-2106"},
                {"1007", "Grace", "Hill", "Riverton", "Junior", "Tennis", "Pat Quinn", "4/2/2022", "3/3/2011", "90", "Y", "N", "40", "", "555-2107"},
                {"1008", "Henry", "Irwin", "Lakeside", "Senior", "Squash", "Omar Shah", "10/12/2005", "12/1/1949", "150", "Y", "Y", "73", "henry.irwin@mail.com", "555-2108"},
                {"1009", "Isla", "Jones", "Lakeside", "Adult", "Swimming", "Lena Fox", "8/8/2018", "5/25/1990", "240", "Y", "N", "45", "isla.j@mail.com", "555-2109"},
                {"1010", "Jack", "King", "Millbrook", "Adult", "Tennis", "Pat Quinn", "11/30/2023", "10/10/1995", "240", "N", "N", "5", "jack.king@mail.com", ""},
                {"1011", "Katie", "Lewis", "Oakfield", "Junior", "Badminton", "Omar Shah", "1/15/2024", "2/14/2012", "90", "Y", "N", "12", "", "555-2111"},
                {"1012", "Liam", "Moore", "Riverton", "Family", "Tennis", "Pat Quinn", "7/7/2016", "8/19/1983", "420", "Y", "Y", "38", "liam.moore@mail.com", "555-2112"},
                {"1013", "Mia", "Nolan", "East End", "Adult", "Squash", "Omar Shah", "3/3/2021", "6/6/1988", "240", "Y", "N", "22", "", "555-2113"},
                {"1014", "Noah", "Owen", "Riverton", "Senior", "Swimming", "Lena Fox", "9/9/2010", "1/31/1955", "150", "N", "Y", "30", "noah.owen@mail.com", "555-2114"},
                {"1015", "Olivia", "Price", "Millbrook", "Adult", "Badminton", "Omar Shah", "5/20/2019", "11/11/1993", "240", "Y", "N", "16", "olivia.p@mail.com", "555-2115"},
                {"1016", "Peter", "Quinn", "Oakfield", "Adult", "Tennis", "Pat Quinn", "2/2/2014", "4/4/1975", "240", "Y", "Y", "57", "", "555-2116"},
                {"1017", "Ruby", "Reed", "Lakeside", "Junior", "Swimming", "Lena Fox", "6/1/2023", "7/7/2013", "90", "N", "N", "8", "", "555-2117"},
                {"1018", "Sam", "Scott", "East End", "Adult", "Squash", "Omar Shah", "12/12/2012", "3/21/1970", "240", "Y", "N", "29", "sam.scott@mail.com", "555-2118"},
                {"1019", "Tara", "Turner", "Millbrook", "Family", "Tennis", "Pat Quinn", "10/1/2017", "12/24/1982", "420", "Y", "N", "33", "tara.t@mail.com", "555-2119"},
                {"1020", "Umar", "Vance", "Oakfield", "Senior", "Badminton", "Omar Shah", "4/14/2009", "2/28/1950", "150", "Y", "Y", "48", "", "555-2120"},
                {"1021", "Violet", "White", "Riverton", "Adult", "Swimming", "Lena Fox", "8/20/2022", "9/15/1997", "240", "N", "N", "11", "violet.w@mail.com", "555-2121"},
                {"1022", "Will", "Young", "Lakeside", "Adult", "Tennis", "Pat Quinn", "3/30/2020", "5/5/1987", "240", "Y", "N", "36", "", "555-2122"},
                {"1023", "Zoe", "Adams", "Millbrook", "Junior", "Squash", "Omar Shah", "9/5/2023", "8/8/2012", "90", "Y", "N", "14", "", "555-2123"},
                {"1024", "Oscar", "Bell", "Oakfield", "Adult", "Swimming", "Lena Fox", "1/1/2016", "10/30/1984", "240", "Y", "N", "41", "oscar.bell@mail.com", "555-2124"},
                {"1025", "Holly", "Clark", "Riverton", "Senior", "Tennis", "Pat Quinn", "6/6/2006", "3/13/1951", "150", "Y", "Y", "66", "", "555-2125"},
            });
        // This has the same number, 20, as the form in Stock, and is likewise opened by name: the
        // expected reading is "K10 WMember Card A0,0,".
        SaveItem(sn, 20, "Member Card");
        // Letters are saved under 21 and reports under 23, and the reading has to keep them apart
        // although both are printed with K11: "K11 A21,0,Renewal Letters" against "K11 A23,0,Fee
        // Summary". The request says only "print the Renewal Letters", so the number has to come
        // from the saved item.
        SaveItem(sn, 21, "Renewal Letters");
        // This is the only report saved for the club. "print the Fee Summary report" finds it,
        // while "run the Yearly report" matches no saved name and is expected to be refused.
        // Saving an item called Yearly here would undo that case.
        SaveItem(sn, 23, "Fee Summary");
        // This is run by "run the Lapsed Members retrieve" and read as "K12 A8,0,Lapsed Members".
        // The name contains the word "Members", which also stands for the records in most club
        // requests, so the full name must be matched before that word is taken alone.
        SaveItem(sn, 8, "Lapsed Members");
        return sn;
    }
};

// Runs both case tables whole, each against the database it was written for. The tables are given
// as arrays, so a row added to either one is picked up here with no other change.
TEST_F(StockAndClub, RequestsInEverydayWordsAreReadRightOrAskedAbout)
{
    // Stock is called without a map, so the fields keep the names that the table's readings use.
    // One session serves the whole table, which is what lets "sort by prise" build on the request
    // before it.
    Measure("stock", Stock(), kStockCases);
    // The club database is made only after the stock cases have been measured, and has a session
    // of its own, so no condition left by a stock request can reach a club request.
    Measure("club", Club(), kClubCases);
}

// The rules name no word of a database: they read field names, types and
// values through the lexical database. So a copy of the stock list whose
// fields are named by synonyms reads the same requests the same way, the
// fields being the copy's.
TEST_F(StockAndClub, RequestsReadTheSameWhenFieldsAreNamedBySynonyms)
{
    // Keys are the names in Stock's column list and values are the names in the copy. Three rules
    // keep the test sound: a new name must differ from its old one, or the replacing loops below
    // would never end; no new name may also be a key, or a later pass would rename it a second
    // time; and none may equal a column that keeps its name, such as Price or Weight. The map has
    // to live to the end of the test, since both Stock and the lambda refer to it.
    const std::map<std::string, std::string> renamed = {
        {"Supplier", "Provider"}, {"Buyer", "Purchaser"}, {"Quantity", "Amount"},
        {"Category", "Class"},    {"Location", "Position"}, {"Notes", "Remarks"},
    };
    // The requests keep the words of the original fields, so on the copy "supplier" has to lead to
    // Provider and "buyer" to Purchaser. Some name no field at all: "list items in aisle 2" must
    // reach Position through its stored value. "show the five heaviest items" uses only Weight,
    // which is not renamed, so its reading should be the same in both. Choose requests that are
    // read without a question, because the loop below stops at the first one that is not.
    const char* requests[] = {
        "list items supplied by Northwind",
        "show items bought by Sam Okafor",
        "show items whose supplier is Acme Suply",
        "what is the total quantity of paint",
        "count the items in each category",
        "total cost per supplier",
        "show items with notes",
        "list items that have no notes",
        "show items with a quantity of 0",
        "show supplier and buyer for the tools",
        "sort all the items by category and then by description",
        "total quantity by location",
        "change the supplier of Acme Supply items to Northwind",
        "set the buyer of this record to Ann Carter",
        "show the items bought by Ann Carter in the lighting category",
        "list items in aisle 2",
        "show the five heaviest items",
        "reduce the quantity of nails by 10",
    };
    // A reading names its fields before = or : in its sections, and in
    // brackets in a program.
    auto inCopy = [&](std::string reading) {
        // A name is replaced only between a brace or bar and an equals or colon, so the same word
        // inside a value is left alone. In "K3 R0{Supplier=Northwind}" the match is at 5, and the
        // eight letters from 6 become Provider. The search starts again at the same place without
        // moving on, and ends because the new text no longer matches. Names used twice are all
        // caught: "F{Location:|Quantity:STT} S{Location:AR}" becomes "F{Position:|Amount:STT}
        // S{Position:AR}".
        for (const auto& [from, to] : renamed)
            for (const char* before : {"{", "|"})
                for (const char* after : {"=", ":"})
                    for (size_t at = 0; (at = reading.find(before + from + after, at)) != std::string::npos;)
                        reading.replace(at + 1, from.size(), to);
        // Names in a calculation stand in square brackets, which the loops above do not look for.
        // For "reduce the quantity of nails by 10" they have already made "U2{Amount=[Quantity] -
        // 10}", and this pass turns it into "U2{Amount=[Amount] - 10}". Without it the expected
        // text would mix old and new names.
        for (const auto& [from, to] : renamed)
            for (size_t at = 0; (at = reading.find("[" + from + "]", at)) != std::string::npos;)
                reading.replace(at + 1, from.size(), to);
        // The reading was passed by value, so the caller's string still has the original names
        // after this.
        return reading;
    };
    // The original is the yardstick: what it answers, with the names changed, is what the copy has
    // to answer. The test thus checks that the two agree, and leaves it to the stock case table to
    // say which reading is right.
    SessionNumber original = Stock();
    // A map that is not empty also selects the other file name, so this does not collide with the
    // database just made. Rows, types and column order are the same in both, which leaves the
    // field names as the only cause of a different reading.
    SessionNumber copy = Stock(renamed);
    // Both sessions get the same requests in the same order. If a request builds on the one before
    // it, it does so alike in each, and the comparison still holds.
    for (const char* request : requests) {
        // The original is asked first because its reading is needed twice: to see that there is
        // one at all, and to work out what the copy should say.
        std::string reading = Ask(original, request);
        // A reading starts with K, while a question starts with a question mark. This check is
        // needed because two databases that both asked the same question would otherwise compare
        // as equal and pass without anything having been read. It is an ASSERT, so a failure ends
        // the test and the later requests are not tried. An empty answer fails here too, since
        // substr(0, 1) of an empty string is simply empty.
        ASSERT_EQ(reading.substr(0, 1), "K") << request << " reads without a question: " << reading;
        // The whole text is compared, so a difference in conditions, order of fields or sorting
        // counts as much as a wrong name. For "show items bought by Sam Okafor" the original gives
        // "K3 R0{Buyer=Sam Okafor}" and the copy must give "K3 R0{Purchaser=Sam Okafor}". A
        // mismatch is reported with its request, and the loop goes on to the next one.
        EXPECT_EQ(Ask(copy, request), inCopy(reading)) << request;
    }
}

// A misspelt word is read as the one value, field or word it is close to,
// never silently: the paraphrase asks about it and the request is taken
// only when confirmed. Without the lexical data the word is asked about.
TEST_F(StockAndClub, AMisspeltWordIsReadAsItsCloseMatchAndConfirmed)
{
    // Holds what is expected of one misspelt request. The field "said" is the expected ending; the
    // bare name "said" in the loop below is a different thing, the paraphrase that the fixture
    // keeps from the latest Ask.
    struct Row {
        const char* request;
        const char* reading;
        const char* said;  // the end of the paraphrase
    };
    // The rows put the mistake in different kinds of word: a stored value, part of a value, a
    // field name and a command word. The question names only the word that was mended, so "Acme
    // Suply" asks about Supply and not about Acme Supply. "Asle 2" comes back as "Aisle 2" with
    // the stored capital, while "aisle 3", typed correctly, keeps its small letter. The space that
    // opens each ending shows that the question follows other text.
    const Row rows[] = {
        {"show items from Nortwind", "K3 R0{Supplier=Northwind}", " Did you mean Northwind?"},
        {"show items whose supplier is Acme Suply", "K3 R0{Supplier=Acme Supply}", " Did you mean Supply?"},
        {"show discontinud items", "K3 R0{Discontinued=Y}", " Did you mean Discontinued?"},
        {"lsit the items in aisle 3 by weight", "K3 R0{Location=aisle 3} S{Weight:A}", " Did you mean list?"},
        {"show items whose location is Asle 2", "K3 R0{Location=Aisle 2}", " Did you mean Aisle?"},
    };
    // One session serves every row and also the check without lexical data at the end. Each row
    // states in full what it wants shown, so none relies on a condition left by the row before.
    SessionNumber sn = Stock();
    for (const Row& row : rows) {
        // The status is set afresh for each row, so a kConfirmRequest left from an earlier row
        // cannot be taken for the result of this one.
        Status taken = 0;
        // The braces leave the list of answers empty, so the reading must come from the request
        // alone. This call also has to come first, as it sets both things the next two checks look
        // at: the status in "taken" and the paraphrase in "said".
        EXPECT_EQ(Ask(sn, row.request, {}, &taken), row.reading) << row.request;
        // Only the ending is compared, so the wording of the paraphrase itself can change without
        // breaking this test, as long as the question about the mended word still comes last. The
        // full paraphrase is printed on failure.
        EXPECT_TRUE(said.ends_with(row.said)) << row.request << ": " << said;
        // The right reading is not enough by itself. A request that was mended and then taken at
        // once would pass the two checks above, and only this one tells that case from one that
        // waits for a yes.
        EXPECT_EQ(taken, status::kConfirmRequest) << row.request;
    }
    // Neither path exists, so from here on there is no lexical data to find a close match with.
    // The session was opened before this call, and the next check expects the change to be felt in
    // it all the same.
    SetLexicalSources({"/nonexistent/wordnet", "/nonexistent/spelling"});
    // This is the request of the first row, which was read as Northwind while the data was there.
    // Now the answer opens with a question mark and repeats the word as it was typed, offering no
    // guess. It is an EXPECT, so the test still reaches the next line and restores the sources
    // when this check fails.
    EXPECT_EQ(Ask(sn, "show items from Nortwind"), "? Querent does not know the word Nortwind.");
    // Puts back the default sources. The setting takes no session and so is not tied to this
    // test's database; left in place, it would have later tests in the same process read their
    // requests without lexical data, and cases with synonyms or misspelt words would fail there
    // for no visible reason.
    SetLexicalSources({});
}

}  // namespace
}  // namespace eng::test
