// The reserve is program-wide state with one instance; the texts and the
// handler list exist before any application does.
#include "core/MemoryReserve.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "platform/kssclutl/Collection.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/GlobalBlock.h"
#include "platform/kssclutl/Module.h"
#include "platform/ksutil/Memory.h"

#include <array>

namespace {

// Blocks in `small` are given up in order: those before `nextSmall` are gone, and `nextSmall`
// equal to kReserveSmallBlocks means that none is left to give.
struct cReserve {
    bool created = false;
    cAppServices* application = nullptr;
    cGlobalBlock emergency;
    cGlobalBlock errorBox;
    std::array<cGlobalBlock, kReserveSmallBlocks> small;
    uint16_t nextSmall = kReserveSmallBlocks;  // none to give up until created
    cShortString errorCaption;
    cLongString emergencyText;
    cCollection<cLowMemoryHandler> handlers{10};
};

cReserve& Reserve()
{
    static cReserve reserve;
    return reserve;
}

}  // namespace

cAppServices* GetAppServices()
{
    return Reserve().application;
}

// Without an application, before one is registered or after FreeMemoryReserve, resources come from
// the default module.
const cModule* GetAppResourceModule()
{
    if (const cAppServices* application = Reserve().application)
        return application->GetResourceModule();
    return GetDefaultModule();
}

void CreateMemoryReserve(cAppServices* application)
{
    cReserve& r = Reserve();
    // Set before the module is looked up, so that the texts load from the application's own
    // resources.
    r.application = application;
    const cModule* module = GetAppResourceModule();
    r.errorCaption.LoadResource(kDetailGroup, kDetailErrorCaption, module);
    r.emergencyText.LoadResource(kDetailGroup, kDetailEmergencyText, module);
    r.emergency.Allocate(kReserveLargeBlockSize);
    r.errorBox.Allocate(kReserveLargeBlockSize);
    for (cGlobalBlock& block : r.small) {
        // A failure partway frees the blocks already obtained and forgets the application before
        // the exception leaves.
        if (!block.Allocate(kReserveSmallBlockSize)) {
            // The application will not be built: leave no reserve behind.
            FreeMemoryReserve();
            throw cMemoryException(kReserveSmallBlockSize, 0);
        }
    }
    r.nextSmall = 0;
    r.created = true;
    // Installed last, when there are blocks to give up.
    UtilSetMemoryCallback(OUTOFMEMORY);
}

void FreeMemoryReserve()
{
    cReserve& r = Reserve();
    FreeAllReserves();
    UtilClearMemoryCallback(OUTOFMEMORY);
    r.application = nullptr;
    r.created = false;
}

// The application, the `created` mark and the callback stay in place. Moving `nextSmall` to the
// end makes a later ReleaseMemoryReserve report that nothing is left.
void FreeAllReserves()
{
    cReserve& r = Reserve();
    r.emergency.Free();
    r.errorBox.Free();
    for (cGlobalBlock& block : r.small)
        block.Free();
    r.nextSmall = kReserveSmallBlocks;
}

// Each call asks the handlers first and then gives up at most one small block. 0 means a block was
// freed, 1 that none was left; what the handlers freed does not affect the result.
uint16_t ReleaseMemoryReserve()
{
    NotifyLowMemoryHandlers();
    cReserve& r = Reserve();
    if (r.nextSmall >= kReserveSmallBlocks)
        return 1;
    r.small[r.nextSmall++].Free();
    return 0;
}

// Turns the result round for the callback: 1 when a block was freed, 0 when none was left.
extern "C" uint16_t OUTOFMEMORY(uint16_t, uint16_t)
{
    return ReleaseMemoryReserve() == 0 ? 1 : 0;
}

// The handler must not be null, as its mark is cleared in either case. Adding one already listed
// or removing one not listed changes nothing else.
void RegisterLowMemoryHandler(uint16_t flag, cLowMemoryHandler* handler)
{
    cCollection<cLowMemoryHandler>& handlers = Reserve().handlers;
    handler->fired = 0;
    const int32_t at = handlers.IndexOf(handler);
    if (flag && at < 0)
        handlers.Add(handler);
    else if (!flag && at >= 0)
        handlers.RemoveAt(at);
}

uint16_t NotifyLowMemoryHandlers()
{
    cCollection<cLowMemoryHandler>& handlers = Reserve().handlers;
    uint16_t freed = 0;
    // Runs backwards because entries are removed on the way. A handler that released memory leaves
    // the list and must register again to be asked again; the others stay.
    for (int32_t i = handlers.Count() - 1; i >= 0; --i) {
        cLowMemoryHandler* handler = handlers.At(i);
        if (handler->ReleaseMemory()) {
            handler->fired = 1;
            handlers.RemoveAt(i);
            ++freed;
        }
    }
    return freed;
}

void GiveUpErrorBoxReserve()
{
    Reserve().errorBox.Free();
}

void TakeErrorBoxReserve()
{
    cReserve& r = Reserve();
    // Before the reserve is created and after FreeMemoryReserve, no block is taken.
    if (r.created)
        r.errorBox.Allocate(kReserveLargeBlockSize);
}

void GiveUpEmergencyReserve()
{
    Reserve().emergency.Free();
}

// The text stays available after FreeMemoryReserve, which does not clear it.
const cString& GetErrorCaption()
{
    return Reserve().errorCaption;
}

const cString& GetEmergencyText()
{
    return Reserve().emergencyText;
}

cMemoryReserveState GetMemoryReserveState()
{
    const cReserve& r = Reserve();
    uint16_t small = 0;
    // Counts the blocks actually held, without relying on `nextSmall`.
    for (const cGlobalBlock& block : r.small)
        small += block.IsEmpty() ? 0 : 1;
    return {!r.emergency.IsEmpty(), !r.errorBox.IsEmpty(), small};
}
