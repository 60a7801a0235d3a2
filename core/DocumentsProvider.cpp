// The documents provider the documents subsystem installs.
#include "core/DocumentsProvider.h"

namespace {

cDocumentsProvider* installed = nullptr;

}  // namespace

void SetDocumentsProvider(cDocumentsProvider* provider)
{
    installed = provider;
}

cDocumentsProvider* GetDocumentsProvider()
{
    return installed;
}
