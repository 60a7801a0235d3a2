// A transport that sends nothing and records what it was given, for tests
// and for the command-line host's dry runs.
#pragma once

#include "platform/mapi/MailTransport.h"

#include <memory>
#include <string>
#include <vector>

struct cMailRecord {
    enum class What { Logon, Logoff, Documents, Note } what;
    std::string delimiter;
    std::string paths;
    std::string names;
    std::string subject;
    std::string note;
    uint32_t session = 0;
    uint32_t flags = 0;
};

class cRecordingMailTransport : public cMailTransport {
public:
    // The records go to the shared list, which outlives the transport; each
    // send answers `result`; Logon answers `session`.
    explicit cRecordingMailTransport(std::shared_ptr<std::vector<cMailRecord>> records, uint32_t result = kMailSuccess,
                                     uint32_t session = 0)
        : records_(std::move(records)), result_(result), session_(session)
    {
    }

    uint32_t Logon() override;
    void Logoff(uint32_t session) override;
    uint32_t SendDocuments(const std::string& delimiter, const std::string& paths, const std::string& names) override;
    uint32_t SendNote(uint32_t session, const std::string& subject, const std::string& note, uint32_t flags) override;

private:
    std::shared_ptr<std::vector<cMailRecord>> records_;
    uint32_t result_;
    uint32_t session_;
};
