/*
 * Checks how an engine status becomes an exception, what that exception carries and what the user
 * is shown for it. The status table and the sibling test raise exceptions directly, while another
 * test makes a real database refuse a field so that the engine fills the error record. Tests that
 * need class descriptors or the reporter call RegisterEngineExceptionTypes first. The last test
 * looks up a text in the resource library for each status in its list.
 */
#include "engine/EngineError.h"

#include "engine/SessionTestFixture.h"

#include "core/Constants.h"
#include "core/ErrorReporter.h"
#include "engine/Constants.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/kssclutl/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using enginetest::SessionTest;

// The outcome of one check; kNothing means that the call returned normally.
enum class Thrown { kNothing, kError, kFatal };

struct StatusCase {
    eng::Status status;
    Thrown thrown;
};

class StatusCheck : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusCheck, ThrowsTheClassOfTheStatus)
{
    const StatusCase c = GetParam();
    // No session with this number is opened here. The exception's constructor asks the engine for
    // that session's last error without checking the outcome, so a number to hand back is enough.
    constexpr eng::SessionNumber kSession = 4;
    Thrown thrown = Thrown::kNothing;
    eng::Status carried = 0;
    eng::SessionNumber session = 0;
    try {
        // The comparison is reached only for status 0. For any other status the throw leaves the
        // expression and lands in one of the clauses below, whose order does not matter because
        // the classes are siblings.
        EXPECT_EQ(CheckEngineStatus(kSession, c.status), 0);
    } catch (const cEngineError& e) {
        thrown = Thrown::kError;
        carried = e.GetStatus();
        session = e.GetSessionNumber();
    } catch (const cEngineFatalError& e) {
        thrown = Thrown::kFatal;
        carried = e.GetStatus();
        session = e.GetSessionNumber();
    }
    EXPECT_EQ(thrown, c.thrown);
    // With status 0 there is no exception, and both variables still hold their starting values.
    if (c.thrown != Thrown::kNothing) {
        EXPECT_EQ(carried, c.status);
        EXPECT_EQ(session, kSession);
    }
}

// Fatal statuses are single values and not a range: 0x7002 and 0x7502 lie right beside 0x7001 and
// 0x7503 and are still plain errors. Status 1, far below the others, is a plain error too.
INSTANTIATE_TEST_SUITE_P(EngineStatuses, StatusCheck,
                         ::testing::Values(StatusCase{0x0000, Thrown::kNothing}, StatusCase{0x7001, Thrown::kFatal},
                                           StatusCase{0x7200, Thrown::kFatal}, StatusCase{0x7503, Thrown::kFatal},
                                           StatusCase{0x7002, Thrown::kError}, StatusCase{0x7100, Thrown::kError},
                                           StatusCase{0x7102, Thrown::kError}, StatusCase{0x7118, Thrown::kError},
                                           StatusCase{0x7400, Thrown::kError}, StatusCase{0x7502, Thrown::kError},
                                           StatusCase{0x0001, Thrown::kError}),
                         [](const ::testing::TestParamInfo<StatusCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names. Status 0x7503 gives Status7503, ten characters and a closing
                             // zero, which fits in 16 bytes.
                             char name[16];
                             std::snprintf(name, sizeof name, "Status%04X", info.param.status);
                             return std::string(name);
                         });

TEST(EngineExceptions, AreSiblingMessageExceptions)
{
    // The descriptors compared below are built by this call.
    RegisterEngineExceptionTypes();
    EXPECT_EQ(cEngineError::Type()->parent, cMessageException::ClassDescriptor());
    EXPECT_EQ(cEngineFatalError::Type()->parent, cMessageException::ClassDescriptor());
    const cEngineFatalError fatal(0, 0x7503);
    const cEngineError error(0, 0x7118);
    EXPECT_FALSE(IsKindOf(cEngineError::Type(), fatal));
    EXPECT_FALSE(IsKindOf(cEngineFatalError::Type(), error));
    EXPECT_TRUE(IsKindOf(cMessageException::ClassDescriptor(), fatal));
    EXPECT_EQ(error.GetNumber(), 0x7118);

    // A clause for engine errors lets the fatal one pass to the outer clause.
    bool passed = false;
    // The inner clause must not match, so the exception travels on to the outer one. FAIL would
    // leave the test at once.
    try {
        try {
            CheckEngineStatus(1, 0x7503);
        } catch (const cEngineError&) {
            FAIL() << "a fatal engine error was taken as a plain one";
        }
    } catch (const cEngineFatalError& e) {
        passed = true;
        EXPECT_EQ(e.IsStatus7503(), 1);
    }
    // This also catches the case where nothing was thrown, which neither clause would notice.
    EXPECT_TRUE(passed);
    // 0x7001 is fatal as well, but only 0x7503 makes IsStatus7503 answer 1.
    EXPECT_EQ(cEngineFatalError(0, 0x7001).IsStatus7503(), 0);
}

TEST_F(SessionTest, AnEngineExceptionCarriesTheEnginesErrorRecord)
{
    auto session = CreateDatabase("errors.kdb", {{"Name", eng::fieldtype::kText}});
    eng::FieldFormat format;
    eng::FieldId id = 0;
    // A second field of the same name is refused by the engine.
    try {
        session->GetDatabase()->CopyStructure("Name", 0, format, id);
        // Reached only when the second field called Name was accepted.
        FAIL();
    } catch (const cEngineError& e) {
        EXPECT_EQ(e.GetStatus(), eng::status::kNameDuplicate);
        // The record's status word is preset from the thrown status before the engine's last error
        // is fetched, so the fetch must leave the same status there.
        EXPECT_EQ(e.GetErrorRecord().status, eng::status::kNameDuplicate);
        EXPECT_EQ(e.GetSessionNumber(), session->GetSessionNumber());
    }
    // A status the engine did not give keeps its preset word and no details.
    const cEngineFatalError fatal(session->GetSessionNumber(), 0x7503);
    // The session's last real failure was the duplicate name, and it must not show in this record.
    EXPECT_EQ(fatal.GetErrorRecord().status, 0x7503);
    EXPECT_EQ(fatal.GetErrorRecord().detailA, 0);
}

}  // namespace

namespace {

// The central reporter knows the engine's classes once they are registered:
// a plain engine error shows its status text, 0x7501 shows message 1025, and
// 0x7100 shows nothing.
TEST(EngineExceptions, ReachTheReporterAsTheEngines)
{
    RegisterEngineExceptionTypes();
    // Declared before the replacement that points to it, and so destroyed after it. The same holds
    // for the list of shown texts, which the presenter captures by reference.
    cMemoryModule texts;
    texts.AddString(kEngineTextGroup, 0x7118, "Engine text %1");
    texts.AddString(kMessageGroup, 1025, "Message %1");
    const cReplacement module(SetDefaultModule, &texts);
    std::vector<std::string> shown;
    const cReplacement presenter(SetMessageBoxPresenter, [&shown](const char* text, const char*, uint16_t) {
        // Takes the place of a message box, so the test runs without a window and keeps the texts
        // in order.
        shown.push_back(text);
        return uint16_t(1);
    });
    for (eng::Status status : {eng::Status(0x7118), eng::Status(0x7501), eng::Status(0x7100)})
        ReportException(cEngineError(0, status));
    // The placeholder receives a decimal number: 0x7118 is 28952. For 0x7501 it is the message
    // number 1025 and not the status, and 0x7100 adds no entry, so three reports leave two texts.
    EXPECT_EQ(shown, (std::vector<std::string>{"Engine text 28952", "Message 1025"}));
}

}  // namespace

namespace {

// Every status the engine or the program's engine layer can raise has a
// text to show in the resource library.
TEST(EngineExceptions, EveryStatusHasAText)
{
    namespace st = eng::status;
    std::string error;
    const std::unique_ptr<cResourceLibrary> library = cResourceLibrary::Load("KSWinRes.dll", error);
    // The loop below dereferences the library, so a failed load has to end the test here, with the
    // loader's own explanation.
    ASSERT_TRUE(library) << error;
    // The list is kept by hand: a new status is covered only once it is added here.
    const eng::Status statuses[] = {
        st::kFatal, st::kSetUnusable, st::kEmptyValue, st::kOptionRecordRefused, st::kIndexFileUnusable,
        st::kCancelled, st::kNoRecord, st::kFieldRefused, st::kNameInvalid, st::kFieldNotCreated,
        st::kNameDuplicate, st::kNoProgram, st::kIncompatible, st::kCannotOpen, st::kCannotWrite,
        st::kIndexReadOnly, st::kNoObject, st::kCreateFailed, st::kNotDatabase, st::kMalformedSpec,
        st::kLockedByOther, st::kDiskFull, st::kNoMemory, st::kDamaged, st::kCatalogItemRefused,
        st::kCatalogFull, st::kCatalogNameExists, st::kNoCatalogEntry, st::kCatalogNameInvalid,
        st::kPartlyRecovered, st::kNotPermitted, st::kRecoveryFailed, st::kNotRecoverable, st::kOpenRefused,
        st::kNotClosedProperly, st::kFatalSecurity, st::kRightsRefused, st::kAlreadyLocked, st::kTooManyLocks,
        st::kSharingConflict, st::kCatalogEntryOpen, kEngineTextWithDetail};
    for (eng::Status status : statuses) {
        std::string text;
        // An expectation rather than an assertion, so one run names every listed status that lacks
        // a text.
        EXPECT_TRUE(library->FindString(kEngineTextGroup, status, text)) << std::hex << status;
    }
}

}  // namespace
