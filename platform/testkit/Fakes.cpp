// The fakes.
#include "platform/testkit/Fakes.h"

#include "platform/win/Constants.h"

namespace testkit {

FakeClock::FakeClock(uint32_t start) : now_(start), previous_(SetTickSource(this)) {}
FakeClock::~FakeClock()
{
    SetTickSource(previous_);
}

FakeKeyboard::FakeKeyboard() : previous_(SetKeySource(this)) {}
FakeKeyboard::~FakeKeyboard()
{
    SetKeySource(previous_);
}

FakeClipboard::FakeClipboard() : previous_(SetClipboardStore(this)) {}
FakeClipboard::~FakeClipboard()
{
    SetClipboardStore(previous_);
}

bool FakeClipboard::Get(const std::string& type, cClipBytes& bytes) const
{
    auto it = data_.find(type);
    if (it == data_.end())
        return false;
    bytes = it->second;
    return true;
}

FakeFileChooser::FakeFileChooser() : previous_(SetFileChooser(this)) {}
FakeFileChooser::~FakeFileChooser()
{
    SetFileChooser(previous_);
}

bool FakeFileChooser::Choose(const Request& request, cString& path)
{
    requests_.push_back(request);
    while (!answers_.empty()) {
        const std::string answer = answers_.front();
        answers_.pop_front();
        if (answer.empty())
            return false;
        if (!request.validate || request.validate(cString(answer))) {
            path = cString(answer);
            return true;
        }
    }
    return false;
}

FakeSecretStore::FakeSecretStore() : previous_(SetSecretStore(this)) {}
FakeSecretStore::~FakeSecretStore()
{
    SetSecretStore(previous_);
}

bool FakeSecretStore::Get(const char* key, cString& value) const
{
    auto it = secrets_.find(key);
    if (it == secrets_.end())
        return false;
    value = it->second.c_str();
    return true;
}

BeepCounter::BeepCounter() : previous_(SetBeepHandler([this](uint16_t) { ++count_; })) {}

BeepCounter::~BeepCounter()
{
    SetBeepHandler(std::move(previous_));
}

FakeCommonDialogs::FakeCommonDialogs() : previous_(SetCommonDialogs(this)) {}

FakeCommonDialogs::~FakeCommonDialogs()
{
    SetCommonDialogs(previous_);
}

void FakeCommonDialogs::Show(const cCommonDialogHook& hook)
{
    if (!hook)
        return;
    hookAnswers.push_back(hook(window, WM_SHOWWINDOW, 1, 0));
    if (pressHelp_)
        hookAnswers.push_back(hook(window, WM_COMMAND, IDC_COMMDLG_HELP, 0));
}

bool FakeCommonDialogs::ChooseFont(cChooseFontRecord& record)
{
    fontRequests.push_back(record);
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
    if (custom >= 0 && record.customColors && size_t(custom) < cChooseColorRecord::kCustomColors)
        record.customColors[custom] = color;
    return true;
}

NoPrinter::NoPrinter() : previous_(SetPrinterSource(this)) {}

NoPrinter::~NoPrinter()
{
    SetPrinterSource(previous_);
}

}  // namespace testkit
