// The recorder.
#include "platform/mapi/RecordingTransport.h"

// Each call appends one record to the shared list, in call order, and both sends return the preset
// result. No call depends on an earlier one, so a send works without a Logon.
uint32_t cRecordingMailTransport::Logon()
{
    records_->push_back({cMailRecord::What::Logon, {}, {}, {}, {}, {}, session_, 0});
    return session_;
}

void cRecordingMailTransport::Logoff(uint32_t session)
{
    records_->push_back({cMailRecord::What::Logoff, {}, {}, {}, {}, {}, session, 0});
}

uint32_t cRecordingMailTransport::SendDocuments(const std::string& delimiter, const std::string& paths,
                                                const std::string& names)
{
    // The session is recorded as 0 because this call is not given one.
    records_->push_back({cMailRecord::What::Documents, delimiter, paths, names, {}, {}, 0, 0});
    return result_;
}

uint32_t cRecordingMailTransport::SendNote(uint32_t session, const std::string& subject, const std::string& note,
                                           uint32_t flags)
{
    records_->push_back({cMailRecord::What::Note, {}, {}, {}, subject, note, session, flags});
    return result_;
}
