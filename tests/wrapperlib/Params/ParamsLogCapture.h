#pragma once

#include "tests/support/LogCapture.h"

namespace ParamsTest
{

/** The process log with categories "gui", "internal" and "parameters" down to "notice", for
    the lifetime of the object. */
class ScopedLogCapture : public KeystrandTest::LogCapture
{
public:
    ScopedLogCapture() : LogCapture({"gui notice", "internal notice", "parameters notice"}) {}
};

} // namespace ParamsTest
