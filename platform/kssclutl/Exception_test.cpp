/*
 * Checks what a central reporter relies on: the message number, the fatality and the class
 * descriptor of each exception. A table drives the first test through base-class pointers, so the
 * virtual answers are the ones compared. The other tests cover matching between related classes
 * and carrying a memory exception through a raw buffer and a throw.
 */
#include "platform/kssclutl/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Row {
    const char* name;
    // Makes a new object at each call and hands it over as a cException pointer, whatever its real
    // class.
    std::function<std::unique_ptr<cException>()> make;
    uint16_t message;
    ExceptionFatality fatality;
};

const Row kRows[] = {
    {"base", [] { return std::make_unique<cException>(); }, 10, ExceptionFatality::None},
    {"memory", [] { return std::make_unique<cMemoryException>(); }, 1053, ExceptionFatality::None},
    {"stream", [] { return std::make_unique<cStreamException>(); }, 1041, ExceptionFatality::None},
    {"resource", [] { return std::make_unique<cResourceException>(); }, 1043, ExceptionFatality::None},
    {"file", [] { return std::make_unique<cFileException>(); }, 1030, ExceptionFatality::None},
    {"graphics", [] { return std::make_unique<cGraphicsException>(); }, 10, ExceptionFatality::None},
    {"printer", [] { return std::make_unique<cPrinterException>(); }, 1057, ExceptionFatality::None},
    {"cancelled", [] { return std::make_unique<cPrintCancelledException>(); }, 0, ExceptionFatality::PassOn},
    {"general", [] { return std::make_unique<cGeneralException>(); }, 10, ExceptionFatality::None},
    {"clipboard", [] { return std::make_unique<cClipboardException>(); }, 1045, ExceptionFatality::None},
    {"window", [] { return std::make_unique<cWindowCreationException>(); }, 10, ExceptionFatality::None},
    {"termination", [] { return std::make_unique<cTerminationException>(); }, 1037, ExceptionFatality::Fatal},
};

TEST(FrameworkExceptions, EachClassNamesItsMessageAndFatalityAndIsAFrameworkException)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const auto e = row.make();
        EXPECT_EQ(e->MessageNumber(), row.message);
        EXPECT_EQ(e->Fatality(), row.fatality);
        EXPECT_TRUE(IsKindOf(ExceptionBaseClass(), *e));
        // The parent must be cException itself, so a class placed in between would fail here. The
        // base row is the exception: its parent is cExceptionObject.
        EXPECT_EQ(e->GetClass()->parent, std::string(row.name) == "base" ? cExceptionObject::ClassDescriptor()
                                                                          : ExceptionBaseClass());
    }
}

TEST(FrameworkExceptions, SiblingClassesDoNotMatchEachOther)
{
    const cStreamException stream;
    const cMemoryException memory(10, 1);
    EXPECT_TRUE(IsKindOf(OutOfMemoryExceptionClass(), memory));
    EXPECT_FALSE(IsKindOf(OutOfMemoryExceptionClass(), stream));
    EXPECT_FALSE(IsKindOf(cStreamException::ClassDescriptor(), memory));
    // Matching goes from a class up to its ancestors, never down: a plain cException is not an
    // out-of-memory exception.
    EXPECT_FALSE(IsKindOf(OutOfMemoryExceptionClass(), cException()));
    EXPECT_EQ(OutOfMemoryExceptionClass(), cMemoryException::ClassDescriptor());
}

TEST(FrameworkExceptions, MemoryExceptionKeepsItsFieldsThroughTheBufferAndRaise)
{
    // Both values differ from the constructor's defaults of 0, so a copy that lost its fields
    // would show.
    const cMemoryException thrown(4096, 1);
    alignas(std::max_align_t) unsigned char buffer[128];
    // An assertion rather than an expectation, because the lines below read the buffer as an
    // object and must not run if none was built there.
    ASSERT_TRUE(thrown.CopyTo(buffer, sizeof buffer));
    auto* copy = std::launder(reinterpret_cast<cMemoryException*>(buffer));
    EXPECT_EQ(copy->GetRequestedSize(), 4096u);
    EXPECT_EQ(copy->GetSizedBlock(), 1);

    // Raised through the base, it is caught as its own class.
    const cExceptionObject& base = *copy;
    try {
        // A throw expression goes by the static type of its operand, so throwing base directly
        // would miss the handler below. Raise has to throw the object as its own class, fields
        // included.
        base.Raise();
        FAIL() << "Raise returned";
    } catch (const cMemoryException& caught) {
        EXPECT_EQ(caught.GetRequestedSize(), 4096u);
        EXPECT_EQ(caught.MessageNumber(), 1053);
    }
    // The object was built inside a byte array, whose end runs no destructor for it, so it is
    // destroyed by hand.
    copy->~cMemoryException();
}

}  // namespace
