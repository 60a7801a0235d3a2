// A seeded random walk through the table view on the sample database:
// clicks on cells, Return, Tab, Shift+Tab, Escape, Up and Down, and words
// typed into the cells of plain text fields, each delivered as the window
// system delivers it. A model of the records follows what the user did: a
// word belongs to the record of the row it was typed in, is taken into that
// record when its editor moves on (never on Escape), and is stored when the
// record is left. After every step the stored records are the model's, every
// row shows what its record holds, and the input arrived.
//
// KESTREL_WALK_STEPS sets the number of steps (a CI run keeps the default),
// KESTREL_WALK_SEED the seed; a failure names both and the step.
#include "records/TableViewPathTesting.h"

#include "engine/EngineDatabase.h"
#include "engine/StringList.h"
#include "platform/win/Constants.h"
#include "records/Constants.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace rectest {
namespace {

constexpr uint32_t kDefaultSteps = 1500;
constexpr uint32_t kDefaultSeed = 20261229;

uint32_t FromEnvironment(const char* name, uint32_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? uint32_t(std::strtoul(text, nullptr, 10)) : fallback;
}

enum class Action { kClickCell, kReturn, kTab, kShiftTab, kEscape, kType, kUp, kDown };

const char* NameOf(Action action)
{
    switch (action) {
    case Action::kClickCell: return "click";
    case Action::kReturn: return "Return";
    case Action::kTab: return "Tab";
    case Action::kShiftTab: return "Shift+Tab";
    case Action::kEscape: return "Escape";
    case Action::kType: return "type";
    case Action::kUp: return "Up";
    case Action::kDown: return "Down";
    }
    return "?";
}

// What the user did to the records, as they would tell it.
struct RecordsModel {
    std::vector<Row> stored;                // what each record holds on file
    std::map<size_t, std::string> taken;    // taken into the current record, not yet stored
    bool typing = false;                    // a word is in the open editor
    int32_t typedRow = 0;
    size_t typedColumn = 0;
    std::string typed;

    // The current record as the user sees it: its stored values with what
    // was taken into it.
    Row Current(int32_t row) const
    {
        Row values = stored[size_t(row)];
        for (const auto& [column, text] : taken)
            values[column] = text;
        return values;
    }
};

class TableViewWalk : public TableViewPath {
protected:
    // The open editor's row and column, or -1 while none is open.
    std::pair<int32_t, int32_t> Editing() const
    {
        if (!Cells().IsEditing())
            return {-1, -1};
        return {Cells().GetActiveRow(), Cells().GetActiveColumn()};
    }
    // The columns of plain text fields: no list, no template, no picture.
    std::vector<int32_t> TypableColumns()
    {
        std::vector<int32_t> columns;
        cEngineDatabase& database = *Current()->GetSession()->GetDatabase();
        for (int32_t i = 0; i < Grid().GetColumns().Count(); ++i) {
            const uint32_t field = uint32_t(Grid().GetColumns().At(i)->GetId());
            uint16_t single = 0;
            const std::unique_ptr<cStringList> list = database.GetFieldTextList(eng::FieldId(field), &single);
            const bool listed = list && !single && list->Count() > 0;
            if (database.GetFieldType(eng::FieldId(field)) == eng::fieldtype::kText && !listed &&
                Table()->GetFieldTemplate(field).IsEmpty())
                columns.push_back(i);
        }
        return columns;
    }
    void Do(Action action, std::mt19937& random, const std::vector<int32_t>& typable)
    {
        switch (action) {
        case Action::kClickCell: {
            const int32_t row = int32_t(random() % uint32_t(Grid().GetRowCount()));
            const int32_t column = int32_t(random() % uint32_t(Grid().GetColumns().Count()));
            testkit::ClickAsUser(Cells(), CellPoint(row, column));
            break;
        }
        case Action::kReturn: testkit::PressVirtualKeyAsUser(VK_RETURN); break;
        case Action::kTab: testkit::PressVirtualKeyAsUser(VK_TAB); break;
        case Action::kShiftTab: testkit::PressVirtualKeyAsUser(VK_TAB, kKeyShift); break;
        case Action::kEscape: testkit::PressVirtualKeyAsUser(VK_ESCAPE); break;
        case Action::kUp: testkit::PressVirtualKeyAsUser(VK_UP); break;
        case Action::kDown: testkit::PressVirtualKeyAsUser(VK_DOWN); break;
        case Action::kType: {
            const auto [row, column] = Editing();
            const bool plain = std::find(typable.begin(), typable.end(), column) != typable.end();
            if (row < 0 || !plain || !Cells().GetEditField()) {
                testkit::PressVirtualKeyAsUser(VK_RETURN);
                break;
            }
            Cells().GetEditField()->SelectAll();
            const size_t length = 1 + random() % 6;
            for (size_t i = 0; i < length; ++i)
                testkit::PressVirtualKeyAsUser(uint16_t('A' + random() % 26));
            break;
        }
        }
        testkit::Pump();
    }
    // The model after the step, from what the user typed and where the
    // program says the editor and the current record now are.
    void Follow(RecordsModel& model, Action action, std::pair<int32_t, int32_t> before, int32_t positionBefore)
    {
        const std::pair<int32_t, int32_t> after = Editing();
        if (action == Action::kType && after.first >= 0 && after == before && Cells().GetEditField()) {
            cString text;
            Cells().GetEditField()->GetText(text);
            model.typing = true;
            model.typedRow = after.first;
            model.typedColumn = size_t(after.second);
            model.typed = text.Bytes();
        } else if (model.typing && after != before) {
            // The editor moved on or closed: Escape gives the word up, every
            // other way takes it into the record it was typed in.
            if (action != Action::kEscape) {
                EXPECT_EQ(model.typedRow, positionBefore) << "a word typed outside the current record";
                model.taken[model.typedColumn] = model.typed;
            }
            model.typing = false;
        }
        const int32_t position = Shown().GetCurrentPosition();
        if (position != positionBefore) {
            model.stored[size_t(positionBefore)] = model.Current(positionBefore);
            model.taken.clear();
        }
    }
};

TEST_F(TableViewWalk, ARandomWalkStoresEveryWordInItsOwnRecordAndEveryInputArrives)
{
    const uint32_t steps = FromEnvironment("KESTREL_WALK_STEPS", kDefaultSteps);
    const uint32_t seed = FromEnvironment("KESTREL_WALK_SEED", kDefaultSeed);
    OpenSample();
    ShowTableView();
    ASSERT_NE(Table(), nullptr);
    testkit::MakeActive(*app->GetMainWindow());
    const std::vector<int32_t> typable = TypableColumns();
    ASSERT_FALSE(typable.empty()) << "the sample has plain text fields";

    RecordsModel model;
    model.stored = StoredRows();
    const std::vector<Row> before = model.stored;
    std::mt19937 random(seed);
    // Weights: clicks and typing most, the keys that move on next.
    std::discrete_distribution<int> pick{25, 12, 12, 6, 10, 20, 7, 8};
    for (uint32_t step = 0; step < steps && !HasFailure(); ++step) {
        const Action action = Action(pick(random));
        std::ostringstream where;
        where << "step " << step << " (" << NameOf(action) << ") of the walk with seed " << seed;
        SCOPED_TRACE(where.str());
        const std::pair<int32_t, int32_t> before = Editing();
        const int32_t position = Shown().GetCurrentPosition();
        Do(action, random, typable);
        Follow(model, action, before, position);
        EXPECT_TRUE(TakeBoxes().empty()) << "a plain text needs no word from the program";
        EXPECT_EQ(StoredRows(), model.stored) << "a record holds what the user did not give it";
        const int32_t current = Shown().GetCurrentPosition();
        for (int32_t row = 0; row < Grid().GetRowCount(); ++row)
            EXPECT_EQ(ShownRow(row), row == current ? model.Current(row) : model.stored[size_t(row)])
                << "row " << row << " shows what its record does not hold";
    }
    if (!HasFailure()) {
        EXPECT_NE(model.stored, before) << "the walk stored words";
    }
    Choose(kCmdCloseDatabase);
}

}  // namespace
}  // namespace rectest
