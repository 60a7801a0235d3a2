// The mail library over a recording transport: what each entry point hands
// the mail system, the note's CR LF, the delimiter, the session, and the
// answer when there is no mail at all.
#include "mail/Mail.h"

#include "platform/mapi/RecordingTransport.h"

#include <gtest/gtest.h>

namespace {

using What = cMailRecord::What;

class MailTest : public testing::Test {
protected:
    // The next mail system opened is a recorder of this kind.
    void UseRecorder(uint16_t kind, uint32_t result = kMailSuccess, uint32_t session = 0)
    {
        // The opener runs once for each mail object made, so one call serves several entry points.
        // Capturing the shared pointer itself makes all their transports write to the same list
        // and keeps that list alive as long as the opener.
        SetMailSystemOpener([=, records = records] {
            cMailSystem system;
            system.kind = kind;
            system.transport = std::make_unique<cRecordingMailTransport>(records, result, session);
            return system;
        });
    }
    // The opener is set outside the fixture, so it is cleared here to keep this test's recorder
    // from reaching the next test.
    ~MailTest() override { SetMailSystemOpener(nullptr); }

    // Leaves out logons and logoffs, which the desktop kind adds around each send, so the tests
    // can count sends alone.
    std::vector<cMailRecord> Sends() const
    {
        std::vector<cMailRecord> sends;
        for (const cMailRecord& r : *records)
            if (r.what == What::Documents || r.what == What::Note)
                sends.push_back(r);
        return sends;
    }

    std::shared_ptr<std::vector<cMailRecord>> records = std::make_shared<std::vector<cMailRecord>>();
};

}  // namespace

TEST_F(MailTest, DocumentsGoWithTheirPathsNamesAndDelimiter)
{
    for (uint16_t kind : {kDesktopMail, kProgramMail}) {
        // Both rounds share one list; without this the second round would find four sends instead
        // of two.
        records->clear();
        UseRecorder(kind);
        EXPECT_EQ(NMAILSENDDOCUMENTS2("/d/a.txt;/d/b.txt", "First;Second"), kMailSuccess);
        EXPECT_EQ(NMAILSENDDOCUMENTS("/d/c.txt"), kMailSuccess);
        const auto sends = Sends();
        ASSERT_EQ(sends.size(), 2u) << kind;
        EXPECT_EQ(sends[0].paths, "/d/a.txt;/d/b.txt");
        EXPECT_EQ(sends[0].names, "First;Second");
        EXPECT_EQ(sends[0].delimiter, ";");
        EXPECT_EQ(sends[1].names, "/d/c.txt") << "the paths are the names";
    }
}

TEST_F(MailTest, TheDelimiterIsTheFirstCharacterGiven)
{
    UseRecorder(kDesktopMail);
    NCMAILDOC mail;
    mail.SETDELIM(nullptr);
    EXPECT_EQ(mail.Delimiter(), ";");
    mail.SETDELIM(",;");
    EXPECT_EQ(mail.Delimiter(), ",");
    // The joined paths go to the transport unsplit, with the delimiter of that moment; the empty
    // one set afterwards must not show in the record.
    mail.SEND("/a,/b");
    mail.SETDELIM("");
    EXPECT_EQ(mail.Delimiter(), "");
    ASSERT_EQ(Sends().size(), 1u);
    EXPECT_EQ(Sends()[0].delimiter, ",");
}

TEST_F(MailTest, ANoteEndsInCrLfAndAnEmptyOneIsSentEmpty)
{
    UseRecorder(kDesktopMail);
    EXPECT_EQ(NMAILMSGSEND2("Minutes", "See the attached minutes."), kMailSuccess);
    EXPECT_EQ(NMAILMSGSEND2("Empty", ""), kMailSuccess);
    EXPECT_EQ(NMAILMSGSEND(), kMailSuccess);
    const auto sends = Sends();
    ASSERT_EQ(sends.size(), 3u);
    EXPECT_EQ(sends[0].subject, "Minutes");
    EXPECT_EQ(sends[0].note, "See the attached minutes.\r\n");
    EXPECT_EQ(sends[0].flags, kMailShowDialog);
    EXPECT_EQ(sends[1].note, "");
    EXPECT_EQ(sends[2].subject, "");
    EXPECT_EQ(sends[2].note, "");
    EXPECT_EQ(NCMAILMSG::VALIDATENOTETEXT(nullptr), "");
}

TEST_F(MailTest, TheMailSystemsAnswerComesBackUnchanged)
{
    // 17 is just a recognisable answer that must pass through SEND and the entry point as it is.
    UseRecorder(kProgramMail, 17);
    EXPECT_EQ(NMAILMSGSEND2("s", "n"), 17u);
    EXPECT_EQ(NMAILSENDDOCUMENTS("/a"), 17u);
}

TEST_F(MailTest, WithoutAMailSystemEverySendAnswersNoMail)
{
    // A default cMailSystem carries no transport, which INITMAILSYSTEM turns into kNoMail.
    SetMailSystemOpener([] { return cMailSystem(); });
    EXPECT_EQ(NMAILISMAILAVAILABLE(), 0);
    EXPECT_EQ(NMAILSENDDOCUMENTS("/a"), kNoMailAvailable);
    EXPECT_EQ(NMAILSENDDOCUMENTS2("/a", "A"), kNoMailAvailable);
    EXPECT_EQ(NMAILMSGSEND(), kNoMailAvailable);
    EXPECT_EQ(NMAILMSGSEND2("s", "n"), kNoMailAvailable);
    // Each entry point opens the mail system anew, so the new opener counts from the next call.
    UseRecorder(kDesktopMail);
    EXPECT_EQ(NMAILISMAILAVAILABLE(), 1);
}

TEST_F(MailTest, ALongerLivedSessionIsKeptWholeAndLoggedOffOnce)
{
    // The session has bits set above the low 16, so one cut to 16 bits would come back as 1 and
    // fail.
    UseRecorder(kDesktopMail, kMailSuccess, 0x00030001);
    NCMAIL* mail = nullptr;
    ASSERT_EQ(NMAILLOGON(&mail), 0);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->Session(), 0x00030001u);
    EXPECT_EQ(NMAILLOGOFF(&mail), 0);
    EXPECT_EQ(mail, nullptr);
    EXPECT_EQ(NMAILLOGOFF(&mail), 0xFFFF);
    EXPECT_EQ(NMAILLOGOFF(nullptr), 0xFFFF);
    EXPECT_EQ(NMAILLOGON(nullptr), 0xFFFF);
    // NMAILLOGOFF logs off and then destroys the object, whose destructor would log off too if the
    // session were not 0 by then; the refused calls must add none either.
    int logoffs = 0;
    for (const cMailRecord& r : *records)
        if (r.what == What::Logoff) {
            ++logoffs;
            EXPECT_EQ(r.session, 0x00030001u);
        }
    EXPECT_EQ(logoffs, 1);

    records->clear();
    EXPECT_EQ(NMAILMSGSEND2("s", "n"), kMailSuccess);
    ASSERT_EQ(Sends().size(), 1u);
    EXPECT_EQ(Sends()[0].session, 0x00030001u) << "a note goes in the session its object logged on to";
}

TEST_F(MailTest, OnlyTheDesktopsMailKeepsASession)
{
    // The recorder would offer session 9, but LOGON asks only the desktop kind, so the session
    // stays 0.
    UseRecorder(kProgramMail, kMailSuccess, 9);
    NCMAILMSG mail;
    EXPECT_EQ(mail.Session(), 0u);
    for (const cMailRecord& r : *records)
        EXPECT_NE(r.what, What::Logon);
}
