#include "tests/support/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

// JUCE 7.0.5 never frees the visual it asks GLX for when it makes a window's context (one per
// attached context, in juce_OpenGL_linux_X11.h); that leak is JUCE's, not ours. The module in a
// copied bundle has no symbols for its frames, so the library's own frame names it too.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:juce::OpenGLContext::Attachment::attach\n"
           "leak:XGetVisualInfo\n";
}

// The leak checker's own tracking of dynamic TLS blocks takes some of this glibc's blocks for an
// older layout and then scans a range that is not mapped: its tracer dies at exit after every test
// passed, at random, most often in the OpenGL programs (the driver's blocks). Without that tracking
// static TLS and every thread's stack are still scanned.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv)
{
    KeystrandTest::IsolateUserFolders();
    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    KeystrandTest::RemoveTestHome();
    return result;
}
