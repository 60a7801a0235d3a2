// Fakes of the services the program polls or asks: each installs itself
// for its lifetime and puts back what was there before. The message box has
// its own (cMessageBoxScript, with the message box).
#pragma once

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/CommonDialog.h"
#include "platform/ksscl/FileDialog.h"
#include "platform/ksscl/PrintDialog.h"
#include "platform/ksscl/PrintSetup.h"
#include "platform/ksscl/PrinterContext.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/secret/SecretStore.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Tick.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testkit {

// A clock that moves only when told.
class FakeClock : public cTickSource {
public:
    explicit FakeClock(uint32_t start = 1000) : now_(start) {}
    uint32_t Now() const override { return now_; }
    void Advance(uint32_t ms) { now_ += ms; }
    void Set(uint32_t now) { now_ = now; }

private:
    uint32_t now_;
    cReplacement<cTickSource*> installed_{SetTickSource, this};
};

// Keys held down and presses waiting to be polled, as the test says.
class FakeKeyboard : public cKeySource {
public:
    bool IsDown(uint16_t key) const override { return down_.count(key) > 0; }
    bool TakePress(uint16_t key) override { return pressed_.erase(key) > 0; }
    void Hold(uint16_t key) { down_.insert(key); }
    void Release(uint16_t key) { down_.erase(key); }
    void Press(uint16_t key) { pressed_.insert(key); }

private:
    std::set<uint16_t> down_;
    std::set<uint16_t> pressed_;
    cReplacement<cKeySource*> installed_{SetKeySource, this};
};

// A clipboard of the test's own.
class FakeClipboard : public cClipboardStore {
public:
    void Replace(const std::map<std::string, cClipBytes>& data) override { data_ = data; }
    bool Has(const std::string& type) const override { return data_.count(type) > 0; }
    bool Get(const std::string& type, cClipBytes& bytes) const override;
    const std::map<std::string, cClipBytes>& Data() const { return data_; }

private:
    std::map<std::string, cClipBytes> data_;
    cReplacement<cClipboardStore*> installed_{SetClipboardStore, this};
};

// Answers file dialogs with the queued paths (an empty one cancels); every
// request is kept. With no answer left it cancels.
class FakeFileChooser : public cFileChooser {
public:
    bool Choose(const Request& request, cString& path) override;
    void Answer(const char* path) { answers_.emplace_back(path); }
    const std::vector<Request>& Requests() const { return requests_; }

private:
    std::deque<std::string> answers_;
    std::vector<Request> requests_;
    cReplacement<cFileChooser*> installed_{SetFileChooser, this};
};

class FakeSecretStore : public cSecretStore {
public:
    bool Get(const char* key, cString& value) const override;
    void Set(const char* key, const char* value) override { secrets_[key] = value ? value : ""; }
    void Remove(const char* key) override { secrets_.erase(key); }

private:
    std::map<std::string, std::string> secrets_;
    cReplacement<cSecretStore*> installed_{SetSecretStore, this};
};

// Counts the bells rung.
class BeepCounter {
public:
    int Count() const { return count_; }

private:
    int count_ = 0;
    cReplacement<cBeepHandler> installed_{SetBeepHandler, [this](uint16_t) { ++count_; }};
};

// Answers the common dialogs for the user. Each run calls the hook as the
// dialog shows (with WM_SHOWWINDOW, on a window of the given frame), then,
// when asked, presses Help, then confirms with the queued answer or
// cancels when none is left. The records it was given are kept, and the
// logical font each font record carried.
class FakeCommonDialogs : public cCommonDialogs {
public:
    class Window : public cCommonDialogWindow {
    public:
        cRect GetScreenFrame() const override { return frame; }
        void MoveTo(int32_t x, int32_t y) override { frame = cRect::FromSize(x, y, frame.Width(), frame.Height()); }
        void SetTitle(const char* text) override { title = text; }
        cRect frame{0, 0, 300, 200};
        cString title;
    };
    struct FontAnswer {
        cLogFont font;
        uint32_t color = 0;
    };

    bool ChooseFont(cChooseFontRecord& record) override;
    bool ChooseColor(cChooseColorRecord& record) override;

    void AnswerFont(const cLogFont& font, uint32_t color) { fonts_.push_back({font, color}); }
    // A confirmed colour; custom colour slot `custom` (if not -1) becomes it too.
    void AnswerColor(uint32_t color, int custom = -1) { colors_.push_back({color, custom}); }
    void PressHelp(bool press = true) { pressHelp_ = press; }

    Window window;
    std::vector<cChooseFontRecord> fontRequests;
    std::vector<cLogFont> fontsGiven;
    std::vector<cChooseColorRecord> colorRequests;
    std::vector<uint16_t> hookAnswers;

private:
    void Show(const cCommonDialogHook& hook);

    std::deque<FontAnswer> fonts_;
    std::deque<std::pair<uint32_t, int>> colors_;
    bool pressHelp_ = false;
    cReplacement<cCommonDialogs*> installed_{SetCommonDialogs, this};
};

// No default printer at all.
class NoPrinter : public cPrinterSource {
public:
    std::unique_ptr<cDeviceContext> CreateDefaultPrinterContext() override { return nullptr; }
    std::unique_ptr<cDeviceContext> CreatePrinterContext(const cPrintSetup&) override { return nullptr; }

private:
    cReplacement<cPrinterSource*> installed_{SetPrinterSource, this};
};

// The system's printers, as the test lists them; the first is the default
// unless told otherwise. A new one lists one letter printer of 300 dpi.
class FakePrinters : public cPrinterCatalog {
public:
    FakePrinters();
    std::vector<cPrinterDescription> ListPrinters() override { return printers; }
    cString GetDefaultPrinterName() override { return defaultName; }

    std::vector<cPrinterDescription> printers;
    cString defaultName;

private:
    cReplacement<cPrinterCatalog*> installed_{SetPrinterCatalog, this};
};

// A print system with no queues: no printer and no default, so that only
// the PDF file is left to print to.
class NoPrintQueues : public cPrinterCatalog {
public:
    std::vector<cPrinterDescription> ListPrinters() override { return {}; }
    cString GetDefaultPrinterName() override { return cString(); }

private:
    cReplacement<cPrinterCatalog*> installed_{SetPrinterCatalog, this};
};

// Answers the print dialogs as the test tells: the choices the user makes
// go into the setup; what the dialogs were offered is kept.
class FakePrintDialogs : public cPrintDialogs {
public:
    cPrintDialogAnswer RunPrintDialog(cPrintDialogRecord& record) override;
    bool RunPrintSetupDialog(cWindow*, cPrintSetup& setup) override;

    cPrintDialogAnswer answer = cPrintDialogAnswer::Print;
    uint16_t copies = 1;
    bool collate = false;
    // 0 to 0: every page.
    uint16_t fromPage = 0;
    uint16_t toPage = 0;
    int16_t choice = 0;
    std::string outputFile;
    // The printer and paper the setup dialog chooses; false cancels it.
    bool setupChoosesPaper = true;
    uint16_t setupPaper = kPaperA4;
    uint16_t setupOrientation = kOrientationPortrait;

    std::vector<std::vector<cString>> offeredChoices;
    int setupDialogs = 0;

private:
    cReplacement<cPrintDialogs*> installed_{SetPrintDialogs, this};
};

}  // namespace testkit
