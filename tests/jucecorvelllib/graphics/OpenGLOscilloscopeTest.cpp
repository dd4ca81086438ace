// The oscilloscope's display as its OpenGL variant draws it: the zoom read from XML, the
// display following the width, and the trace's points.

#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/graphics/OpenGLOscilloscope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using namespace Corvell::JuceCorvellLib;

// A missing attribute quietly gives 1, while an unreadable one gives 1 and logs an error; the log
// is what tells the two apart. Negative zoom is accepted. The text 1e40 is too large for a float
// and nan is not a usable number, so both count as bad.
TEST(OpenGLOscilloscopeTest, ZoomIsAPlainNumberAndABadOneKeepsTheDefault)
{
    struct Case
    {
        const char* xml;
        float zoom;
        bool logged;
    };
    const Case cases[] = {
        { R"(<opengl_oscilloscope/>)", 1.0f, false },
        { R"(<opengl_oscilloscope zoom="2.5"/>)", 2.5f, false },
        { R"(<opengl_oscilloscope zoom="-0.5"/>)", -0.5f, false },
        // Read as it stands: no constants, no expressions.
        { R"(<opengl_oscilloscope zoom="1 + 1"/>)", 1.0f, true },
        { R"(<opengl_oscilloscope zoom="ZOOM"/>)", 1.0f, true },
        { R"(<opengl_oscilloscope zoom=""/>)", 1.0f, true },
        { R"(<opengl_oscilloscope zoom="1e40"/>)", 1.0f, true },
        { R"(<opengl_oscilloscope zoom="nan"/>)", 1.0f, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        // The capture starts before the component is created, because the zoom is read and
        // reported during Create.
        KeystrandTest::LogCapture log({ "gui error" });
        const auto document = KeystrandTest::ParseXml(c.xml);
        DeclarativeUI::SShared shared;
        const auto scope = OpenGLOscilloscope::Create(document->mRoot, "scope", shared);
        ASSERT_NE(scope, nullptr);
        EXPECT_FLOAT_EQ(scope->GetZoom(), c.zoom);
        EXPECT_EQ(log.HasLine("gui", "error", "scope: zoom \""), c.logged) << log.AllLines();
    }
}

// The display holds one value per pixel of width. The widths shrink down to 0, so the test also
// covers dropping values and ending with an empty display.
TEST(OpenGLOscilloscopeTest, DisplayFollowsTheWidthAsZeros)
{
    OpenGLOscilloscope scope("scope");
    EXPECT_TRUE(scope.GetDisplay().empty());
    for (int width : { 64, 10, 0 })
    {
        scope.setSize(width, 20);
        EXPECT_EQ(scope.GetDisplay(), std::vector<float>(static_cast<size_t>(width), 0.0f)) << width;
    }
}

// The first point is the middle at x 0, then each column except the last adds one, so a display of
// n values gives n points. Larger values lie higher: with a height of 40 and zoom 2, 0.25 becomes
// 20 - 10 = 10.
TEST(OpenGLOscilloscopeTest, TraceStartsAtTheMiddleAndLeavesTheLastColumnOut)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        std::vector<float> display;
        int height;
        float zoom;
        std::vector<juce::Point<float>> points;
    };
    const Case cases[] = {
        { "empty", {}, 20, 1.0f, {} },
        { "one column", { 0.5f }, 20, 1.0f, { { 0, 10 } } },
        // h = 21 / 2 = 10; 10 * 0.55 = 5.5 truncates to 5, -5.5 to -5.
        { "odd height truncates", { 0.55f, -0.55f, 1.0f }, 21, 1.0f, { { 0, 10 }, { 0, 5 }, { 1, 15 } } },
        { "zoom scales", { 0.25f, 0.25f }, 40, 2.0f, { { 0, 20 }, { 0, 10 } } },
        // Far outside the component is as good as outside; not a number draws at the middle.
        { "huge and broken values", { 1e30f, inf, std::nanf(""), 0.0f }, 20, 1.0f,
          { { 0, 10 }, { 0, 10 - 80 }, { 1, 10 }, { 2, 10 } } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Oscilloscope::TracePoints(c.display, c.height, c.zoom), c.points);
    }
}

} // namespace
