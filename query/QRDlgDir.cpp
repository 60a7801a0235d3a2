// The request dialogue: stepping through the engine's questions, recording
// the answers, taking the finished request and replaying recorded items.
#include "query/QRDlgDir.h"

#include "core/AppServices.h"
#include "core/Preferences.h"
#include "core/ProgramServices.h"
#include "documents/DatabaseDocBase.h"
#include "documents/TextBox.h"
#include "engine/EngineSession.h"
#include "engine/InputTemplate.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Module.h"
#include "query/Constants.h"
#include "query/QRAnswerList.h"
#include "records/ParsedRequest.h"

#include <algorithm>
#include <array>
#include <cctype>

using namespace query;

namespace {

// Drives one engine query at a time, for the user or for a recorded item. Execute opens the query
// and shows the first question; after that Answer records the text and Step sends it, replaces
// answer_ and has ShowAnswer redraw the controls, until the engine reports a complete request and
// Go takes it. A replay runs through ReplayItem and StepSilently without showing each step. The
// recorded item must stay level with the engine, so Step also drops the answers the engine
// discards, and ended_ tells whether the query still has to be closed.
std::string TextOf(const char* text)
{
    return text ? std::string(text) : std::string();
}

// One string comes out for each choice even when the engine gives no array, so values,
// descriptions and script texts have equal length and share an index.
std::vector<std::string> TextsOf(const char* const* texts, uint16_t count)
{
    std::vector<std::string> out;
    for (uint16_t i = 0; i < count; ++i)
        out.push_back(texts ? TextOf(texts[i]) : std::string());
    return out;
}

// The comparison takes in every result code from kTypeValue to kTypeContinuation, so the codes
// that ask for typing must stay next to each other.
bool ExpectsTyping(uint16_t result)
{
    return result >= eng::queryresult::kTypeValue && result <= eng::queryresult::kTypeContinuation;
}

}  // namespace

cQRAnswer cQRAnswer::From(const eng::QueryAnswerRecord& record)
{
    cQRAnswer answer;
    answer.count = record.count;
    answer.selection = record.selection;
    answer.topRow = record.topRow;
    answer.advance = record.advance;
    answer.question = TextOf(record.question);
    answer.alert = TextOf(record.alert);
    answer.prompt = TextOf(record.prompt);
    answer.inputTemplate = TextOf(record.inputTemplate);
    // A complete request's count is a size, not a number of choices.
    const uint16_t choices = record.values ? record.count : 0;
    answer.values = TextsOf(record.values, choices);
    answer.descriptions = TextsOf(record.descriptions, choices);
    answer.scriptTexts = TextsOf(record.scriptTexts, choices);
    answer.keyFlag = record.keyFlag != 0;
    answer.defaultChoice = record.defaultChoice;
    answer.discarded = record.discarded;
    answer.typeAhead = record.typeAhead != 0;
    answer.tokens = record.tokenFlag != 0;
    return answer;
}

cQRDlgDir::cQRDlgDir(cDatabaseDocBase& database, cEngineSession& session)
    : cBaseDialog(nullptr, 1), database_(&database), session_(&session)
{
}

cQRDlgDir::~cQRDlgDir()
{
    // ended_ is set where the query is taken, closed or reported as ended, so such a query is not
    // closed a second time here.
    if (!ended_)
        eng::EngQueryClose(0);
}

uint16_t cQRDlgDir::OpenQuerySession()
{
    return OpenQuerySession(0, ShownRows());
}

uint16_t cQRDlgDir::ShownRows() const
{
    const auto* list = dynamic_cast<const cOwnerDrawQRListBox*>(FindListItem(qrdlg::kAnswers));
    // A list without visible rows, or no list at all, gives the fixed count, so the engine gets a
    // usable number even when no template is loaded.
    return list && list->GetVisibleRows() ? list->GetVisibleRows() : qrdlg::kRows;
}

uint16_t cQRDlgDir::OpenQuerySession(uint16_t mode, uint16_t rows)
{
    std::vector<uint8_t> grammar;
    const cModule* module = GetAppResourceModule();
    const cProgramServices* program = ProgramServicesOf(GetApplication());
    const cPreferences* preferences = program ? program->GetPreferences() : nullptr;
    const uint16_t nameOrder = preferences && preferences->FieldSortOrder == 0 ? 1 : 0;
    eng::QueryOpenRecord open;
    bool opened = false;
    if (module && module->FindData(300, 400, grammar)) {
        open.size = static_cast<uint16_t>(grammar.size());
        open.grammar = grammar.data();
        // Whatever query runs is closed before a new one opens, which is what lets Rebuild call
        // this in the middle of a request.
        eng::EngQueryClose(0);
        opened = eng::EngQueryOpen(session_->GetSessionNumber(), open, mode, nameOrder) == 0;
    }
    if (!opened) {
        ShowTextBox<cStopBox>(GetWindow(), qrdlg::kGroup, qrdlg::kCannotOpen);
        return 1;
    }
    ended_ = false;
    engineA_ = open.identityA;
    engineB_ = open.identityB;
    eng::EngQuerySetOption(0, eng::kQueryRowsOption, rows);
    eng::QueryAnswerRecord record;
    eng::EngQueryAnswer(0, record, eng::querycode::kStart, 0, "");
    answer_ = cQRAnswer::From(record);
    return 0;
}

uint16_t cQRDlgDir::Execute()
{
    LoadTemplate(qrdlg::kTemplate);
    if (OpenQuerySession())
        return 3;
    EnableItem(qrdlg::kGo, 0);
    EnableItem(qrdlg::kStartOver, 0);
    LimitTypedText(eng::queryresult::kTypeRequest);
    item_ = std::make_unique<cQRScriptItem>();
    ShowAnswer();
    return cBaseDialog::Execute();
}

void cQRDlgDir::LimitTypedText(uint16_t result)
{
    const bool longText =
        result == eng::queryresult::kTypeRequest || result == eng::queryresult::kTypeContinuation;
    SetTextLimit(qrdlg::kRequest, int32_t(longText ? eng::kLongTypedText : eng::kShortTypedText));
}

void cQRDlgDir::Step(int16_t code)
{
    cEditField* field = FindEditItem(qrdlg::kRequest);
    eng::QueryAnswerRecord record;
    const uint16_t result = eng::EngQueryAnswer(0, record, code, answer_.topRow, typed_.c_str());
    cQRAnswer next = cQRAnswer::From(record);
    // The engine tells how many earlier answers this step made void, and they leave the item
    // first. A refused answer then leaves too, as Answer had recorded it before the step; answer_
    // is kept in that case, so it still matches the question on screen.
    CurrentItem().DropLast(next.discarded);
    if (result == eng::queryresult::kEnded) {
        ended_ = true;
        SetResult(3);
        EndDialog();
        return;
    }
    if (result == eng::queryresult::kNotAccepted) {
        CurrentItem().DropLast(1);
        ShowTextBox<cStopBox>(GetWindow(), qrdlg::kGroup, qrdlg::kNotAccepted);
        FocusItem(qrdlg::kRequest);
        if (field)
            field->SetSel(0, -1);
        return;
    }
    answer_ = std::move(next);
    complete_ = result == eng::queryresult::kComplete;
    EnableItem(qrdlg::kGo, complete_ ? 1 : 0);
    EnableItem(qrdlg::kAnswer, complete_ ? 0 : 1);
    if (complete_)
        EnableItem(qrdlg::kBack, 1);
    if (!answer_.alert.empty()) {
        const cString caption(kPlainStringGroup, kProgramCaptionString, GetAppResourceModule());
        cWarningBox(GetWindow(), answer_.alert.c_str(), caption.Text(), kBoxOk).Run();
    }
    if (ExpectsTyping(result)) {
        // ShowAnswer takes an empty list of values as the sign for typing, so any values that came
        // along are removed.
        answer_.values.clear();
        LimitTypedText(result);
    }
    ShowAnswer();
}

void cQRDlgDir::SetPrompt(const std::string& text)
{
    if (cEditField* prompt = FindEditItem(qrdlg::kPrompt)) {
        prompt->SetText(text.c_str());
        const auto end = int32_t(text.size());
        prompt->SetSel(end, end);
    }
}

void cQRDlgDir::ShowAnswer()
{
    SetPrompt(answer_.prompt);
    SetItemText(qrdlg::kQuestion, answer_.question.c_str());
    const bool recorded = HasCurrentItem() && CurrentItem().Count() > 0;
    EnableItem(qrdlg::kStartOver, recorded ? 1 : 0);
    EnableItem(qrdlg::kBack, recorded ? 1 : 0);
    EnableItem(qrdlg::kRecall, !recorded && CanRecall() ? 1 : 0);
    pending_ = 0;
    auto* list = dynamic_cast<cOwnerDrawQRListBox*>(FindListItem(qrdlg::kAnswers));
    if (!list)
        return;
    list->ClearEntries();
    const auto count = uint16_t(answer_.values.size());
    // With a default choice the user may press Go at once; pending_ keeps its number, and
    // AnswerPendingChoice sends it before the request is taken.
    if (count > 0 && answer_.defaultChoice) {
        EnableItem(qrdlg::kGo, 1);
        pending_ = answer_.defaultChoice;
    }
    // Unkeyed values of a field with an input template show in its form.
    std::unique_ptr<cInputTemplate> shape;
    if (!answer_.keyFlag && !answer_.inputTemplate.empty()) {
        shape = std::make_unique<cInputTemplate>(GetAppResourceModule());
        shape->SetTemplate(answer_.inputTemplate);
    }
    for (uint16_t i = 0; i < count; ++i) {
        std::string shown = answer_.values[i];
        if (shape)
            shape->FormatText(shown, answer_.values[i]);
        list->AddEntry(shown, answer_.descriptions[i], answer_.keyFlag);
    }
    if (count > 0) {
        // The selection counts from 1 within the page and topRow is the number of rows before it,
        // while the list counts from 0: selection 2 with topRow 10 is row 11, and 0 with 0 gives
        // -1, no selection.
        list->SetCurSel(int32_t(answer_.selection + answer_.topRow) - 1);
        FocusItem(qrdlg::kAnswers);
        choosing_ = true;
        return;
    }
    if (cEditField* field = FindEditItem(qrdlg::kRequest))
        field->SetText("");
    FocusItem(qrdlg::kRequest);
    choosing_ = false;
}

void cQRDlgDir::RecordAnswer(const std::string& text)
{
    eng::FieldId field = 0;
    // A field name is recorded as a token of its id. DecodeFieldTokens turns it back into the name
    // the field has at replay, so renaming a field does not break a recorded item. Text that names
    // no field is recorded as it is.
    if (answer_.tokens && eng::EngFindFieldId(session_->GetSessionNumber(), text.c_str(), field) == 0) {
        CurrentItem().AddString(FieldToken(field));
        return;
    }
    CurrentItem().AddString(text);
}

std::string cQRDlgDir::DecodeFieldTokens(const std::string& text) const
{
    int16_t field = 0;
    if (!ReadFieldToken(text, field))
        return text;
    std::array<char, 80> name{};
    if (eng::EngGetFieldName(session_->GetSessionNumber(), field, name) != 0 || !name[0])
        return cString(qrdlg::kGroup, qrdlg::kFieldGone, GetAppResourceModule()).Bytes();
    return name.data();
}

// Turns a recorded text into the code for the next step: the choice's number from 1, kTyped when
// there are no choices, or 0 when no choice has this text. With script texts Name and City, City
// gives 2. A typed text goes to typed_, from where StepSilently sends it.
uint16_t cQRDlgDir::MatchChoice(const std::string& text)
{
    if (answer_.values.empty()) {
        if (cEditField* field = FindEditItem(qrdlg::kRequest))
            field->SetText(text.c_str());
        typed_ = text;
        return eng::querycode::kTyped;
    }
    const std::string decoded = DecodeFieldTokens(text);
    for (size_t i = 0; i < answer_.scriptTexts.size(); ++i)
        if (answer_.scriptTexts[i] == decoded)
            return uint16_t(i + 1);
    return 0;
}

// Sends one replayed answer without touching the controls. It returns 0 to go on, 1 for a complete
// request, -1 for a refused answer and -2 for an alert, which a replay treats as a failure.
int16_t cQRDlgDir::StepSilently(int16_t code)
{
    const uint16_t top = code > int16_t(answer_.values.size()) ? uint16_t(code - 1) : 0;
    eng::QueryAnswerRecord record;
    const uint16_t result = eng::EngQueryAnswer(0, record, code, top, typed_.c_str());
    if (result == eng::queryresult::kNotAccepted)
        return -1;
    answer_ = cQRAnswer::From(record);
    if (result == eng::queryresult::kComplete)
        return 1;
    if (!answer_.alert.empty())
        return -2;
    if (ExpectsTyping(result))
        answer_.values.clear();
    return 0;
}

// Returns 0 once the request is complete, a number counted from 1 for the answer at which the
// replay failed, or -1 when the answers ran out before the request was complete.
int32_t cQRDlgDir::ReplayItem(const cQRScriptItem& item)
{
    for (size_t i = 0; i < item.Count(); ++i) {
        const uint16_t choice = MatchChoice(item.At(i));
        if (choice == 0)
            return int32_t(i + 1);
        const int16_t step = StepSilently(int16_t(choice));
        if (step == -1)
            return int32_t(i + 1);
        if (step == -2)
            return int32_t(i + 1 + answer_.discarded);
        if (step == 1)
            return 0;
    }
    return -1;
}

int32_t cQRDlgDir::RunRequest(cParsedRequest*& request, const cQRScriptItem& item)
{
    // Cleared first, so the caller finds null after a failed opening or replay; on success it gets
    // an object made with new, which it has to delete.
    request = nullptr;
    if (OpenQuerySession())
        return -1;
    const int32_t replayed = ReplayItem(item);
    if (replayed != 0) {
        EndQuery();
        return replayed;
    }
    std::vector<uint8_t> packed(answer_.count);
    eng::EngQueryTakeRequest(0, packed);
    ended_ = true;
    request = new cParsedRequest(session_, packed.data(), uint32_t(packed.size()));
    return 0;
}

// Joins the answers into one sentence and puts the failing one in angle brackets; failed counts
// from 1, so 2 marks the second answer. With -1 no answer is marked.
void cQRDlgDir::ShowReplayError(const cQRScriptItem& item, int32_t failed)
{
    cString text(qrdlg::kGroup, qrdlg::kReplayFailed, GetAppResourceModule());
    std::string message = text.Bytes();
    for (size_t i = 0; i < item.Count(); ++i) {
        std::string part = DecodeFieldTokens(item.At(i));
        part.erase(0, std::min(part.find_first_not_of(' '), part.size()));
        if (int32_t(i + 1) == failed)
            part = "<" + part + ">";
        if (!message.empty() && message.back() != ' ')
            message += ' ';
        message += part;
    }
    if (message.empty() || message.back() != '.')
        message += '.';
    const cString caption(kPlainStringGroup, kProgramCaptionString, GetAppResourceModule());
    cWarningBox(GetWindow(), message.c_str(), caption.Text(), kBoxOk).Run();
}

void cQRDlgDir::Rebuild()
{
    if (OpenQuerySession())
        return;
    cQRScriptItem& item = CurrentItem();
    const int32_t replayed = ReplayItem(item);
    if (replayed != 0) {
        ShowReplayError(item, replayed);
        // The answers before the failing one are kept: a failure at 3 keeps two. With -1 there is
        // no failing answer to cut at, and the item is emptied. The failed replay has left the
        // query part way, so a new one is opened and the shortened item replayed to bring the
        // engine level with it.
        item.CutTo(replayed > 0 ? size_t(replayed - 1) : 0);
        OpenQuerySession();
        ReplayItem(item);
    }
    complete_ = replayed == 0;
    EnableItem(qrdlg::kGo, complete_ ? 1 : 0);
    EnableItem(qrdlg::kAnswer, complete_ ? 0 : 1);
    ShowAnswer();
}

void cQRDlgDir::EndQuery()
{
    eng::EngQueryClose(0);
    ended_ = true;
}

void cQRDlgDir::Answer()
{
    cListBox* list = FindListItem(qrdlg::kAnswers);
    if (choosing_ && list) {
        const int32_t selected = list->GetCurSel();
        if (selected < 0 || size_t(selected) >= answer_.scriptTexts.size())
            return;
        // The answer is recorded before the step because Step drops discarded or refused answers
        // from the end of the item. The engine counts choices from 1, so row 0 is sent as 1.
        RecordAnswer(answer_.scriptTexts[size_t(selected)]);
        Step(int16_t(selected + 1));
        return;
    }
    cString text;
    if (cEditField* field = FindEditItem(qrdlg::kRequest))
        field->GetText(text);
    typed_ = text.Bytes();
    CurrentItem().AddString(typed_);
    Step(eng::querycode::kTyped);
}

void cQRDlgDir::AnswerPendingChoice()
{
    // pending_ counts from 1 and 0 means none, so a number equal to the size is still valid: 3 of
    // three choices reads index 2.
    if (!pending_ || pending_ > answer_.scriptTexts.size())
        return;
    RecordAnswer(answer_.scriptTexts[pending_ - 1]);
    eng::QueryAnswerRecord record;
    const uint16_t result = eng::EngQueryAnswer(0, record, int16_t(pending_), 0, "");
    answer_ = cQRAnswer::From(record);
    complete_ = result == eng::queryresult::kComplete;
    ShowAnswer();
    pending_ = 0;
}

void cQRDlgDir::Go()
{
    AnswerPendingChoice();
    // Go is offered only for a complete request; a command that comes
    // anyway carries nothing out.
    if (!complete_)
        return;
    std::vector<uint8_t> packed(answer_.count);
    const eng::Status status = eng::EngQueryTakeRequest(0, packed);
    // Taking the request counts as the end of the query, whatever the status. A declined question
    // or a refusal therefore goes through Rebuild, which opens a new query and replays the item.
    ended_ = true;
    complete_ = false;
    if (status == eng::status::kConfirmRequest &&
        ShowTextBox<cQuestionBox>(GetWindow(), qrdlg::kGroup, qrdlg::kConfirm, {}, kBoxYesNo) != kBoxAnswerYes) {
        Rebuild();
        return;
    }
    if (status != 0 && status != eng::status::kConfirmRequest) {
        ShowTextBox<cStopBox>(GetWindow(), qrdlg::kGroup, qrdlg::kNotAccepted);
        Rebuild();
        return;
    }
    SetResult(2);
    // Ownership of the item passes to script_, so a new empty one is put in its place at once.
    script_.Append(std::move(item_));
    item_ = std::make_unique<cQRScriptItem>();
    EndDialog();
}

bool cQRDlgDir::CanRecall() const
{
    const cQRScript* last = database_->GetLastScript();
    return last && last->Count() > 0 && last->At(0).Count() > 0;
}

void cQRDlgDir::Recall()
{
    if (!CanRecall())
        return;
    CurrentItem() = database_->GetLastScript()->At(0);
    Rebuild();
    if (complete_)
        FocusItem(qrdlg::kGo);
}

void cQRDlgDir::ContinueAsScript()
{
    // A refusal has been told the user.
    if (session_->HasItemsOfKind(eng::rightsmask::kScripts) != eng::status::kOk)
        return;
    continueAsScript_ = true;
    if (cQRScript* pending = database_->GetPendingScript()) {
        script_.Append(std::make_unique<cQRScriptItem>(CurrentItem()));
        pending->CopyFrom(script_);
    }
    SetResult(3);
    EndQuery();
    EndDialog();
}

bool cQRDlgDir::HandleListChar(uint16_t character)
{
    cListBox* list = FindListItem(qrdlg::kAnswers);
    if (!choosing_ || !list || character < 0x20 || character > 0xFF)
        return false;
    const auto lower = [](char c) { return char(std::tolower(uint8_t(c))); };
    const char typed = lower(char(character));
    // A keyed choice is picked by its key; any other by its first letter,
    // the next one after the selection first.
    const auto count = int32_t(answer_.values.size());
    const int32_t from = list->GetCurSel();
    for (int32_t step = 1; step <= count; ++step) {
        // The search wraps round and tries the selected row last. With four rows and row 3
        // selected, step 1 gives (3 + 1 + 4) % 4 = 0 and step 4 comes back to 3.
        const int32_t at = (from + step + count) % count;
        const std::string& value = answer_.values[size_t(at)];
        const size_t first = answer_.keyFlag ? 0 : value.find_first_not_of(' ');
        if (first < value.size() && lower(value[first]) == typed) {
            list->SetCurSel(at);
            return true;
        }
    }
    return false;
}

void cQRDlgDir::OnListDoubleClick(cView*)
{
    if (choosing_)
        Answer();
}

uint16_t cQRDlgDir::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case qrdlg::kAnswer: Answer(); return 1;
    case qrdlg::kBack:
        // ShowAnswer, called at the end of Step, reads the item's count to enable Back and Start
        // Over, so the answer has to be dropped first.
        CurrentItem().DropLast(1);
        Step(eng::querycode::kBack);
        return 1;
    case qrdlg::kRecall: Recall(); return 1;
    case qrdlg::kContinueAsScript: ContinueAsScript(); return 1;
    case qrdlg::kStartOver:
        CurrentItem().Clear();
        EnableItem(qrdlg::kStartOver, 0);
        Step(eng::querycode::kStart);
        return 1;
    case qrdlg::kGo: Go(); return 1;
    case qrdlg::kCancel:
    case qrdlg::kClose:
        SetResult(3);
        EndQuery();
        EndDialog();
        return 1;
    default: return cBaseDialog::DoCommand(command, source, value);
    }
}
