// The report managers' shared operations.
#include "documents/ReportManager.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/MessageBox.h"
#include "documents/Constants.h"
#include "documents/RetrieveMgrDoc.h"

namespace {

// Decides whether a report manager may close: QueryClose tests the manager and its two documents
// for the modified flag, and only when one carries it asks the user and, on Yes, leaves the answer
// to the caller's save function. The null test here covers a manager whose documents have not been
// made yet.
bool Modified(const cDocument* document)
{
    return document && (document->GetFlags() & kDocModified);
}

// The save question for the document, with its name: Yes, No or Cancel.
uint16_t AskToSave(const cDocument& document)
{
    cString name;
    document.GetNameString(name);
    cQuestionBox box(nullptr, kTextSaveChanges, kTreeTextGroup, kProgramCaptionString, kPlainStringGroup,
                     kBoxYesNoCancel);
    box.GetText().SubstituteParam(1, name);
    return box.Run();
}

}  // namespace

uint16_t cReportManager::QueryClose(cRetrieveMgrDoc& manager, const std::function<uint16_t()>& save)
{
    if (!IsModified(manager))
        return 1;
    switch (AskToSave(manager)) {
    case kBoxAnswerCancel:
        return 0;
    case kBoxAnswerYes:
        return save();
    default:
        return 1;
    }
}

uint16_t cReportManager::IsModified(const cRetrieveMgrDoc& manager)
{
    return Modified(&manager) || Modified(manager.GetSpecDocument()) || Modified(manager.GetDataDocument()) ? 1 : 0;
}

void cReportManager::ApplyPreferences(cRetrieveMgrDoc& manager)
{
    // Naming the class turns off virtual dispatch, so an override that calls ApplyPreferences does
    // not end up calling itself.
    manager.cRetrieveMgrDoc::PreferencesChanged();
}
