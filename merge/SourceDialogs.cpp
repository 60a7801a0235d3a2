// The merge source's dialogs and the rules of their controls.
#include "merge/SourceDialogs.h"

#include "merge/SourceTexts.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Constants.h"
#include "platform/win/Constants.h"
#include "platform/win/ProfileAccess.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace mergesource {

namespace {

// Runs the windows in which the user logs in, chooses and sorts records, writes a formula and
// watches or cancels the merge. The retrieve and sort dialogs share a base that keeps a list of
// chosen fields and writes changes straight into the caller's specs, while their lists hold
// indices into the specs' fields. Values pass between controls and specs as texts, with the user's
// date style applied on the way. At the end cDialogSourceUser opens these dialogs for the merge
// source and gives the message loop a turn while the engine works.
constexpr uint16_t kOk = 2;
constexpr uint16_t kCancel = 3;

namespace item {
enum : uint16_t {
    kFields = 30, kAdd = 40, kRemove = 50, kRemoveAll = 51, kChosen = 70,
    kTypeLabel = 75, kType = 80, kValueLabel = 85, kValue = 90,
    kFromLabel = 94, kFrom = 95, kToLabel = 104, kTo = 105, kTrue = 114, kFalse = 116,
    kMonth = 130, kFirstSeparator = 132, kDay = 134, kSecondSeparator = 136, kYear = 138,
    kSort = 500,
    kSavedRetrieves = 401, kSavedSorts = 403,
    // These repeat the numbers of kType and kValue. The sort dialog is built from a template of
    // its own, so the two meanings do not meet in one dialog.
    kAscending = 80, kDescending = 90,
    kUser = 202, kPassword = 203,
    kPhase = 502,
    kFormula = 301, kFieldNames = 302, kFunctionType = 303, kCategory = 305, kNames = 306,
};
}  // namespace item

constexpr uint16_t kRetrieveTemplate = 10;
constexpr uint16_t kSortTemplate = 100;
constexpr uint16_t kLoginTemplate = 200;
constexpr uint16_t kProgressTemplate = 500;
constexpr uint16_t kHelperTemplate = 300;
constexpr int32_t kFormulaLimit = 118;
constexpr uint16_t kTextNotUnderstood = 38;
constexpr uint16_t kTextFirstCategory = 2900;
// The functions' texts by category: category k (1 to 8) lists the texts
// from its first number up to the next category's, stopping at the first
// missing one; a function's text to insert is 1000 above its name, where
// there is one.
constexpr uint16_t kCategoryStarts[] = {1000, 1010, 1015, 1019, 1032, 1044, 1058, 1063, 9999};
constexpr uint16_t kInsertOffset = 1000;
constexpr uint16_t kTextYes = 306;
constexpr uint16_t kTextNo = 307;
constexpr uint16_t kTextUnloadable = 3011;
constexpr uint16_t kTextUntitled = 4100;
constexpr int32_t kUserLimit = 20;
constexpr int32_t kPasswordLimit = 10;
// The message loop gets a turn at most this often while the engine works.
constexpr auto kPumpInterval = std::chrono::milliseconds(100);

// Gives null both when the dialog lacks the item and when it is another kind of control, so
// callers that can do without it must test the pointer.
template <class Control>
Control* Item(const cDialog& dialog, uint16_t id)
{
    return dynamic_cast<Control*>(dialog.FindItem(id));
}

void EnableControl(const cDialog& dialog, uint16_t id, bool enable)
{
    if (cView* view = dialog.FindItem(id))
        view->Enable(enable);
}

void ShowItem(const cDialog& dialog, uint16_t id, bool show)
{
    if (cView* view = dialog.FindItem(id))
        show ? view->Show() : view->Hide();
}

std::string TextOf(const cDialog& dialog, uint16_t id)
{
    cString text;
    if (cView* view = dialog.FindItem(id))
        view->GetText(text);
    return text.Bytes();
}

void SetTextOf(const cDialog& dialog, uint16_t id, const std::string& text)
{
    if (cView* view = dialog.FindItem(id))
        view->SetText(text.c_str());
}

bool IsChecked(const cDialog& dialog, uint16_t id)
{
    const auto* button = Item<cRadioButton>(dialog, id);
    return button && button->IsChecked();
}

void Check(const cDialog& dialog, uint16_t id, bool checked)
{
    if (auto* button = Item<cRadioButton>(dialog, id))
        button->SetCheck(checked);
}

// The names go in field order. AddSelectedField takes the selected row as an index into the specs'
// fields, so the rows must keep this order.
void FillFieldList(cListBox* list, const std::vector<cSourceField>& fields)
{
    if (!list)
        return;
    list->ResetContent();
    for (const cSourceField& field : fields)
        list->AddString(field.name.c_str());
    if (!fields.empty())
        list->SetCurSel(0);
}

// Tries the item as a list box and then as a combo box. -1 means that nothing is selected or that
// there is no such list.
int32_t Selection(const cDialog& dialog, uint16_t id)
{
    if (const auto* list = Item<cListBox>(dialog, id))
        return list->GetCurSel();
    const auto* combo = Item<cComboBox>(dialog, id);
    return combo ? combo->GetCurSel() : -1;
}

// Moves `index` within a list of `count` to what stays selectable after
// the entry there went.
int32_t AfterRemoval(int32_t index, size_t count)
{
    // Taking row 2 out of three leaves two rows and selects row 1; taking row 0 out selects the
    // entry that moved up into its place.
    return count == 0 ? -1 : std::min(index, int32_t(count) - 1);
}

// Keyword fields are offered the same restrictions and value controls as text fields.
uint16_t ValueKind(uint16_t fieldType)
{
    if (fieldType == eng::fieldtype::kKeyword)
        return eng::fieldtype::kText;
    return fieldType;
}

int ThisYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

cDayDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The date boxes hold the date's parts in the style's order.
const uint16_t* DateBoxes()
{
    // The names fit the month-first style. In the day-first style kMonth holds the day, and in the
    // year-first style it holds the year.
    static constexpr uint16_t kBoxes[] = {item::kMonth, item::kDay, item::kYear};
    return kBoxes;
}

}  // namespace

// ---- Login ----------------------------------------------------------------

cLoginDialog::~cLoginDialog()
{
    std::fill(user_.begin(), user_.end(), '\0');
    std::fill(password_.begin(), password_.end(), '\0');
}

bool cLoginDialog::Run(std::string& user, std::string& password)
{
    BuildFromTemplate(SourceModule(), kLoginTemplate);
    // Without OK the caller's user and password stay as they were.
    if (Execute() != kOk)
        return false;
    // After the swap the members hold the caller's former texts, and those are what the destructor
    // overwrites.
    user.swap(user_);
    password.swap(password_);
    return true;
}

void cLoginDialog::OnInitDialog()
{
    SetTextLimit(item::kUser, kUserLimit);
    SetTextLimit(item::kPassword, kPasswordLimit);
    FocusItem(item::kUser);
}

uint16_t cLoginDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kOk) {
        // Run reads the members once Execute has returned, so the texts are taken from the
        // controls here. The cut holds the limits even if a control gives more.
        user_ = TextOf(*this, item::kUser).substr(0, kUserLimit);
        password_ = TextOf(*this, item::kPassword).substr(0, kPasswordLimit);
        // The password does not stay in the dialog's control.
        SetTextOf(*this, item::kPassword, "");
    }
    return cDialog::DoCommand(command, source, value);
}

// ---- Choosing fields -------------------------------------------------------

cFieldChoiceDialog::cFieldChoiceDialog(cSourceSpecs& specs, SpecKind kind, uint16_t templateNumber)
    : specs_(specs), kind_(kind), template_(templateNumber)
{
}

bool cFieldChoiceDialog::Run()
{
    Build();
    return Execute() == kOk;
}

void cFieldChoiceDialog::Build()
{
    BuildFromTemplate(SourceModule(), template_);
}

// chosen_ and the rows of the kChosen list run in step: row n shows the field at index chosen_[n].
// A change to one must be made to the other, as AddSelectedField and Remove do.
void cFieldChoiceDialog::FillLists(std::vector<size_t> chosen)
{
    FillFieldList(Item<cListBox>(*this, item::kFields), specs_.Fields());
    chosen_ = std::move(chosen);
    if (auto* list = Item<cListBox>(*this, item::kChosen)) {
        list->ResetContent();
        for (size_t index : chosen_)
            list->AddString(specs_.Fields()[index].name.c_str());
    }
    ShowSelected();
    FocusItem(item::kFields);
}

uint16_t cFieldChoiceDialog::SavedBoxId() const
{
    return kind_ == SpecKind::kRetrieve ? item::kSavedRetrieves : item::kSavedSorts;
}

void cFieldChoiceDialog::FillFromSpecs()
{
    if (auto* saved = Item<cComboBox>(*this, SavedBoxId())) {
        saved->ResetContent();
        // The untitled entry takes row 0, so saved names begin at row 1 and the other methods read
        // a row of 0 or less as "no saved spec".
        saved->AddString(SourceText(kTextUntitled).c_str());
        for (const std::string& name : specs_.SavedNames(kind_))
            saved->AddString(name.c_str());
        saved->SetCurSel(0);
    }
    FillLists(ChosenInSpecs());
}

// Back on row 0, LoadSelectedSaved finds nothing to load. Without this, OK would load the saved
// spec again over the field just added or removed.
void cFieldChoiceDialog::ChangedByHand()
{
    if (auto* saved = Item<cComboBox>(*this, SavedBoxId()))
        saved->SetCurSel(0);
}

bool cFieldChoiceDialog::LoadSelectedSaved()
{
    auto* saved = Item<cComboBox>(*this, SavedBoxId());
    const int32_t at = saved ? saved->GetCurSel() : -1;
    // Nothing to load counts as success, so OK goes through when no saved spec is selected or the
    // dialog has no such box.
    if (at <= 0)
        return true;
    if (specs_.LoadSaved(kind_, saved->ItemText(at).Bytes()))
        return true;
    ShowSourceMessage(SourceText(kTextUnloadable), kBoxOk | kBoxIconStop);
    return false;
}

// Gives false when the name is not among the saved ones, when it is the untitled row, and when
// loading fails. The load is started here by calling OnSavedNotify directly.
bool cFieldChoiceDialog::ChooseSaved(const std::string& name)
{
    auto* saved = Item<cComboBox>(*this, SavedBoxId());
    const int32_t at = saved ? saved->FindStringExact(0, name.c_str()) : -1;
    if (at <= 0)
        return false;
    saved->SetCurSel(at);
    return OnSavedNotify(saved);
}

// False means either another list or a load that failed. After a failure the callers go on to
// compare the list's number with others that are not the saved box's, so nothing more happens.
bool cFieldChoiceDialog::OnSavedNotify(cView* list)
{
    if (list->GetId() != SavedBoxId())
        return false;
    const bool loaded = LoadSelectedSaved();
    // Done even after a failed load, so that the lists show what the specs hold now.
    FillLists(ChosenInSpecs());
    return loaded;
}

bool cFieldChoiceDialog::ReloadSaved()
{
    return LoadSelectedSaved();
}

// Checks the row against chosen_ as well, so that an answer other than -1 can be used as an index
// into it.
int32_t cFieldChoiceDialog::SelectedPlace() const
{
    const int32_t at = Selection(*this, item::kChosen);
    return at >= 0 && size_t(at) < chosen_.size() ? at : -1;
}

const cSourceField* cFieldChoiceDialog::SelectedChosen() const
{
    const int32_t at = SelectedPlace();
    return at >= 0 ? &specs_.Fields()[chosen_[size_t(at)]] : nullptr;
}

void cFieldChoiceDialog::AddSelectedField()
{
    const int32_t at = Selection(*this, item::kFields);
    if (at < 0)
        return;
    ChangedByHand();
    auto* chosen = Item<cListBox>(*this, item::kChosen);
    auto place = std::find(chosen_.begin(), chosen_.end(), size_t(at));
    // A field is chosen at most once. Adding it again just selects its row.
    if (place == chosen_.end()) {
        chosen_.push_back(size_t(at));
        chosen->AddString(specs_.Fields()[size_t(at)].name.c_str());
        // chosen_ must already hold the field here: the sort dialog takes the new field's level
        // from the list's size, so the third field gets level 3.
        OnAdded(specs_.Fields()[size_t(at)]);
        // push_back may have moved the vector's elements, so the old iterator can't be used any
        // more.
        place = chosen_.end() - 1;
    }
    chosen->SetCurSel(int32_t(place - chosen_.begin()));
    ShowSelected();
}

void cFieldChoiceDialog::Remove(bool all)
{
    auto* chosen = Item<cListBox>(*this, item::kChosen);
    // The place is read before anything changes, since the deletion below needs the row that was
    // selected.
    const int32_t at = SelectedPlace();
    ChangedByHand();
    if (all) {
        chosen_.clear();
        chosen->ResetContent();
        specs_.Clear(kind_);
    } else if (at >= 0) {
        // The specs are cleared first, while chosen_[at] still names the field. After the erase
        // the same index would mean the next field or lie past the end.
        specs_.Put(kind_, specs_.Fields()[chosen_[size_t(at)]].id, {});
        chosen_.erase(chosen_.begin() + at);
        chosen->DeleteString(at);
        chosen->SetCurSel(AfterRemoval(at, chosen_.size()));
    }
    // Lets the sort dialog close the gap in its levels before ShowSelected reads them.
    OnRemoved();
    ShowSelected();
}

uint16_t cFieldChoiceDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case item::kAdd:
        AddSelectedField();
        return 1;
    case item::kRemove:
    case item::kRemoveAll:
        Remove(command == item::kRemoveAll);
        return 1;
    default:
        return cDialog::DoCommand(command, source, value);
    }
}

void cFieldChoiceDialog::OnListDoubleClick(cView* list)
{
    if (list->GetId() == item::kFields)
        AddSelectedField();
}

// ---- Retrieve -------------------------------------------------------------

cRetrieveDialog::cRetrieveDialog(cSourceSpecs& specs, cDateStyle style, int thisYear)
    : cFieldChoiceDialog(specs, SpecKind::kRetrieve, kRetrieveTemplate), style_(std::move(style)), thisYear_(thisYear)
{
}

void cRetrieveDialog::OnInitDialog()
{
    SetTextOf(*this, item::kFirstSeparator, style_.separator);
    SetTextOf(*this, item::kSecondSeparator, style_.separator);
    FillFromSpecs();
}

// A field counts as chosen when the specs hold a text for it. When the lists are refilled, a field
// added without a complete restriction is therefore gone, and the rest stand in field order rather
// than in the order of choosing.
std::vector<size_t> cRetrieveDialog::ChosenInSpecs() const
{
    std::vector<size_t> restricted;
    for (size_t i = 0; i < specs_.Fields().size(); ++i)
        if (!specs_.Text(SpecKind::kRetrieve, specs_.Fields()[i].id).empty())
            restricted.push_back(i);
    return restricted;
}

void cRetrieveDialog::ShowSelected()
{
    const cSourceField* field = SelectedChosen();
    EnableControl(*this, item::kRemove, !Chosen().empty());
    EnableControl(*this, item::kRemoveAll, !Chosen().empty());
    EnableControl(*this, item::kTypeLabel, field != nullptr);
    EnableControl(*this, item::kType, field != nullptr);
    // Adding makes sense for a selection in the list of fields. At most one of the two lists keeps
    // its selection: the other's is cleared below, and OnListNotify does the reverse.
    EnableControl(*this, item::kAdd, field == nullptr);
    auto* types = Item<cComboBox>(*this, item::kType);
    types->ResetContent();
    offered_.clear();
    if (field) {
        if (auto* fields = Item<cListBox>(*this, item::kFields))
            fields->SetCurSel(-1);
        // offered_ runs in step with the type box's rows, so a selected row becomes a Restriction
        // by its index. A Restriction's value is also the number of its text.
        offered_ = OfferedRestrictions(ValueKind(field->type));
        for (Restriction type : offered_)
            types->AddString(SourceText(uint16_t(type)).c_str());
        const std::optional<cSourceRestriction> stored =
            ReadRestriction(specs_.Text(SpecKind::kRetrieve, field->id), specs_.Escape());
        // With no readable restriction stored, or one whose type is not offered for this field, no
        // type is selected.
        const auto place = stored ? std::find(offered_.begin(), offered_.end(), stored->type) : offered_.end();
        // Setting the texts can call OnTextChanged, and Store would then write a mix of old and
        // new controls into the specs. Store and OnListNotify return at once while this is set.
        showing_ = true;
        types->SetCurSel(place == offered_.end() ? -1 : int32_t(place - offered_.begin()));
        const cSourceRestriction shown = stored.value_or(cSourceRestriction{});
        // The stored value goes into the controls of each kind; ShowValueControls then decides
        // which of them are seen.
        SetTextOf(*this, item::kValue, shown.first);
        SetTextOf(*this, item::kFrom, shown.first);
        SetTextOf(*this, item::kTo, shown.second);
        Check(*this, item::kTrue, shown.first == SourceText(kTextYes));
        Check(*this, item::kFalse, shown.first == SourceText(kTextNo));
        // With no value stored, the date boxes offer today.
        const cDayDate date = shown.first.empty() ? Today() : ReadDate(shown.first, style_, thisYear_);
        // One row per date style: month first, day first, year first. With order 1, 14 March 1988
        // fills the boxes with 14, 3 and 1988. The clamp below keeps an odd order inside the
        // table.
        const int parts[3][3] = {{date.month, date.day, date.year},
                                 {date.day, date.month, date.year},
                                 {date.year, date.month, date.day}};
        for (int i = 0; i < 3; ++i)
            SetTextOf(*this, DateBoxes()[i], std::to_string(parts[std::clamp(style_.order, 0, 2)][i]));
        showing_ = false;
    }
    ShowValueControls();
}

void cRetrieveDialog::ShowValueControls()
{
    const cSourceField* field = SelectedChosen();
    const int32_t at = Selection(*this, item::kType);
    const bool typed = field && at >= 0 && size_t(at) < offered_.size();
    // The number of values picks the controls: none for 0, From and To for 2, and for 1 the
    // buttons, the date boxes or the single edit field by the field's kind. A date field with a
    // two-value test thus takes its dates as typed text.
    const int values = typed ? ValuesOf(offered_[size_t(at)]) : 0;
    const uint16_t kind = field ? ValueKind(field->type) : 0;
    const bool yesNo = kind == eng::fieldtype::kYesNo;
    const bool date = kind == eng::fieldtype::kDate;
    const bool single = values == 1 && !yesNo && !date;
    for (uint16_t id : {item::kValueLabel, item::kValue})
        ShowItem(*this, id, single);
    for (uint16_t id : {item::kFromLabel, item::kFrom, item::kToLabel, item::kTo})
        ShowItem(*this, id, values == 2);
    for (uint16_t id : {item::kTrue, item::kFalse})
        ShowItem(*this, id, values == 1 && yesNo);
    for (uint16_t id : {item::kMonth, item::kFirstSeparator, item::kDay, item::kSecondSeparator, item::kYear})
        ShowItem(*this, id, values == 1 && date);
}

// Reads the controls back into a restriction, or gives nothing while they are incomplete. It does
// not change the specs; Store does that.
std::optional<cSourceRestriction> cRetrieveDialog::Shown() const
{
    const cSourceField* field = SelectedChosen();
    const int32_t at = Selection(*this, item::kType);
    if (!field || at < 0 || size_t(at) >= offered_.size())
        return std::nullopt;
    cSourceRestriction restriction;
    restriction.type = offered_[size_t(at)];
    const uint16_t kind = ValueKind(field->type);
    switch (ValuesOf(restriction.type)) {
    // A test without values is complete as soon as its type is selected.
    case 0:
        return restriction;
    case 2:
        restriction.first = TextOf(*this, item::kFrom);
        restriction.second = TextOf(*this, item::kTo);
        // A range needs both ends; one alone is not stored.
        if (restriction.first.empty() || restriction.second.empty())
            return std::nullopt;
        return restriction;
    default:
        break;
    }
    if (kind == eng::fieldtype::kYesNo) {
        if (!IsChecked(*this, item::kTrue) && !IsChecked(*this, item::kFalse))
            return std::nullopt;
        restriction.first = SourceText(IsChecked(*this, item::kTrue) ? kTextYes : kTextNo);
    } else if (kind == eng::fieldtype::kDate) {
        int parts[3];
        // atoi gives 0 for an empty box or for letters, and a month or day of 0 is refused below.
        for (int i = 0; i < 3; ++i)
            parts[i] = std::atoi(TextOf(*this, DateBoxes()[i]).c_str());
        // The boxes are read by place and put in year, month, day order. With order 1 the boxes
        // 14, 3 and 1988 become {1988, 3, 14}.
        cDayDate date{parts[2], parts[0], parts[1]};
        if (style_.order == 1)
            date = {parts[2], parts[1], parts[0]};
        else if (style_.order == 2)
            date = {parts[0], parts[1], parts[2]};
        // The year has to be completed before DaysInMonth is asked, because the length of February
        // depends on it.
        date.year = FullYear(date.year, thisYear_);
        if (date.month < 1 || date.month > 12 || date.day < 1)
            return std::nullopt;
        // A day past the month's end is lowered, not refused: 31 April becomes 30 April.
        date.day = std::min(date.day, DaysInMonth(date.month, date.year));
        restriction.first = DateText(date, style_);
    } else {
        restriction.first = TextOf(*this, item::kValue);
    }
    if (restriction.first.empty())
        return std::nullopt;
    return restriction;
}

// While the values are incomplete nothing is written, and the specs keep the field's former text.
void cRetrieveDialog::Store()
{
    if (showing_)
        return;
    const cSourceField* field = SelectedChosen();
    if (const std::optional<cSourceRestriction> restriction = Shown(); field && restriction)
        specs_.Put(SpecKind::kRetrieve, field->id, RestrictionText(*restriction, specs_.Escape()));
}

void cRetrieveDialog::RunSort()
{
    // The sort dialog writes into the same specs as the user works, so leaving it without OK has
    // to put the former sort texts back.
    const std::vector<std::string> before = specs_.Snapshot(SpecKind::kSort);
    cSortDialog sort(specs_);
    if (!sort.Run())
        specs_.Restore(SpecKind::kSort, before);
}

uint16_t cRetrieveDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case item::kTrue:
    case item::kFalse:
        // The pair is set by hand, one on and the other off, before Store, because Shown reads the
        // buttons to find the value.
        Check(*this, item::kTrue, command == item::kTrue);
        Check(*this, item::kFalse, command == item::kFalse);
        Store();
        return 1;
    case item::kSort:
        RunSort();
        return 1;
    case kOk: {
        std::vector<uint8_t> retrieve, sort;
        Store();
        // The bytes made here are dropped; what counts is whether both specs can be turned into
        // them. If not, or if a saved retrieve does not load, the OK is not passed on.
        if (!ReloadSaved() || !specs_.Texts(retrieve, sort))
            return 1;
        break;
    }
    default:
        break;
    }
    return cFieldChoiceDialog::DoCommand(command, source, value);
}

void cRetrieveDialog::OnListNotify(cView* list)
{
    if (showing_ || OnSavedNotify(list))
        return;
    if (list->GetId() == item::kChosen) {
        ShowSelected();
    } else if (list->GetId() == item::kType) {
        ShowValueControls();
        Store();
    } else if (list->GetId() == item::kFields && Selection(*this, item::kFields) >= 0) {
        // The flag keeps a notification about the chosen list from running ShowSelected while its
        // selection is taken away.
        showing_ = true;
        if (auto* chosen = Item<cListBox>(*this, item::kChosen))
            chosen->SetCurSel(-1);
        showing_ = false;
        // ShowSelected turns Add off while a chosen field is selected, so it has to come back on
        // here.
        EnableControl(*this, item::kAdd, true);
    }
}

void cRetrieveDialog::OnTextChanged(cEditField*)
{
    Store();
}

// ---- Sort -----------------------------------------------------------------

cSortDialog::cSortDialog(cSourceSpecs& specs) : cFieldChoiceDialog(specs, SpecKind::kSort, kSortTemplate) {}

void cSortDialog::OnInitDialog()
{
    FillFromSpecs();
}

// The order comes from the level stored in each field's sort text: if field 0 has level 2 and
// field 3 has level 1, the list is 3, 0. Fields whose text is no sort entry are left out.
std::vector<size_t> cSortDialog::ChosenInSpecs() const
{
    std::vector<std::pair<uint8_t, size_t>> levels;
    for (size_t i = 0; i < specs_.Fields().size(); ++i)
        if (const auto entry = ReadSort(specs_.Text(SpecKind::kSort, specs_.Fields()[i].id)))
            levels.emplace_back(entry->level, i);
    // Stable, so that fields with the same level stay in field order.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<size_t> order;
    for (const auto& level : levels)
        order.push_back(level.second);
    return order;
}

void cSortDialog::OnAdded(const cSourceField& field)
{
    // The base class has already put the field in the list, so the size is its own level. A new
    // field sorts ascending.
    specs_.Put(SpecKind::kSort, field.id, SortText(uint8_t(Chosen().size()), false));
}

// Numbers the remaining fields from 1 without gaps and keeps their directions: after level 1 of
// three goes, levels 2 and 3 become 1 and 2.
void cSortDialog::OnRemoved()
{
    for (size_t level = 0; level < Chosen().size(); ++level) {
        const eng::FieldId id = specs_.Fields()[Chosen()[level]].id;
        const auto entry = ReadSort(specs_.Text(SpecKind::kSort, id));
        specs_.Put(SpecKind::kSort, id, SortText(uint8_t(level + 1), entry && entry->descending));
    }
}

void cSortDialog::ShowSelected()
{
    const cSourceField* field = SelectedChosen();
    EnableControl(*this, item::kRemove, field != nullptr);
    EnableControl(*this, item::kRemoveAll, !Chosen().empty());
    // With no field selected there is no entry, and neither direction is checked.
    const auto entry = field ? ReadSort(specs_.Text(SpecKind::kSort, field->id)) : std::nullopt;
    Check(*this, item::kAscending, entry && !entry->descending);
    Check(*this, item::kDescending, entry && entry->descending);
}

uint16_t cSortDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // If the selected saved sort does not load, OK ends here. Otherwise it goes on to the base
    // class through the next test.
    if (command == kOk && !ReloadSaved())
        return 1;
    if (command != item::kAscending && command != item::kDescending)
        return cFieldChoiceDialog::DoCommand(command, source, value);
    // The whole text is written anew to change the direction, so the level is worked out again
    // from the row, which counts from 0.
    if (const cSourceField* field = SelectedChosen())
        specs_.Put(SpecKind::kSort, field->id, SortText(uint8_t(SelectedPlace() + 1), command == item::kDescending));
    // Sets the two buttons from what the specs now hold; with no field selected this clears both.
    ShowSelected();
    return 1;
}

void cSortDialog::OnListNotify(cView* list)
{
    if (OnSavedNotify(list))
        return;
    if (list->GetId() == item::kChosen)
        ShowSelected();
}

// ---- Program Helper --------------------------------------------------------

cProgramHelperDialog::cProgramHelperDialog(std::vector<std::string> fields, std::string formula, FormulaCheck check)
    : fields_(std::move(fields)), formula_(std::move(formula)), check_(std::move(check))
{
}

void cProgramHelperDialog::Build()
{
    BuildFromTemplate(SourceModule(), kHelperTemplate);
}

bool cProgramHelperDialog::Run()
{
    Build();
    return Execute() == kOk;
}

void cProgramHelperDialog::OnInitDialog()
{
    SetTextLimit(item::kFormula, kFormulaLimit);
    // The text is cut as well as the control being limited, so a longer formula comes in shortened
    // to its first 118 characters.
    SetTextOf(*this, item::kFormula, formula_.substr(0, kFormulaLimit));
    EnableControl(*this, kOk, !TextOf(*this, item::kFormula).empty());
    if (auto* categories = Item<cComboBox>(*this, item::kCategory)) {
        // The categories' names have consecutive text numbers, and the first missing text ends
        // them.
        for (uint16_t number = kTextFirstCategory;; ++number) {
            const std::string name = SourceText(number);
            if (name.empty())
                break;
            categories->AddString(name.c_str());
        }
        categories->SetCurSel(0);
    }
    Check(*this, item::kFieldNames, true);
    ShowFieldNames();
}

void cProgramHelperDialog::ShowFieldNames()
{
    Check(*this, item::kFieldNames, true);
    Check(*this, item::kFunctionType, false);
    EnableControl(*this, item::kCategory, false);
    // listed_ belongs to the function list. Emptied here, it can't give Insert a function's number
    // for a row that shows a field.
    listed_.clear();
    if (auto* list = Item<cListBox>(*this, item::kNames)) {
        list->ResetContent();
        for (const std::string& field : fields_)
            list->AddString(field.c_str());
    }
}

void cProgramHelperDialog::ShowFunctions()
{
    Check(*this, item::kFieldNames, false);
    Check(*this, item::kFunctionType, true);
    EnableControl(*this, item::kCategory, true);
    // A category the user selected earlier is kept; row 0 is the start when there is none.
    if (auto* categories = Item<cComboBox>(*this, item::kCategory); categories && categories->GetCurSel() < 0)
        categories->SetCurSel(0);
    FillFunctions();
}

// Category 0 is all of them, in category order.
void cProgramHelperDialog::FillFunctions()
{
    auto* list = Item<cListBox>(*this, item::kNames);
    if (!list)
        return;
    list->ResetContent();
    listed_.clear();
    const int32_t category = std::max(Selection(*this, item::kCategory), 0);
    const size_t first = category == 0 ? 0 : size_t(category - 1);
    // The table's last entry just closes category 8, so with nine entries the last category has
    // index 7. Category 3 means index 2, the texts 1015 to 1018.
    const size_t last = category == 0 ? std::size(kCategoryStarts) - 2 : first;
    for (size_t k = first; k <= last && k + 1 < std::size(kCategoryStarts); ++k)
        for (uint16_t number = kCategoryStarts[k]; number < kCategoryStarts[k + 1]; ++number) {
            const std::string name = SourceText(number);
            // Leaves this category's loop alone, so with category 0 the next category still
            // follows.
            if (name.empty())
                break;
            list->AddString(name.c_str());
            // Kept in step with the list's rows, so that Insert can get from a row to the
            // function's text number.
            listed_.push_back(number);
        }
}

void cProgramHelperDialog::Insert(int32_t at)
{
    auto* list = Item<cListBox>(*this, item::kNames);
    auto* edit = Item<cEditField>(*this, item::kFormula);
    if (!list || !edit || at < 0 || at >= list->GetCount())
        return;
    std::string text = list->ItemText(at).Bytes();
    // A function is inserted by its own insert text: for function 1015 that is text 2015. Where it
    // is empty, the name in the list is used. Field names go in as they are listed.
    if (IsChecked(*this, item::kFunctionType) && size_t(at) < listed_.size()) {
        const std::string written = SourceText(uint16_t(listed_[size_t(at)] + kInsertOffset));
        text = written.empty() ? SourceText(listed_[size_t(at)]) : written;
    }
    // The text takes the place of the selection in the formula, and the blank parts it from
    // whatever is inserted next.
    edit->ReplaceSelection((text + " ").c_str());
    FocusItem(item::kFormula);
    list->SetCurSel(-1);
    // Called directly so that OK is enabled after an insertion whether or not the edit field
    // reports the change.
    OnTextChanged(edit);
}

bool cProgramHelperDialog::Confirm()
{
    const std::string text = TextOf(*this, item::kFormula);
    // The check gives the place of the trouble counted from 1, and 0 for a good formula. Without a
    // check, each text is accepted.
    const uint16_t position = check_ ? check_(text) : 0;
    if (position != 0) {
        if (auto* edit = Item<cEditField>(*this, item::kFormula))
            edit->SetSel(int32_t(position) - 1, int32_t(text.size()));
        FocusItem(item::kFormula);
        // The user may keep a formula that failed the check. With another answer formula_ stays
        // unchanged and the user is back in the text.
        if (ShowSourceMessage(SourceText(kTextNotUnderstood), kBoxYesNo | kBoxIconQuestion) != kBoxAnswerYes)
            return false;
    }
    formula_ = text;
    return true;
}

uint16_t cProgramHelperDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case item::kFieldNames:
        ShowFieldNames();
        return 1;
    case item::kFunctionType:
        ShowFunctions();
        return 1;
    case kOk:
        if (!Confirm())
            return 1;
        break;
    default:
        break;
    }
    return cDialog::DoCommand(command, source, value);
}

void cProgramHelperDialog::OnListNotify(cView* list)
{
    // The category box matters just for functions; while field names are listed a change there
    // must not replace them.
    if (list->GetId() == item::kCategory && IsChecked(*this, item::kFunctionType))
        FillFunctions();
}

void cProgramHelperDialog::OnListDoubleClick(cView* list)
{
    if (list->GetId() == item::kNames)
        Insert(Selection(*this, item::kNames));
}

void cProgramHelperDialog::OnTextChanged(cEditField*)
{
    EnableControl(*this, kOk, !TextOf(*this, item::kFormula).empty());
}


// ---- Progress -------------------------------------------------------------

// The bar: the percentage written at its top middle, the part done
// inverted from the left.
class cProgressBar : public cPane {
public:
    cProgressBar(cView* enclosure, const cRect& frame) : cPane(enclosure, frame) {}

    void SetPercent(int percent)
    {
        // A negative percentage shows as a full bar, and one above 100 is held at 100.
        percent_ = std::clamp(percent < 0 ? 100 : percent, 0, 100);
        text_ = std::to_string(percent_) + "%";
        Invalidate();
    }
    int Percent() const { return percent_; }

    void Draw(cPort& port, const cRect& area) override
    {
        cPane::Draw(port, area);
        const cRect frame = cRect::FromSize(0, 0, GetFrame().Width(), GetFrame().Height());
        port.FillRect(frame, cColor(RGB(255, 255, 255)));
        // Until the first SetPercent there is no text, and the bar stays plain white.
        if (text_.empty())
            return;
        cRect line = frame;
        port.DrawText(text_.c_str(), line, DT_CENTER | DT_TOP | DT_SINGLELINE);
        // Inverting comes after the text, so the digits lying over the done part change with it
        // and remain readable. Multiplying first keeps the whole-number division exact enough: a
        // width of 328 at 25 percent gives 82.
        port.InvertRect(cRect{0, 0, frame.Width() * percent_ / 100, frame.Height()});
    }

private:
    int percent_ = 0;
    std::string text_;
};

void cMergeProgressDialog::Open()
{
    BuildFromTemplate(SourceModule(), kProgressTemplate);
    Show();
}

void cMergeProgressDialog::OnInitDialog()
{
    // Until this has run, SetPercent does nothing and Percent gives 0.
    bar_ = new cProgressBar(GetWindow()->GetClientView(), cRect{16, 28, 344, 58});
}

void cMergeProgressDialog::SetPhase(const std::string& phase)
{
    SetTextOf(*this, item::kPhase, phase);
}

void cMergeProgressDialog::SetPercent(int percent)
{
    if (bar_)
        bar_->SetPercent(percent);
}

int cMergeProgressDialog::Percent() const
{
    return bar_ ? bar_->Percent() : 0;
}

uint16_t cMergeProgressDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCancel) {
        // Cancel just sets a mark and hides the window. The dialog object lives on until
        // EndProgress, so the running merge can still ask for the mark and send progress.
        cancelled_ = true;
        Hide();
        return 1;
    }
    return cDialog::DoCommand(command, source, value);
}

// ---- The user -------------------------------------------------------------

cDateStyle UserDateStyle()
{
    cDateStyle style;
    // Windows keeps the order as 0 for month first, 1 for day first and 2 for year first. Other
    // values are brought into that range, which the date boxes depend on.
    style.order = std::clamp<int>(GetProfileInt("intl", "iDate", 0), 0, 2);
    // Room for two characters and the end byte; a longer separator is cut.
    char separator[3] = {};
    GetProfileString("intl", "sDate", "/", separator, sizeof separator);
    // A setting that is there but empty also falls back to the slash.
    style.separator = separator[0] ? separator : "/";
    return style;
}

cDialogSourceUser::cDialogSourceUser(cDateStyle style) : style_(std::move(style)) {}

cDialogSourceUser::~cDialogSourceUser() = default;

bool cDialogSourceUser::AskLogin(std::string& user, std::string& password)
{
    cLoginDialog dialog;
    return dialog.Run(user, password);
}

bool cDialogSourceUser::ChooseRecords(cSourceSpecs& specs)
{
    cRetrieveDialog dialog(specs, style_, ThisYear());
    return dialog.Run();
}

bool cDialogSourceUser::EditProgrammedField(const std::vector<std::string>& fields, std::string& formula,
                                            const FormulaCheck& check)
{
    cProgramHelperDialog dialog(fields, formula, check);
    // The caller's formula changes just when the dialog ends with OK.
    if (!dialog.Run())
        return false;
    formula = dialog.Formula();
    return true;
}

bool cDialogSourceUser::BeginProgress()
{
    // Cleared so that a cancelled merge does not stop the next one at once.
    cancelled_ = false;
    progress_ = std::make_unique<cMergeProgressDialog>();
    progress_->Open();
    return true;
}

void cDialogSourceUser::ShowProgress(const std::string& phase, int percent)
{
    if (!progress_)
        return;
    // An empty phase leaves the phase text already shown.
    if (!phase.empty())
        progress_->SetPhase(phase);
    progress_->SetPercent(percent);
    const auto now = std::chrono::steady_clock::now();
    // The engine calls this from its own work, so a click on Cancel is handled only in these
    // turns. The interval keeps frequent reports from slowing the work.
    if (now - lastTurn_ >= kPumpInterval) {
        lastTurn_ = now;
        if (cApplication* application = progress_->GetApplication())
            application->PumpMessage();
    }
    // Read after the turn, so that a Cancel handled in it counts at once. The copy outlasts the
    // dialog, which EndProgress destroys.
    cancelled_ = progress_->Cancelled();
}

bool cDialogSourceUser::Cancelled() const
{
    // The dialog is asked too, since its mark may be newer than the copy made by the last
    // ShowProgress.
    return cancelled_ || (progress_ && progress_->Cancelled());
}

void cDialogSourceUser::EndProgress()
{
    progress_.reset();
}

}  // namespace mergesource
