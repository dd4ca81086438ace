// What an editor widget bound to a feedback-stream parameter reaches through its controller:
// the bridge's ring named by the parameter's handle, and nothing for any other parameter.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/talvor/controller/processing/ProcessingTestSupport.h"

#include "jucecorvelllib/src/widgets/displays/Spectrum/Spectrum.h"
#include "jucecorvelllib/src/widgets/displays/StreamFeedbackTracer.h"
#include "talvor/src/controller/TalvorController.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/JucedUI/JucedGuiParamController.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/Params/GlobalParamId.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace Steinberg;
using namespace KeystrandTest;
using namespace Corvell::WrapperLib;

namespace
{

// Follows a feedback-stream parameter from its name to the ring that a widget reads. The first
// test builds a parameter controller directly; the other two write a small view file, build it
// with the UI builder and compare the widget's stream with the bridge's. Processing is started
// first so that the bridge has its streams, and the widget work runs on the message thread. The
// spectrum test goes on to push samples through the ring and checks that the display consumes
// them.
class StreamParamControllerTest : public ProcessingControllerTest
{
protected:
    uint32_t IdOf(const char* name) const
    {
        const auto [id, found] = FindGlobalParamIdByName(mController->GetSlotInstrumentKey(0), 0, name);
        EXPECT_TRUE(found) << name;
        return id;
    }
};

// Covers both parameters, so a controller that gave the same ring for each would fail on one of
// them.
TEST_F(StreamParamControllerTest, AStreamParameterControllerGivesItsRing)
{
    ASSERT_EQ(StartProcessing(*mOwned), kResultOk);
    WaitForMessageThread();
    const ProcessDataManager* bridge = mController->GetProcessDataManager();
    ASSERT_NE(bridge, nullptr);
    RunOnMessageThread([&] {
        for (const auto& [name, stream] : {std::pair {"ScopeA", 0u}, std::pair {"ScopeB", 1u}})
        {
            const uint32_t id = IdOf(name);
            JucedGuiParamController controller(*mController, id, nullptr, nullptr, mController->GetParamDescriptor(id),
                                               nullptr);
            EXPECT_TRUE(controller.IsDataParameter()) << name;
            EXPECT_EQ(controller.GetFeedbackStream(), bridge->GetFeedbackStream(0, stream)) << name;
            // Needed beside the equality, which two null pointers would satisfy.
            EXPECT_NE(controller.GetFeedbackStream(), nullptr) << name;
        }
    });
}

// Checks the binding first, then the data path: samples written to the bridge's ring must be
// drained by the widget and mark its stream as having data.
TEST_F(StreamParamControllerTest, ASpectrumOnAStreamParameterReadsTheBridgesRing)
{
    ASSERT_EQ(StartProcessing(*mOwned), kResultOk);
    WaitForMessageThread();
    ProcessDataManager* bridge = mController->GetProcessDataManager();
    ASSERT_NE(bridge, nullptr);
    RunOnMessageThread([&] {
        // Built by the product's builder from a view naming the parameter, as the editor does.
        const std::filesystem::path folder = MakeTempFolder("spectrum-view");
        const std::string path = (folder / "view.xml").string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before BuildView reads it.
        std::ofstream(path) << R"(<rootnode><components x="0" y="0" w="200" h="100">)"
                            << R"(<spectrum title="S" param="ScopeB" x="0" y="0" w="200" h="100"/>)"
                            << "</components></rootnode>";
        Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent root("View");
        root.setSize(200, 100);
        JucedUIBuilder builder(mController->MakeUIBuilderContext(0), &root, 0);
        ASSERT_TRUE(builder.BuildView(path)) << builder.GetLastErrorMessage();
        auto& spectrum = FindBuilt<Corvell::JuceCorvellLib::Spectrum>(builder, "S");
        // With the timer stopped, the explicit ProcessStreams calls below decide when the widget
        // reads.
        spectrum.stopTimer();
        // Stream 1 belongs to ScopeB. Using the second stream means a widget that fell back to the
        // first would be noticed.
        FeedbackStream* ring = bridge->GetFeedbackStream(0, 1);
        ASSERT_NE(ring, nullptr);
        ASSERT_EQ(spectrum.mStreams[0].mStream, ring) << "bound to the parameter's own ring, not ScopeA's";
        EXPECT_EQ(spectrum.mSampleRate, ring->GetSampleRate());

        // What the engine writes is what the display drains and turns into levels.
        ring->DropQueued();
        ASSERT_GT(spectrum.mFftLength, 0u);
        // The block below is one sample shorter than the ring. A capacity of 1 would make it
        // empty, and the write loop could not advance.
        ASSERT_GT(ring->GetCapacity(), 1u);
        std::vector<float> sine(ring->GetCapacity() - 1);
        // A step of 0.13 radians gives a period of about 48 samples, a steady tone rather than
        // silence.
        for (std::size_t i = 0; i < sine.size(); ++i)
            sine[i] = std::sin(0.13f * static_cast<float>(i));
        // Feeds at least two FFT lengths in ring-sized pieces, counting what Write reports as
        // taken. With an FFT length of 2048 and blocks of 1023 taken whole, four passes give 4092,
        // short of 4096, so a fifth is made.
        for (uint64_t written = 0; written < 2 * spectrum.mFftLength;)
        {
            written += ring->Write(sine.data(), static_cast<uint32_t>(sine.size()));
            spectrum.ProcessStreams();
            // Also ends the loop on failure: a ring that is not drained could stop accepting
            // samples, and `written` would no longer grow.
            ASSERT_EQ(ring->GetAvailable(), 0u) << "the display drains the ring";
        }
        EXPECT_TRUE(spectrum.mStreams[0].mHasData);
    });
}

// The tracer gets its stream another way than the spectrum: through a nested multiple_params
// element titled AudioStream0, not a param attribute of its own. The ring it reaches must still be
// the one ScopeB names.
TEST_F(StreamParamControllerTest, ATracerOnAStreamParameterReadsTheBridgesRing)
{
    ASSERT_EQ(StartProcessing(*mOwned), kResultOk);
    WaitForMessageThread();
    ProcessDataManager* bridge = mController->GetProcessDataManager();
    ASSERT_NE(bridge, nullptr);
    RunOnMessageThread([&] {
        const std::filesystem::path folder = MakeTempFolder("tracer-view");
        const std::string path = (folder / "view.xml").string();
        std::ofstream(path) << R"(<rootnode><components x="0" y="0" w="200" h="100">)"
                            << R"(<streamfeedbacktracer title="T" x="0" y="0" w="200" h="100" nb-audio-streams="1">)"
                            << R"(<multiple_params param="ScopeB" title="AudioStream0"/></streamfeedbacktracer>)"
                            << "</components></rootnode>";
        Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent root("View");
        root.setSize(200, 100);
        JucedUIBuilder builder(mController->MakeUIBuilderContext(0), &root, 0);
        ASSERT_TRUE(builder.BuildView(path)) << builder.GetLastErrorMessage();
        auto& tracer = FindBuilt<Corvell::JuceCorvellLib::StreamFeedbackTracer>(builder, "T");
        tracer.stopTimer();
        FeedbackStream* ring = bridge->GetFeedbackStream(0, 1);
        ASSERT_NE(ring, nullptr);
        // Guards the access to element 0 below, which would be undefined on an empty list.
        ASSERT_FALSE(tracer.GetStreams().empty());
        EXPECT_EQ(tracer.GetStreams()[0].mStream, ring) << "bound to the parameter's own ring";
    });
}

} // namespace
