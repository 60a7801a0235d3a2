// The controls provider the controls subsystem installs.
#include "core/ControlsProvider.h"

namespace {

cControlsProvider* installed = nullptr;

}  // namespace

void SetControlsProvider(cControlsProvider* provider)
{
    installed = provider;
}

cControlsProvider* GetControlsProvider()
{
    return installed;
}
