// Where the subsystems that build on the application core install their
// providers: the controls subsystem and the documents subsystem, each
// before the application is built.
#include "core/ControlsProvider.h"
#include "core/DocumentsProvider.h"
#include "platform/kssclutl/Replaceable.h"

namespace {

constinit cReplaceable<cControlsProvider*> controlsProvider;
constinit cReplaceable<cDocumentsProvider*> documentsProvider;

}  // namespace

cControlsProvider* SetControlsProvider(cControlsProvider* provider)
{
    return controlsProvider.Replace(provider);
}

cControlsProvider* GetControlsProvider()
{
    return controlsProvider.Get();
}

cDocumentsProvider* SetDocumentsProvider(cDocumentsProvider* provider)
{
    return documentsProvider.Replace(provider);
}

cDocumentsProvider* GetDocumentsProvider()
{
    return documentsProvider.Get();
}
