// The fakes.
#include "platform/testkit/Fakes.h"

#include "platform/win/Constants.h"

namespace testkit {

bool FakeClipboard::Get(const std::string& type, cClipBytes& bytes) const
{
    auto it = data_.find(type);
    if (it == data_.end())
        return false;
    bytes = it->second;
    return true;
}

bool FakeFileChooser::Choose(const Request& request, cString& path)
{
    // The request is kept before an answer is sought, so cancelled choices are recorded too.
    requests_.push_back(request);
    while (!answers_.empty()) {
        const std::string answer = answers_.front();
        answers_.pop_front();
        if (answer.empty())
            return false;
        // A path the validator turns down is used up and the next one is tried, as if the user
        // chose again in the same dialog. With "a" refused and "b" accepted, one call consumes
        // both and answers "b".
        if (!request.validate || request.validate(cString(answer))) {
            path = cString(answer);
            return true;
        }
    }
    return false;
}

bool FakeSecretStore::Get(const char* key, cString& value) const
{
    auto it = secrets_.find(key);
    if (it == secrets_.end())
        return false;
    value = it->second.c_str();
    return true;
}

void FakeCommonDialogs::Show(const cCommonDialogHook& hook)
{
    if (!hook)
        return;
    // The hook runs before the caller looks for a queued answer, so its answers are kept even when
    // the dialog is then cancelled.
    hookAnswers.push_back(hook(window, WM_SHOWWINDOW, 1, 0));
    if (pressHelp_)
        hookAnswers.push_back(hook(window, WM_COMMAND, IDC_COMMDLG_HELP, 0));
}

bool FakeCommonDialogs::ChooseFont(cChooseFontRecord& record)
{
    fontRequests.push_back(record);
    // The record holds only a pointer to the caller's font, which a confirmed answer overwrites
    // below; this copy keeps the font as it was offered.
    fontsGiven.push_back(record.logFont ? *record.logFont : cLogFont());
    Show(record.hook);
    if (fonts_.empty())
        return false;
    const FontAnswer answer = fonts_.front();
    fonts_.pop_front();
    if (record.logFont)
        *record.logFont = answer.font;
    record.colors = answer.color;
    return true;
}

bool FakeCommonDialogs::ChooseColor(cChooseColorRecord& record)
{
    colorRequests.push_back(record);
    Show(record.hook);
    if (colors_.empty())
        return false;
    const auto [color, custom] = colors_.front();
    colors_.pop_front();
    record.rgbResult = color;
    // The slot must lie within the caller's array; -1 or a slot past the end leaves the custom
    // colours alone.
    if (custom >= 0 && record.customColors && size_t(custom) < cChooseColorRecord::kCustomColors)
        record.customColors[custom] = color;
    return true;
}

FakePrinters::FakePrinters()
{
    cPrinterDescription printer;
    printer.name = "Test Printer";
    printer.paperCodes = {kPaperLetter, kPaperLegal, kPaperA4};
    printers.push_back(printer);
    defaultName = printer.name;
}

cPrintDialogAnswer FakePrintDialogs::RunPrintDialog(cPrintDialogRecord& record)
{
    offeredChoices.push_back(record.choices);
    // Any other answer leaves the setup and the choice untouched.
    if (answer != cPrintDialogAnswer::Print && answer != cPrintDialogAnswer::Preview)
        return answer;
    cPrintSetup& setup = *record.setup;
    setup.SetCopies(copies);
    setup.SetCollate(collate);
    // Either end being non-zero makes a range: 0 to 0 prints every page, 2 to 5 sets the range.
    setup.SetHasPageRange(fromPage != 0 || toPage != 0);
    setup.SetPageRange(fromPage, toPage);
    setup.SetOutputFile(outputFile.c_str());
    if (!record.choices.empty())
        record.choice = choice;
    return answer;
}

bool FakePrintDialogs::RunPrintSetupDialog(cWindow*, cPrintSetup& setup)
{
    ++setupDialogs;
    if (!setupChoosesPaper)
        return false;
    setup.SetPaperCode(setupPaper);
    setup.SetOrientation(setupOrientation);
    return true;
}

}  // namespace testkit
