// Class identity as the one-line declaration gives it: a class answers for
// its own name and hands every other name to the base it names.
#include "platform/kssclutl/Object.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class cShape : public cObject {
public:
    KS_CLASS_IDENTITY(cShape, cObject)
};

class cSquare : public cShape {
public:
    KS_CLASS_IDENTITY(cSquare, cShape)
};

// Answers as its base does: no identity of its own.
class cPlainSquare : public cSquare {};

// Hands the names it does not know past its direct base.
class cSkipping : public cSquare {
public:
    KS_CLASS_IDENTITY(cSkipping, cShape)
};

template <const char* Name>
class cNamedShape : public cShape {
public:
    KS_CLASS_IDENTITY_NAMED(cNamedShape, cShape, Name)
};

constexpr char kCircle[] = "cCircle";

TEST(ClassIdentity, AnObjectIsOfItsClassAndItsBasesAndOfNoOtherName)
{
    const cSquare square;
    const cPlainSquare plain;
    const cSkipping skipping;
    const cNamedShape<kCircle> circle;
    struct Case {
        const cObject* object;
        const char* className;
        const char* name;
        bool is;
    };
    const Case cases[] = {
        {&square, "cSquare", "cSquare", true},
        {&square, "cSquare", "cShape", true},
        {&square, "cSquare", "cObject", true},
        {&square, "cSquare", "cPlainSquare", false},
        {&square, "cSquare", "csquare", false},  // names compare exactly
        {&square, "cSquare", nullptr, false},
        {&plain, "cSquare", "cSquare", true},
        {&plain, "cSquare", "cPlainSquare", false},
        {&skipping, "cSkipping", "cSkipping", true},
        {&skipping, "cSkipping", "cSquare", false},
        {&skipping, "cSkipping", "cShape", true},
        {&circle, "cCircle", "cCircle", true},
        {&circle, "cCircle", "cNamedShape", false},
        {&circle, "cCircle", "cShape", true},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.className) + " as " + (c.name ? c.name : "none");
        EXPECT_STREQ(c.object->GetClassName(), c.className) << label;
        EXPECT_EQ(c.object->IsA(c.name), c.is ? c.object : nullptr) << label;
    }
}

TEST(ClassIdentity, TheClassNameIsThereWithoutAnObject)
{
    EXPECT_STREQ(cObject::ClassName(), "cObject");
    EXPECT_STREQ(cSquare::ClassName(), "cSquare");
    EXPECT_STREQ(cNamedShape<kCircle>::ClassName(), "cCircle");
    EXPECT_STREQ(cKeyedObject().GetClassName(), cKeyedObject::ClassName());
}

}  // namespace
