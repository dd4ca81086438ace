#include "base/source/fobject.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

// Hosts and the shell's message thread take and drop references to one parameter object at the
// same time; the last release must be seen by exactly one of them.
TEST(SdkReferenceCountTest, ReferencesTakenAndDroppedOnTwoThreadsLeaveTheCountExact)
{
    auto* object = new Steinberg::FObject;
    auto churn = [object] {
        for (int i = 0; i < 20000; ++i)
        {
            object->addRef();
            object->release();
        }
    };
    std::thread other(churn);
    churn();
    other.join();
    EXPECT_EQ(object->getRefCount(), 1);
    object->release();
}

} // namespace
