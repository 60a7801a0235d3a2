// The parts list and part dialogs against their templates: which buttons
// a selected part allows, the kinds offered to a new part and where it
// goes, a full report refusing one more, moving group parts past the
// record part (kinds and objects following), deleting a part with its
// objects (asked; refused while one is locked), the break columns and
// modes of a group part, the mode shared with group parts on the same
// column, and what OK writes into a part (Cancel nothing).
#include "reports/PartDlg.h"
#include "reports/PartsDlg.h"
#include "reports/ReportDialogTesting.h"

#include "layout/GraphicListWalk.h"
#include "layout/ShapeObjects.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Constants.h"
#include "platform/testkit/Fakes.h"

namespace reportdlgtest {
namespace {

using P = cFFPartsDlg;
using Q = cFFPartDlg;

// Each test builds parts and, where needed, objects, queues callbacks with WhenUp, runs the
// dialog, and then compares the parts, the layout and the message boxes. A callback has to be
// queued before the call that brings its dialog up, and it has to end by closing that dialog, or
// the run does not return. Parts are 48 high without gaps, so the tests work out object positions
// from multiples of 48.
class PartDialogs : public ReportDialogTest {
protected:
    // Parts of the kinds given, 48 high each, from the top.
    void MakeParts(const std::vector<cPartRecord>& records)
    {
        // Drops the parts of an earlier call, so a test can call this again for each case of its
        // table.
        parts = cFFPartList();
        int32_t top = 0;
        for (const cPartRecord& record : records) {
            // The bands touch: three parts cover 0-48, 48-96 and 96-144, so an object with its top
            // at 60 belongs to the second.
            parts.Append(std::make_unique<cFFPart>(record, cPixelRect{{0, top, kPartWidth, top + 48}}));
            top += 48;
        }
        // Made from the present layout and parts, so a test that puts in a new layout has to do so
        // before it calls MakeParts.
        owner = std::make_unique<cFFLayoutColumns>(*session, *layout, parts, columns);
    }
    // A breakField of 0 stands for no break column; what is not set here keeps the record's
    // defaults.
    static cPartRecord Kind(uint16_t kind, uint16_t breakField = 0, uint16_t mode = 0)
    {
        cPartRecord record;
        record.kind = kind;
        record.breakField = breakField;
        record.breakMode = mode;
        return record;
    }
    std::vector<uint16_t> Kinds() const
    {
        std::vector<uint16_t> kinds;
        for (int32_t i = 0; i < parts.Count(); ++i)
            kinds.push_back(parts.At(i)->GetRecord().kind);
        return kinds;
    }
    // A box 50 wide and 10 high. The layout owns it afterwards, so the reference is good only
    // until the object is deleted or the layout replaced.
    cGraphicObject& AddBox(int32_t top)
    {
        auto box = std::make_unique<cBoxObject>(layout.get(), cDrawAttributes(), cRect{10, top, 60, top + 10});
        // Taken before the move, which leaves box empty.
        cGraphicObject& added = *box;
        layout->Append(std::move(box));
        return added;
    }
    // Counts over the whole layout, not one part's band, so an object deleted with its part shows
    // as one less.
    int32_t ObjectCount() const
    {
        int32_t count = 0;
        ForEachObject(*layout, [&](cGraphicObject&) { ++count; });
        return count;
    }
    // Calls the notification handler itself, so that the buttons follow the row without relying on
    // SetCurSel to notify. Row -1 selects nothing.
    static void Select(cDialog& d, int32_t row)
    {
        d.FindListItem(P::kPartList)->SetCurSel(row);
        d.OnListNotify(d.FindListItem(P::kPartList));
    }
    // The result of FindItem is used directly, so the id must be one the dialog has.
    static bool On(cDialog& d, uint16_t id) { return d.FindItem(id)->IsEnabled(); }
};

// The table goes through no selection and then each of the five rows, so every button is seen both
// enabled and disabled.
TEST_F(PartDialogs, TheButtonsFollowTheSelectedPart)
{
    MakeParts({Kind(kPartPageHeader), Kind(kPartGroupHeader, Id("Name")), Kind(kPartRecord),
               Kind(kPartGroupFooter, Id("Name")), Kind(kPartPageFooter)});
    // Rows 1 to 3 move only among each other: the group header in row 1 has a page header above it
    // and can only go down, the group footer in row 3 can only go up, and the record part between
    // them goes both ways. Page parts can be deleted but neither opened nor moved.
    const struct {
        int32_t row;
        bool options, remove, up, down;
    } cases[] = {
        {-1, false, false, false, false}, {0, false, true, false, false}, {1, true, true, false, true},
        {2, true, true, true, true},      {3, true, true, true, false},   {4, false, true, false, false},
    };
    WhenUp<P>([&](P& d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.row);
            Select(d, c.row);
            EXPECT_EQ(On(d, P::kOptions), c.options);
            EXPECT_EQ(On(d, P::kDelete), c.remove);
            EXPECT_EQ(On(d, P::kMoveUp), c.up);
            EXPECT_EQ(On(d, P::kMoveDown), c.down);
        }
        // Group parts and the record part are indented by four spaces, and a group part also names
        // its break column.
        std::vector<std::string> rows;
        for (int32_t i = 0; i < d.FindListItem(P::kPartList)->GetCount(); ++i)
            rows.push_back(d.FindListItem(P::kPartList)->ItemText(i).Bytes());
        EXPECT_EQ(rows, (std::vector<std::string>{"Page Header", "    Group Header: Name", "    Record",
                                                  "    Group Footer: Name", "Page Footer"}));
        testkit::ClickButtonAsUser(d, kCmdOk);
    });
    EXPECT_EQ(RunFFPartsDlg(nullptr, *owner, parts), kCmdOk);

    // With a single part there is nothing to trade places with and nothing would remain after a
    // delete, yet its options can still be opened.
    MakeParts({Kind(kPartRecord)});
    WhenUp<P>([&](P& d) {
        Select(d, 0);
        EXPECT_TRUE(On(d, P::kOptions));
        EXPECT_FALSE(On(d, P::kDelete) || On(d, P::kMoveUp) || On(d, P::kMoveDown)) << "the only part";
        testkit::ClickButtonAsUser(d, kCmdOk);
    });
    RunFFPartsDlg(nullptr, *owner, parts);
}

TEST_F(PartDialogs, APageHeaderBeepsOnADoubleClickAndTheRecordPartOpens)
{
    MakeParts({Kind(kPartPageHeader), Kind(kPartRecord)});
    testkit::BeepCounter beeps;
    // Set only inside the part dialog's callback, so it stays false if the second double-click
    // opens nothing.
    bool opened = false;
    WhenUp<P>([&](P& d) {
        Select(d, 0);
        d.OnListDoubleClick(d.FindListItem(P::kPartList));
        EXPECT_EQ(beeps.Count(), 1);
        // Queued after the header's beep has been checked and before the double-click on the
        // record part, because that double-click brings up the part dialog and something has to
        // close it.
        WhenUp<Q>([&](Q& part) {
            opened = true;
            testkit::ClickButtonAsUser(part, kCmdCancel);
        });
        Select(d, 1);
        d.OnListDoubleClick(d.FindListItem(P::kPartList));
        testkit::ClickButtonAsUser(d, kCmdOk);
    });
    RunFFPartsDlg(nullptr, *owner, parts);
    EXPECT_TRUE(opened);
}

// Adds one part through both dialogs, and checks the radio selected at first, the radios disabled,
// the order of kinds afterwards and that the bands still join up.
TEST_F(PartDialogs, ANewPartIsOfferedTheFreeKindsAndGoesWhereItsKindBelongs)
{
    // A radio's id is 150 plus the part kind, so 151 is the first page header and 156 the group
    // footer. Kinds that a report holds once are disabled when taken. In the second case 154 is
    // still enabled, yet 156 is the one selected.
    const struct {
        const char* what;
        std::vector<uint16_t> kinds;
        uint16_t offered;
        std::vector<uint16_t> disabled;
        uint16_t close;
        std::vector<uint16_t> after;
    } cases[] = {
        {"the first page header is free", {kPartPageHeader, kPartReportHeader, kPartRecord}, 151, {152, 153, 155},
         kCmdOk, {kPartFirstPageHeader, kPartPageHeader, kPartReportHeader, kPartRecord}},
        {"all four taken: a group footer",
         {kPartFirstPageHeader, kPartPageHeader, kPartReportHeader, kPartRecord},
         156,
         {151, 152, 153, 155},
         kCmdOk,
         {kPartFirstPageHeader, kPartPageHeader, kPartReportHeader, kPartRecord, kPartGroupFooter}},
        {"Cancel adds nothing", {kPartPageHeader, kPartRecord}, 151, {152, 155}, kCmdCancel,
         {kPartPageHeader, kPartRecord}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<cPartRecord> records;
        for (uint16_t kind : c.kinds)
            records.push_back(Kind(kind));
        MakeParts(records);
        uint16_t offered = 0;
        std::vector<uint16_t> disabled;
        WhenUp<P>([&](P& d) {
            // Queued before kAdd, which opens the part dialog. This callback leaves the offered
            // kind as it is and closes with the case's command, and then the parts dialog is
            // closed in turn.
            WhenUp<Q>([&](Q& part) {
                offered = part.GetSelectedRadio(Q::kKindGroup);
                // Goes up through the ids, so the expected lists have to be in ascending order.
                for (uint16_t radio = 151; radio <= 159; ++radio)
                    if (!On(part, radio))
                        disabled.push_back(radio);
                part.DoCommand(c.close);
            });
            d.DoCommand(P::kAdd);
            testkit::ClickButtonAsUser(d, kCmdOk);
        });
        RunFFPartsDlg(nullptr, *owner, parts);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(disabled, c.disabled);
        EXPECT_EQ(Kinds(), c.after);
        // In the first case the new part goes in front of a page header that stood at 0, so the
        // old parts must have moved down to make room.
        EXPECT_EQ(parts.At(0)->GetRect().top, 0);
        // A part put last starts a pixel below the one before it.
        for (int32_t i = 1; i < parts.Count(); ++i)
            EXPECT_NEAR(parts.At(i)->GetRect().top, parts.At(i - 1)->GetRect().bottom, 1) << "parts follow each other";
    }
}

TEST_F(PartDialogs, AFullReportTakesNoMorePart)
{
    parts = cFFPartList();
    // Built by hand because MakeParts gives each part only 48: this one part is 7872 high and
    // leaves no room for a second.
    parts.Append(std::make_unique<cFFPart>(kPartRecord, cPixelRect{{0, 0, kPartWidth, 7872}}));
    owner = std::make_unique<cFFLayoutColumns>(*session, *layout, parts, columns);
    // No callback is queued for the part dialog, as the refusal has to come before that dialog
    // would open.
    WhenUp<P>([](P& d) {
        d.DoCommand(P::kAdd);
        testkit::ClickButtonAsUser(d, kCmdOk);
    });
    RunFFPartsDlg(nullptr, *owner, parts);
    // Comparing the whole list also proves that the message came exactly once.
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(reports::kGroupMessages, reports::msg::kPartsFull)});
    EXPECT_EQ(parts.Count(), 1);
}

// Runs each move with an object in both parts that trade places and one below all parts, so that
// kinds and object positions are checked together.
TEST_F(PartDialogs, MovingPastTheRecordPartChangesKindsAndTakesTheObjectsAlong)
{
    const struct {
        const char* what;
        std::vector<uint16_t> kinds;
        int32_t row;
        uint16_t command;
        std::vector<uint16_t> after;
    } cases[] = {
        {"a group header moved down becomes a group footer", {kPartPageHeader, kPartGroupHeader, kPartRecord}, 1,
         P::kMoveDown, {kPartPageHeader, kPartRecord, kPartGroupFooter}},
        {"a group footer moved up becomes a group header", {kPartPageHeader, kPartRecord, kPartGroupFooter}, 2,
         P::kMoveUp, {kPartPageHeader, kPartGroupHeader, kPartRecord}},
        {"a header passing a footer: they swap kinds",
         {kPartGroupHeader, kPartGroupFooter, kPartRecord},
         0,
         P::kMoveDown,
         {kPartGroupHeader, kPartGroupFooter, kPartRecord}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the objects of the case before; it comes ahead of MakeParts, which builds the
        // owner on this layout.
        layout = std::make_unique<cGraphicList>();
        std::vector<cPartRecord> records;
        for (uint16_t kind : c.kinds)
            records.push_back(Kind(kind, Id("Name")));
        MakeParts(records);
        // The upper of the two parts that trade places, whichever way the command goes: row 2
        // moved up and row 1 moved down both give 1.
        const int32_t upper = c.command == P::kMoveUp ? c.row - 1 : c.row;
        // With upper 1 the objects start at 68 and 101, which is 20 into the upper band and 5 into
        // the lower. After the move they are at 116 and 53, each as far into its part as before.
        cGraphicObject& upperObject = AddBox(upper * 48 + 20);
        cGraphicObject& lowerObject = AddBox((upper + 1) * 48 + 5);
        // The three parts end at 144, so this object lies in no band. Two parts of equal height
        // trading places must leave it where it is.
        cGraphicObject& below = AddBox(200);
        WhenUp<P>([&](P& d) {
            Select(d, c.row);
            d.DoCommand(c.command);
            testkit::ClickButtonAsUser(d, kCmdOk);
        });
        RunFFPartsDlg(nullptr, *owner, parts);
        // In the third case the kinds read the same before and after, so there only the object
        // positions below show that a move took place.
        EXPECT_EQ(Kinds(), c.after);
        EXPECT_EQ(lowerObject.GetRect().top, upper * 48 + 5) << "the lower part's object rose with it";
        EXPECT_EQ(upperObject.GetRect().top, (upper + 1) * 48 + 20) << "the upper part's object went down with it";
        EXPECT_EQ(below.GetRect().top, 200);
    }
}

// The record part in the middle, at 48-96, is deleted, so that both the loss of its own object and
// the rise of what lies below can be seen.
TEST_F(PartDialogs, DeletingAPartAsksAndTakesItsObjectsAndALockedOneRefuses)
{
    const struct {
        const char* what;
        bool locked;
        uint16_t answer;
        std::vector<uint16_t> after;
        int32_t objects;
        int32_t belowTop;
    } cases[] = {
        {"Yes deletes the part and its object", false, kBoxAnswerYes, {kPartPageHeader, kPartPageFooter}, 1, 50},
        {"No keeps them", false, kBoxAnswerNo, {kPartPageHeader, kPartRecord, kPartPageFooter}, 2, 98},
        {"a locked object refuses", true, kBoxAnswerYes, {kPartPageHeader, kPartRecord, kPartPageFooter}, 2, 98},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layout = std::make_unique<cGraphicList>();
        MakeParts({Kind(kPartPageHeader), Kind(kPartRecord), Kind(kPartPageFooter)});
        cGraphicObject& inside = AddBox(60);
        // Has to be locked before the dialog runs, since the delete command looks at the lock
        // then.
        if (c.locked)
            inside.Lock();
        // Lies 2 into the page footer at 96-144. When the 48 high record part goes, it rises to
        // 50; when nothing is deleted, it stays at 98.
        cGraphicObject& below = AddBox(98);
        // Set for the locked case too: even with Yes waiting, the part must stay, and the only box
        // is the refusal, not the question.
        boxes->Answer(c.answer);
        WhenUp<P>([&](P& d) {
            Select(d, 1);
            d.DoCommand(P::kDelete);
            testkit::ClickButtonAsUser(d, kCmdOk);
        });
        RunFFPartsDlg(nullptr, *owner, parts);
        EXPECT_EQ(Kinds(), c.after);
        // After Yes only the object below remains. The reference inside is dead by then and must
        // not be read.
        EXPECT_EQ(ObjectCount(), c.objects);
        EXPECT_EQ(below.GetRect().top, c.belowTop);
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(reports::kGroupMessages, c.locked
                                                                                        ? reports::msg::kPartLocked
                                                                                        : reports::msg::kDeletePartQuestion)});
    }
}

// Opens the part dialog directly on a group header and switches between a date column and a number
// column, to see the mode list refilled each time.
TEST_F(PartDialogs, AGroupPartBreaksByDateModesOrValueModes)
{
    MakeParts({Kind(kPartPageHeader), Kind(kPartGroupHeader, Id("Hired"), 3), Kind(kPartRecord)});
    // The derived column is listed last, after the fields, by its number and formula.
    AddDerived(30, "#10 + 1");
    cFFPart& group = *parts.At(1);
    std::vector<std::string> dateModes, valueModes, columnsShown;
    // Starting at -1, which no check below expects, makes the test fail if the callback does not
    // run.
    int32_t shownColumn = -1, shownMode = -1, afterNumber = -1;
    WhenUp<Q>([&](Q& d) {
        cListBox* list = d.FindListItem(Q::kColumnList);
        cListBox* modes = d.FindListItem(Q::kModeList);
        for (int32_t i = 0; i < list->GetCount(); ++i)
            columnsShown.push_back(list->ItemText(i).Bytes());
        shownColumn = list->GetCurSel();
        shownMode = modes->GetCurSel();
        for (int32_t i = 0; i < modes->GetCount(); ++i)
            dateModes.push_back(modes->ItemText(i).Bytes());
        // Selects the third date mode just before the change to Count, whose list has only two
        // modes, so row 2 no longer exists and the selection has to fall back to row 0.
        modes->SetCurSel(2);
        list->SetCurSel(list->FindStringExact(-1, "Count"));
        d.OnListNotify(list);
        afterNumber = modes->GetCurSel();
        for (int32_t i = 0; i < modes->GetCount(); ++i)
            valueModes.push_back(modes->ItemText(i).Bytes());
        // Back to the date column. The notification refills the mode list, so the mode can only be
        // chosen after it.
        list->SetCurSel(list->FindStringExact(-1, "Hired"));
        d.OnListNotify(list);
        modes->SetCurSel(2);
        testkit::ClickButtonAsUser(d, kCmdOk);
    });
    EXPECT_EQ(cFFPartDlg(nullptr, *owner, group, parts, false).Run(), kCmdOk);
    EXPECT_EQ(columnsShown, (std::vector<std::string>{"Name", "Count", "Salary", "Hired", "Start", "Active",
                                                      "30: #10 + 1"}));
    EXPECT_EQ(shownColumn, 3);
    EXPECT_EQ(shownMode, 1) << "mode 3, by month";
    EXPECT_EQ(dateModes, (std::vector<std::string>{"Each day", "Each month", "Each year"}));
    EXPECT_EQ(valueModes, (std::vector<std::string>{"Each value", "Each first character"}));
    EXPECT_EQ(afterNumber, 0) << "the third date mode falls back to the first";
    // For a date column the stored mode is the row plus 2: mode 3 was shown in row 1, and row 2 is
    // written as 4.
    EXPECT_EQ(group.GetRecord().breakMode, 4);
    EXPECT_EQ(group.GetRecord().breakField, Id("Hired"));
    EXPECT_EQ(group.GetRecord().breakSource, kBreakOnField);
}

// Changes the mode of the group header only; the footer on the same column has to follow, and the
// user is told with one message.
TEST_F(PartDialogs, ABreakModeIsSharedByTheGroupPartsOnTheSameColumn)
{
    // Both start at mode 0, so a 1 in the footer can only come from the dialog run on the header.
    cPartRecord header = Kind(kPartGroupHeader, Id("Name"), 0);
    cPartRecord footer = Kind(kPartGroupFooter, Id("Name"), 0);
    MakeParts({header, Kind(kPartRecord), footer});
    WhenUp<Q>([](Q& d) {
        d.FindListItem(Q::kModeList)->SetCurSel(1);
        testkit::ClickButtonAsUser(d, kCmdOk);
    });
    cFFPartDlg(nullptr, *owner, *parts.At(0), parts, false).Run();
    // For this column row 1 is stored as 1, without the offset that date modes have.
    EXPECT_EQ(parts.At(0)->GetRecord().breakMode, 1);
    EXPECT_EQ(parts.At(2)->GetRecord().breakMode, 1);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(reports::kGroupMessages, reports::msg::kBreakModesSynced)});
}

// Opens each part with given stored values, notes what the boxes show, unchecks them and closes,
// so that only OK may leave zeros behind.
TEST_F(PartDialogs, AnExistingPartKeepsItsKindAndOnlyOkWritesItsBoxes)
{
    // The page header holds 1 and 1, yet its boxes are disabled and shown unchecked, and OK writes
    // zeros. The report footer's boundary of 2 does not show as a checked box, and OK turns it
    // into 0 as well.
    const struct {
        const char* what;
        uint16_t kind;
        uint16_t options, boundary;
        bool boxesOn, splitShown, newPageShown;
        uint16_t close;
        uint16_t optionsAfter, boundaryAfter;
    } cases[] = {
        {"the record part shows its boxes and OK takes them", kPartRecord, 1, 1, true, true, true, kCmdOk, 0, 0},
        {"Cancel keeps them", kPartRecord, 1, 1, true, true, true, kCmdCancel, 1, 1},
        {"a page header has none", kPartPageHeader, 1, 1, false, false, false, kCmdOk, 0, 0},
        {"a report footer", kPartReportFooter, 0, 2, true, false, false, kCmdOk, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cPartRecord record = Kind(c.kind);
        record.options = c.options;
        record.boundary = c.boundary;
        MakeParts({record});
        std::vector<uint16_t> enabled;
        bool boxesOn = false, split = false, newPage = false;
        WhenUp<Q>([&](Q& d) {
            // Only the part's own kind may stay enabled, which is how an existing part is kept
            // from changing kind.
            for (uint16_t radio = 151; radio <= 159; ++radio)
                if (On(d, radio))
                    enabled.push_back(radio);
            // Read before the boxes are unchecked below, since these values have to be what the
            // dialog showed when it opened.
            boxesOn = On(d, Q::kSplitBox) && On(d, Q::kNewPageBox);
            split = d.IsItemChecked(Q::kSplitBox);
            newPage = d.IsItemChecked(Q::kNewPageBox);
            d.UncheckItem(Q::kSplitBox);
            d.UncheckItem(Q::kNewPageBox);
            d.DoCommand(c.close);
        });
        cFFPartDlg(nullptr, *owner, *parts.At(0), parts, false).Run();
        EXPECT_EQ(enabled, std::vector<uint16_t>{uint16_t(150 + c.kind)});
        EXPECT_EQ(boxesOn, c.boxesOn);
        EXPECT_EQ(split, c.splitShown);
        EXPECT_EQ(newPage, c.newPageShown);
        EXPECT_EQ(parts.At(0)->GetRecord().kind, c.kind);
        EXPECT_EQ(parts.At(0)->GetRecord().options, c.optionsAfter);
        EXPECT_EQ(parts.At(0)->GetRecord().boundary, c.boundaryAfter);
    }
}

// Writes a picture of each dialog and checks only that it is not blank; layout and wording are
// left to whoever looks at the pictures.
TEST_F(PartDialogs, TheDialogsAsTheUserSeesThem)
{
    MakeParts({Kind(kPartPageHeader), Kind(kPartGroupHeader, Id("Hired"), 2), Kind(kPartRecord),
               Kind(kPartPageFooter)});
    WhenUp<P>([&](P& d) {
        // Selects the group header, because a page header cannot be opened and the part dialog has
        // its column and mode lists to show for a group part.
        Select(d, 1);
        EXPECT_FALSE(testkit::WriteModalScreenshot("report-parts").IsBlank());
        // Queued after the first picture is taken, and before kOptions opens the part dialog on
        // top.
        WhenUp<Q>([](Q& part) {
            EXPECT_FALSE(testkit::WriteModalScreenshot("report-part").IsBlank());
            testkit::ClickButtonAsUser(part, kCmdCancel);
        });
        d.DoCommand(P::kOptions);
        testkit::ClickButtonAsUser(d, kCmdOk);
    });
    RunFFPartsDlg(nullptr, *owner, parts);
}

}  // namespace
}  // namespace reportdlgtest
