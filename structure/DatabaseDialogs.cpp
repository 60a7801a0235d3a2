// The database texts dialog, the protection dialog with its prompt, the
// row order and visible columns of the field table, and the database's
// formats.
#include "structure/DatabaseDialogs.h"

#include "core/Constants.h"
#include "core/MessageBox.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Constants.h"
#include "structure/Constants.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cstring>
#include <string>
#include <vector>

using namespace structure;

namespace {

bool Tell(cWindow* window, uint16_t number, int16_t group, uint16_t buttons = kBoxOk)
{
    cWarningBox box(window, number, group, kProgramCaptionString, kPlainStringGroup, buttons);
    return box.Run() == kBoxAnswerYes;
}

// The typed text, wiped from the edit once read.
cString TakeSecret(cBaseDialog& dialog, uint16_t id)
{
    cString text;
    dialog.GetItemText(id, text);
    dialog.SetItemText(id, "");
    return text;
}

}  // namespace

// ---- Database texts -------------------------------------------------------------

cDatabaseTextsDlg::cDatabaseTextsDlg(cWindow* owner, cEngineSession& session)
    : cStructureDialog(owner, kTemplateDatabaseTexts), session_(session)
{
    SetTextLimit(kTextEdit, kFirstLimit);
    SetTextLimit(kTextEdit + 1, kSecondLimit);
}

uint16_t cDatabaseTextsDlg::Run()
{
    cString first;
    cString second;
    session_.GetTextPair(first, second);
    SetItemText(kTextEdit, first.Text());
    SetItemText(kTextEdit + 1, second.Text());
    return cStructureDialog::Run();
}

bool cDatabaseTextsDlg::Accept()
{
    session_.SetTextPair(TrimmedText(kTextEdit), TrimmedText(kTextEdit + 1));
    return true;
}

// ---- Protection -------------------------------------------------------------------------

cPasswordOptionsDlg::cPasswordOptionsDlg(cWindow* owner, cEngineSession& session)
    : cStructureDialog(owner, kTemplatePasswordOptions), session_(session)
{
    cString none;
    session_.GetKeyedText(none, &attributes_);
    wasProtected_ = (attributes_ & kProtectedBit) != 0;
    SetTextLimit(kPasswordEdit, int32_t(eng::entries::kMaxPasswordLength));
    SetTextLimit(kPasswordAgainEdit, int32_t(eng::entries::kMaxPasswordLength));
    for (uint16_t box = kFirstOptionBox; box <= kLastOptionBox; ++box)
        if (FindItem(box))
            SetItemCheck(box, !(attributes_ & (1u << (box - kFirstOptionBox))));
    SetItemCheck(kProtectBox, wasProtected_);
}

uint16_t cPasswordOptionsDlg::Run()
{
    if (wasProtected_ && !KnowsCurrentText())
        return 0;
    return cStructureDialog::Run();
}

bool cPasswordOptionsDlg::KnowsCurrentText()
{
    for (int attempt = 0; attempt < kTries; ++attempt) {
        cBaseDialog prompt(GetWindow(), 1);
        prompt.LoadTemplate(kTemplatePasswordPrompt);
        prompt.SetTextLimit(kTextEdit, int32_t(eng::entries::kMaxPasswordLength));
        prompt.Execute();
        if (prompt.GetResult() != kCmdOk)
            return false;
        if (session_.VerifyKeyedText(TakeSecret(prompt, kTextEdit)))
            return true;
        Tell(GetWindow(), msg::kWrongProtection, kGroupMemberTexts);
    }
    Tell(GetWindow(), msg::kTooManyTries, kGroupMemberTexts);
    return false;
}

bool cPasswordOptionsDlg::Accept()
{
    cString text;
    cString again;
    GetItemText(kPasswordEdit, text);
    GetItemText(kPasswordAgainEdit, again);
    if (!(text == again)) {
        Tell(GetWindow(), msg::kPasswordsDiffer, kGroupMemberTexts);
        return false;
    }
    const bool protect = IsItemChecked(kProtectBox) != 0;
    if (protect && !wasProtected_) {
        if (cString(text).Trim().IsEmpty()) {
            Tell(GetWindow(), msg::kProtectionNeeded, kGroupMemberTexts);
            return false;
        }
        cQuestionBox box(GetWindow(), msg::kConfirmProtection, kGroupFieldMessages, kProgramCaptionString,
                         kPlainStringGroup, kBoxYesNo);
        if (box.Run() != kBoxAnswerYes)
            return false;
    }
    Store();
    return true;
}

void cPasswordOptionsDlg::Store()
{
    uint32_t attributes = 0;
    for (uint16_t box = kFirstOptionBox; box <= kLastOptionBox; ++box)
        if (FindItem(box) && !IsItemChecked(box))
            attributes |= 1u << (box - kFirstOptionBox);
    const bool protect = IsItemChecked(kProtectBox) != 0;
    if (protect)
        attributes |= kProtectedBit;
    cString text = TakeSecret(*this, kPasswordEdit);
    text.Trim();
    SetItemText(kPasswordAgainEdit, "");
    eng::Status status = 0;
    if (!protect)
        status = session_.SetKeyedText(cString(), &attributes);
    else if (!text.IsEmpty())
        status = session_.SetKeyedText(text, &attributes);
    else
        status = session_.SetKeyedAttributes(attributes);
    CheckEngineStatus(session_.GetSessionNumber(), status);
}

// ---- Row order ------------------------------------------------------------------------------

cRowOrderDlg::cRowOrderDlg(cWindow* owner, uint16_t order)
    : cStructureDialog(owner, kTemplateRowOrder), order_(order)
{
    SelectRadioButton(uint16_t(kOrderButtonBase + order));
}

bool cRowOrderDlg::Accept()
{
    const uint16_t button = GetSelectedRadio(kButtonGroup);
    if (button >= kOrderButtonBase && button < kOrderButtonBase + kRowOrders)
        order_ = uint16_t(button - kOrderButtonBase);
    return true;
}

uint16_t RunPasswordOptions(cWindow* owner, cEngineSession& session)
{
    cPasswordOptionsDlg dialog(owner, session);
    return dialog.Run();
}

// ---- Visible columns ---------------------------------------------------------------------

cVisibleColumnsDlg::cVisibleColumnsDlg(cWindow* owner, uint32_t mask)
    : cStructureDialog(owner, kTemplateVisibleColumns), mask_(mask)
{
    for (uint16_t bit = 0; bit < kColumnBoxes; ++bit)
        if (FindItem(uint16_t(kColumnBoxBase + bit)))
            SetItemCheck(uint16_t(kColumnBoxBase + bit), (mask & (1u << bit)) != 0);
}

bool cVisibleColumnsDlg::Accept()
{
    mask_ = 1;
    for (uint16_t bit = 0; bit < kColumnBoxes; ++bit)
        if (FindItem(uint16_t(kColumnBoxBase + bit)) && IsItemChecked(uint16_t(kColumnBoxBase + bit)))
            mask_ |= 1u << bit;
    return true;
}

// ---- Database formats ----------------------------------------------------------------------

cDatabaseFormatDlg::cDatabaseFormatDlg(cWindow* owner, cEngineDatabase& database, cEngineSession& session)
    : cStructureDialog(owner, kTemplateDatabaseFormats), database_(database), session_(session)
{
    SetTextLimit(kSymbolEdit, kSymbolLimit);
}

uint16_t cDatabaseFormatDlg::Run()
{
    database_.GetFieldSet(block_);
    Fill();
    FillSortOrders();
    return cStructureDialog::Run();
}

void cDatabaseFormatDlg::Fill()
{
    const eng::FormatBlock& b = block_;
    SelectRadioButton(b.numberStyle3 ? kSystemNumberStyle : uint16_t(kNumberStyleBase + b.numberStyle));
    SelectRadioButton(uint16_t(kSymbolPlaceBase + b.symbolPosition));
    SetItemCheck(kSymbolBlankBox, b.symbolBlank == 1);
    SetItemText(kSymbolEdit, std::string(b.currency, strnlen(b.currency, sizeof b.currency)).c_str());
    FillFromGroup(kMoneyDecimalsList, kGroupDecimals, int32_t(b.moneyDecimals) - 1);
    // Both lists count from 0 for format 1.
    FillFromGroup(kDateFormatList, kGroupDateFormats,
                  b.dateFormatHigh ? b.dateFormatHigh + kPlainDateFormats - 1 : int32_t(b.dateFormat) - 1, 0);
    FillFromGroup(kTimeFormatList, kGroupTimeFormats,
                  b.timeFormat4 ? kSystemTimeFormat - 1 : int32_t(b.timeFormat) - 1, 0);
}

void cDatabaseFormatDlg::FillSortOrders()
{
    const std::vector<std::string> names = session_.ReadNameList1159();
    uint16_t current = session_.GetValue1216();
    if (current >= names.size())
        current = 0;
    // Once another order is chosen, the first is no longer offered.
    cListBox& list = *FindListItem(kSortOrderList);
    for (size_t position = current ? 1 : 0; position < names.size(); ++position)
        list.SetItemData(list.AddString(names[position].c_str()), uint32_t(position));
    for (int32_t index = 0; index < list.GetCount(); ++index)
        if (list.GetItemData(index) == current)
            list.SetCurSel(index);
    openingOrder_ = current;
}

uint16_t cDatabaseFormatDlg::ChosenOrder()
{
    const cListBox& list = *FindListItem(kSortOrderList);
    const int32_t index = list.GetCurSel();
    return index < 0 ? openingOrder_ : uint16_t(list.GetItemData(index));
}

bool cDatabaseFormatDlg::Accept()
{
    const bool reorder = ChosenOrder() != openingOrder_;
    if (reorder && !Tell(GetWindow(), msg::kConfirmSortOrder, kGroupFieldMessages, kBoxYesNo))
        return false;
    StoreBlock();
    database_.PutFieldSet(block_);
    if (reorder)
        session_.SetValue1217(ChosenOrder());
    return true;
}

void cDatabaseFormatDlg::StoreBlock()
{
    eng::FormatBlock& b = block_;
    const uint16_t style = GetSelectedRadio(kNumberStyleGroup);
    b.numberStyle3 = style == kSystemNumberStyle;
    if (!b.numberStyle3)
        b.numberStyle = uint8_t(style - kNumberStyleBase);
    b.symbolPosition = uint8_t(GetSelectedRadio(kSymbolPlaceGroup) - kSymbolPlaceBase);
    b.symbolBlank = IsItemChecked(kSymbolBlankBox) ? 1 : 2;
    const cString symbol = TrimmedText(kSymbolEdit);
    std::memset(b.currency, 0, sizeof b.currency);
    std::memcpy(b.currency, symbol.Text(), std::min<size_t>(symbol.Length(), kSymbolLimit));
    b.moneyDecimals = uint8_t(std::max(FindListItem(kMoneyDecimalsList)->GetCurSel(), 0) + 1);
    const int32_t date = std::max(FindListItem(kDateFormatList)->GetCurSel(), 0) + 1;
    b.dateFormatHigh = date > kPlainDateFormats ? uint8_t(date - kPlainDateFormats) : 0;
    if (!b.dateFormatHigh)
        b.dateFormat = uint8_t(date);
    const int32_t time = std::max(FindListItem(kTimeFormatList)->GetCurSel(), 0) + 1;
    b.timeFormat4 = time == kSystemTimeFormat;
    if (!b.timeFormat4)
        b.timeFormat = uint8_t(time);
}

// ---- Write safety ---------------------------------------------------------------------------

namespace {

constexpr std::array<std::pair<uint16_t, uint16_t>, 3> kSafetyButtons = {
    {{0, kSafetyButtonFast}, {2, kSafetyButtonSafest}, {1, kSafetyButtonNormal}}};

}  // namespace

cEngineOptionDlg::cEngineOptionDlg(cWindow* owner, cEngineSession& session)
    : cStructureDialog(owner, kTemplateEngineOption), session_(session)
{
}

uint16_t cEngineOptionDlg::Run()
{
    const eng::SessionNumber sn = session_.GetSessionNumber();
    CheckEngineStatus(sn, eng::EngGetWriteSafety(sn, value_));
    for (auto [value, button] : kSafetyButtons)
        if (value == value_)
            SelectRadioButton(button);
    return cStructureDialog::Run();
}

bool cEngineOptionDlg::Accept()
{
    const uint16_t button = GetSelectedRadio(kButtonGroup);
    for (auto [value, chosen] : kSafetyButtons) {
        if (chosen != button || value == value_)
            continue;
        const eng::SessionNumber sn = session_.GetSessionNumber();
        const eng::Status status = eng::EngSetWriteSafety(sn, value);
        if (status != eng::status::kOptionForOthersLater)
            CheckEngineStatus(sn, status);
        if (status) {
            Tell(GetWindow(), msg::kSafetyForOthersLater, kGroupFieldMessages);
        } else {
            cInfoBox box(GetWindow(), msg::kSafetyChanged, kGroupFieldMessages, kProgramCaptionString,
                         kPlainStringGroup, kBoxOk);
            box.Run();
        }
    }
    return true;
}
