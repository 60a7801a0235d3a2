#include "core/MessageException.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramExceptions, DeriveFromTheFrameworkBaseAndAreSiblings)
{
    const cMessageException message(25);
    const cFatalErrorException fatal(24);
    const cTerminateException terminate(13);
    for (const cExceptionObject* e : {static_cast<const cExceptionObject*>(&message),
                                      static_cast<const cExceptionObject*>(&fatal),
                                      static_cast<const cExceptionObject*>(&terminate)})
        EXPECT_TRUE(IsKindOf(ExceptionBaseClass(), *e));
    EXPECT_FALSE(IsKindOf(cMessageException::ClassDescriptor(), fatal));
    EXPECT_FALSE(IsKindOf(cFatalErrorException::ClassDescriptor(), terminate));
    EXPECT_EQ(message.GetNumber(), 25);
}

TEST(ProgramExceptions, ThrownAsTheirOwnClass)
{
    try {
        const cExceptionObject& e = cFatalErrorException(1023);
        e.Raise();
    } catch (const cFatalErrorException& caught) {
        EXPECT_EQ(caught.GetNumber(), 1023);
        return;
    }
    FAIL();
}

}  // namespace
