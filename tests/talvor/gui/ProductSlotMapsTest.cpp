// The product's builder creates the slot maps, the octave keyboard and the harmonic viewer
// themselves, not stand-in panels.

#include "talvor/src/gui/TalvorComponentTags.h"
#include "talvor/src/gui/TalvorUIBuilder.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tincto_shared/gui/HarmonicOscViewer.h"
#include "tincto_shared/gui/SampleSlotMaps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Corvell::Talvor::TalvorUIBuilder;
using namespace Corvell::JuceCorvellLib::TinctoShared;
using namespace KeystrandTest;

// Sends four tags through the product builder's CreateProductComponent and checks that each
// arrives at the creator meant for it. Three elements are complete enough to build, and the class
// of the result is the proof; the keyboard's element lacks a discrete parameter, so the proof is
// the text of the exception. The tag lookup must return null for all four, and each row works on a
// fresh root and builder.
TEST(ProductSlotMapsTest, TheTagsReachTheirOwnCreators)
{
    struct Row
    {
        const char* tag;
        const char* xml;
        // Doubles as the switch between the two kinds of row, so a row fills in either this or the
        // error text.
        std::function<bool(SmartComponent*)> isItsClass; // null: the creator's own error
        const char* error;
    };
    const Row rows[] = {
        {"sampleringview", R"(<sampleringview title="R" memory-index="0" listen-slot="all" x="0" y="0" w="60" h="60"/>)",
         [](SmartComponent* c) { return dynamic_cast<SampleRingView*>(c) != nullptr; }, ""},
        {"keymapview", R"(<keymapview title="K" memory-index="0" listen-slot="all" x="0" y="0" w="60" h="30"/>)",
         [](SmartComponent* c) { return dynamic_cast<KeyMapView*>(c) != nullptr; }, ""},
        {"harmviewer", R"(<harmviewer title="H" x="0" y="0" w="60" h="30"/>)",
         [](SmartComponent* c) { return dynamic_cast<HarmonicOscViewer*>(c) != nullptr; }, ""},
        {"keymapkbd", R"(<keymapkbd title="B" x="0" y="0" w="60" h="30"/>)", nullptr,
         "KeyMapKBD : param must be discrete."},
    };
    juce::ScopedJuceInitialiser_GUI juce;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.tag);
        EXPECT_EQ(Corvell::Talvor::FindTalvorComponentTag(row.tag), nullptr) << "no stand-in panel is left";
        SmartComponent root("root");
        root.setSize(400, 300);
        TalvorUIBuilder builder({}, &root, 0);
        const auto document = ParseXml(row.xml);
        bool buildChildren = true;
        // An empty std::function converts to false, so the "keymapkbd" row, given nullptr, skips
        // this branch and goes on to the try block.
        if (row.isItsClass)
        {
            const auto built = builder.CreateProductComponent(*document->mRoot, "", buildChildren);
            // The class is tested and not just the presence of a component, so a component of
            // another class fails, as does a null result.
            EXPECT_TRUE(row.isItsClass(built.get()));
            continue;
        }
        try
        {
            (void) builder.CreateProductComponent(*document->mRoot, "", buildChildren);
            // Without this line a row whose creator threw nothing would pass unnoticed.
            ADD_FAILURE() << "a stand-in panel was built";
        }
        catch (const std::exception& error)
        {
            // Looks for the creator's text inside the message, so an exception with a different
            // cause is reported with its full text.
            EXPECT_NE(std::string(error.what()).find(row.error), std::string::npos) << error.what();
        }
    }
}

} // namespace
