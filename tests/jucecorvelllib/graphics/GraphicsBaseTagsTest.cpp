// The graphics bases built from their tags: the class each tag makes, its children and the
// attributes it reads.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/graphics/BlurableComponent.h"
#include "jucecorvelllib/src/graphics/OpenGLOscilloscope.h"
#include "jucecorvelllib/src/graphics/OpenGLRenderedSmartComponent.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;

TEST(GraphicsBaseTagsTest, EachTagMakesItsClassWithItsChildren)
{
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        R"(<rootnode><components x="0" y="0" w="200" h="150">
             <blurable-component title="b" x="0" y="0" w="50" h="40"><label title="b child" x="0" y="0" w="10" h="10"/></blurable-component>
             <opengl-smartcomponent title="s" x="60" y="0" w="50" h="40"><label title="s child" x="0" y="0" w="10" h="10"/></opengl-smartcomponent>
             <opengl_oscilloscope title="o" zoom="2.5" x="0" y="50" w="120" h="60"/>
           </components></rootnode>)");
    // Stops the test here, since the lookups below need a built view; the builder's own message
    // goes into the failure.
    ASSERT_FALSE(built.Failed()) << built.mError;
    struct Case
    {
        const char* title;
        // The class to test for must be fixed at compile time in a dynamic_cast, so each row
        // carries its own cast as a function. The cast also accepts a class derived from the
        // expected one.
        std::function<bool(SmartComponent*)> isItsClass;
        // Null for a tag that is given no child in the markup, which skips the parent check.
        const char* child;
        bool usesOpenGL;
    };
    const Case cases[] = {
        { "b", [](SmartComponent* c) { return dynamic_cast<BlurableComponent*>(c) != nullptr; }, "b child", false },
        { "s", [](SmartComponent* c) { return dynamic_cast<OpenGLRenderedSmartComponent*>(c) != nullptr; }, "s child",
          true },
        { "o", [](SmartComponent* c) { return dynamic_cast<OpenGLOscilloscope*>(c) != nullptr; }, nullptr, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        SmartComponent* component = view.mBuilder->FindComponent(c.title);
        ASSERT_NE(component, nullptr);
        EXPECT_TRUE(c.isItsClass(component));
        EXPECT_EQ(component->UsesOpenGL(), c.usesOpenGL);
        if (c.child != nullptr)
        {
            // A child that was not built comes back as null, and isParentOf is false for null, so
            // this catches a missing child as well as a misplaced one. It also holds for deeper
            // descendants, so containers in between are allowed.
            EXPECT_TRUE(component->isParentOf(view.mBuilder->FindComponent(c.child)));
        }
    }
    const auto* scope = dynamic_cast<OpenGLOscilloscope*>(view.mBuilder->FindComponent("o"));
    ASSERT_NE(scope, nullptr);
    EXPECT_FLOAT_EQ(scope->GetZoom(), 2.5f);
    // The length follows the width in the markup, 120, and is not affected by the zoom of 2.5.
    EXPECT_EQ(scope->GetDisplay().size(), 120u) << "one value per pixel column";
}

} // namespace
