// Every box here takes its caption from the reserve, which preloaded it so
// that a box can still be captioned when memory is short. Failures while
// disabling or enabling the windows never stop a box.
#include "core/ErrorReporter.h"

#include "core/AppServices.h"
#include "core/BaseDialog.h"
#include "core/Constants.h"
#include "core/MemoryReserve.h"
#include "core/ScopedPointer.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Application.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/String.h"
#include "platform/kssel/CatchFrame.h"
#include "platform/kssel/TaskExceptionState.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// A dialog object on the application for the time of each error box; it is
// never shown, but when even it cannot be built the emergency box follows.
class cErrorMessageDlg : public cBaseDialog {
public:
    cErrorMessageDlg() : cBaseDialog(nullptr, 1) {}
};

cEngineExceptionKinds& EngineKinds()
{
    static cEngineExceptionKinds kinds;
    return kinds;
}

bool IsKind(const cClassDescriptor* descriptor, const cExceptionObject& e)
{
    return descriptor && IsKindOf(descriptor, e);
}

// The exception as the class the descriptor stands for, or none.
template <class T>
const T* AsKind(const cClassDescriptor* descriptor, const cExceptionObject& e)
{
    return IsKind(descriptor, e) ? static_cast<const T*>(&e) : nullptr;
}

template <class T>
const T* AsKind(const cExceptionObject& e)
{
    return AsKind<T>(T::ClassDescriptor(), e);
}

// Passes the exception on to the next outer handler; returns only when an
// exception specification rejected it.
void PassOn(const cExceptionObject& e)
{
    ThrowException(e);
}

cShortString Decimal(uint32_t value)
{
    cShortString text;
    text.FormatLong(int32_t(value));
    return text;
}

// Runs the action in a protected block that takes any failure.
template <class Action>
void Swallowing(Action action)
{
    try {
        cCatchFrame frame;
        action();
    } catch (...) {
        AcceptAnyException();
    }
}

void DisableWindows()
{
    if (cAppServices* application = GetAppServices())
        Swallowing([application] { application->DisableAppWindows(); });
}

void EnableWindows()
{
    if (cAppServices* application = GetAppServices())
        Swallowing([application] { application->EnableAppWindows(1); });
}

// The box with the windows disabled around it.
void ShowModalBox(const char* text, uint16_t style)
{
    DisableWindows();
    ShowMessageBox(text, GetErrorCaption().Text(), style);
    EnableWindows();
}

// The detail text, empty when it cannot be loaded.
cLongString DetailText(uint16_t detail, const cModule* module)
{
    cLongString text;
    Swallowing([&] { text.LoadResource(kDetailGroup, detail, module); });
    return text;
}

bool ReportsLowMemory(uint16_t number)
{
    return number == kMessageLowMemory || number == kMessageMemoryShort || number == kMessageOutOfMemoryShown;
}

// The last box: shown from the preloaded texts with the last reserve given
// up, when no error box could be built. The program goes on after the
// termination that follows, so its windows come back.
void ShowEmergencyBox()
{
    GiveUpEmergencyReserve();
    DisableWindows();
    ShowMessageBox(GetEmergencyText().Text(), GetErrorCaption().Text(), kBoxSystemModal | kBoxIconStop);
    EnableWindows();
}

uint16_t ReportEngineError(const cMessageException& e)
{
    switch (e.GetNumber()) {
    case eng::status::kCancelled:
        return eng::status::kCancelled;
    case eng::status::kDiskFull:
        return ShowMessage(kMessageDiskFull);
    default:
        return ShowEngineErrorMessage(e);
    }
}

uint16_t ReportFrameworkException(const cException& e)
{
    const uint16_t number = e.MessageNumber();
    switch (e.Fatality()) {
    case ExceptionFatality::PassOn:
        PassOn(e);
        return 0;
    case ExceptionFatality::None:
        return ShowMessage(number);
    case ExceptionFatality::Fatal:
        ShowMessage(number);
        TerminateProgram(number);
    case ExceptionFatality::Terminal:
        ShowMessage(number);
        ThrowException(cFatalErrorException(number));
        return 0;
    }
    return 0;
}

}  // namespace

void SetEngineExceptionKinds(const cEngineExceptionKinds& kinds)
{
    EngineKinds() = kinds;
}

uint16_t ReportException(const cExceptionObject& e, uint16_t)
{
    const cEngineExceptionKinds& engine = EngineKinds();
    if (IsKind(cTerminateException::ClassDescriptor(), e)) {
        PassOn(e);
        return 0;
    }
    if (const auto* fatal = AsKind<cFatalErrorException>(e))
        TerminateProgram(fatal->GetNumber());
    if (IsKind(engine.fatal, e)) {
        PassOn(e);
        return 0;
    }
    if (const auto* engineError = AsKind<cMessageException>(engine.error, e))
        return ReportEngineError(*engineError);
    if (const auto* message = AsKind<cMessageException>(e))
        return ShowMessage(message->GetNumber());
    if (const auto* framework = AsKind<cException>(e))
        return ReportFrameworkException(*framework);
    ShowMessage(kMessageUnknownException);
    TerminateProgram(kMessageUnknownException);
}

uint16_t ShowMessage(uint16_t number)
{
    return ShowMessageEx(number, 0);
}

uint16_t ShowMessage12()
{
    return ShowMessage(kMessageGeneralFailure);
}

uint16_t ShowOutOfMemoryMessage()
{
    return ShowMessage(kMessageOutOfMemoryShown);
}

uint16_t ShowLowMemoryMessage()
{
    return ShowMessage(kMessageLowMemory);
}

uint16_t ShowMessageEx(uint16_t number, uint16_t detail)
{
    if (ReportsLowMemory(number))
        ReleaseMemoryReserve();
    try {
        cCatchFrame frame;
        GiveUpErrorBoxReserve();
        std::optional<cErrorMessageDlg> dialog;
        if (GetApplication())
            dialog.emplace();
        ShowErrorBox(number, detail);
        TakeErrorBoxReserve();
    } catch (...) {
        AcceptAnyException();
        ShowEmergencyBox();
        TerminateProgram(number);
    }
    return 0;
}

void ShowErrorBox(uint16_t number, uint16_t detail)
{
    char* buffer = nullptr;
    cScopedBlock<char> bufferGuard(buffer, kErrorTextBufferSize);
    const cModule* module = GetAppResourceModule();
    cString text(kMessageGroup, number, module);
    if (detail) {
        const cLongString detailText = DetailText(detail, module);
        if (!detailText.IsEmpty())
            text.Append('\n').Append(detailText);
    }
    text.SubstituteParam(1, Decimal(number));
    // The box shows at most what the buffer holds; the block came zeroed.
    std::memcpy(buffer, text.Text(), std::min<size_t>(size_t(text.Length()), kErrorTextBufferSize - 1));
    ShowModalBox(buffer, number == kMessageNotAvailable ? kBoxIconInformation : kBoxIconStop);
}

uint16_t ShowEngineErrorMessage(const cMessageException& e)
{
    try {
        cCatchFrame frame;
        cString text(kEngineTextGroup, e.GetNumber(), GetAppResourceModule());
        text.SubstituteParam(1, Decimal(e.GetNumber()));
        ShowMessageBox(text.Text(), GetErrorCaption().Text(), kBoxIconExclamation);
    } catch (...) {
        AcceptAnyException();
        ShowMessageEx(kMessageEngineTextFailed, 0);
    }
    return 1;
}

uint16_t ShowEngineFatalError(const cMessageException& e)
{
    try {
        cCatchFrame frame;
        const cEngineExceptionKinds& engine = EngineKinds();
        const uint16_t detail = engine.fatalDetail ? engine.fatalDetail(e) : 0;
        cString text(kEngineTextGroup, detail ? uint16_t(kEngineTextWithDetail) : e.GetNumber(),
                     GetAppResourceModule());
        text.SubstituteParam(1, Decimal(detail));
        ShowModalBox(text.Text(), kBoxIconStop);
    } catch (...) {
        AcceptAnyException();
        ShowMessageEx(kMessageEngineTextFailed, 0);
    }
    return 1;
}

uint16_t ClassifyLoopException(const cExceptionObject& e)
{
    if (const auto* engineFatal = AsKind<cMessageException>(EngineKinds().fatal, e)) {
        ShowEngineFatalError(*engineFatal);
        return engineFatal->GetNumber() == eng::status::kDamaged ? kLoopCloseDatabasesAndResume : kLoopPassOn;
    }
    if (IsKind(cTerminateException::ClassDescriptor(), e))
        return kLoopCloseDatabasesAndResume;
    if (IsKind(cFatalErrorException::ClassDescriptor(), e)) {
        ShowMessageEx(kMessageFatalInLoop, 0);
        return kLoopCloseDatabasesAndPassOn;
    }
    if (IsKind(cMessageException::ClassDescriptor(), e)) {
        ShowMessageEx(kMessageOtherInLoop, 0);
        return kLoopCloseDatabasesAndResume;
    }
    if (IsKind(ExceptionBaseClass(), e)) {
        ShowMessageEx(kMessageOtherInLoop, 0);
        return kLoopCloseDatabasesAndPassOn;
    }
    return kLoopPassOn;
}

void TerminateProgram(uint16_t number)
{
    FreeAllReserves();
    ThrowException(cTerminateException(number));
    // An exception specification refused it and its handler returned: nowhere to go.
    DefaultUnexpected();
}
