#include "tests/jucecorvelllib/widgets/editors/envelopes/LoopEnvelopeBench.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace KeystrandTest;
using B = LoopEnvelopeBench;
using M = juce::ModifierKeys;

// A drag of the constrained last point keeps it on the right edge in the model as on screen,
// or the engine's envelope ends early while the editor still draws it at the end.
TEST(ConstrainedLastPointTest, DraggingTheLastPointLeftKeepsItAtTheEnd)
{
    for (const char* tag : {"multisegment", "loopablemultisegment", "regen-drawing_loopablemultisegment"})
    {
        SCOPED_TRACE(tag);
        B bench;
        ASSERT_FALSE(bench.Build(tag, {{0.0f, 0.2f}, {0.5f, 0.5f}, {1.0f, 0.8f}}).Failed());
        ASSERT_NE(bench.mEditor, nullptr);
        auto* point = bench.mEditor->GetPointWidget(2);
        const float c = static_cast<float>(point->getWidth()) / 2.0f;
        point->mouseDown(Mouse(*point, c, c));
        point->mouseDrag(Mouse(*point, c - 150.0f, c - 20.0f, M::leftButtonModifier, {c, c}));
        point->mouseUp(Mouse(*point, c - 150.0f, c - 20.0f, M(), {c, c}));

        EXPECT_EQ(bench.Value(B::XId(2)), 1.0f);
        EXPECT_NEAR(bench.Value(B::YId(2)), 1.0f, 1e-6f);
        EXPECT_EQ(bench.Centre(2).x, 300);
    }
}

} // namespace
