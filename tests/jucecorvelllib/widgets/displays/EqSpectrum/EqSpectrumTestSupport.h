/*
 * Builds an EQSpectrum from XML text over a parameter model that a test can fill freely.
 * EqTestModel keeps tables of streams, data blocks, ranges and unresettable parameters by id, and
 * the controllers it creates look up their own id there at the time of a call. EqSpectrumFixture
 * fills the tables, writes the view to a file and builds it, while the text helpers supply child
 * entries whose ids match the fixture's ranges. The model has to outlive the controllers, as they
 * hold a reference to it.
 */
#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/EQSpectrum.h"
#include "wrapperlib/src/CorvellProcessor/FeedbackStream.h"

#include "basictools/math/mapping/PotardMappingKinds.h"

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** A stream that never has samples, at 48 kHz: enough for the frequency axis. */
class SilentStream : public Corvell::WrapperLib::FeedbackStream
{
public:
    SilentStream() { SetSampleRate(48000.0f); }
};

// The controller refers to the model and the model creates controllers, so the bodies that read
// the model's tables follow after both classes.
class EqTestModel;

/** A test controller that can also be a stream or data parameter, with a plain range. */
class EqTestController : public TestParameterController,
                         public Corvell::JuceCorvellLib::DeclarativeUI::IDataParameterController
{
public:
    EqTestController(EqTestModel& model, std::int32_t paramId, IViewControlled* view);

    bool IsDataParameter() const override;
    std::string GetValueData() const override { return {}; }
    std::vector<std::uint8_t> GetValueBytes() const override;
    Corvell::WrapperLib::FeedbackStream* GetFeedbackStream() const override;
    const Corvell::MappingTools::PotardMappingHolder& GetMapping() const override;
    bool CanReset() const override;

private:
    EqTestModel& mEqModel;
};

/** The test model with stream parameters, data blocks, plain ranges and unresettable ones. */
class EqTestModel : public TestParameterModel
{
public:
    // Routes creation to EqTestController, without which the tables below would have no effect.
    // The component argument is not used.
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override
    {
        return std::make_unique<EqTestController>(*this, paramId, view);
    }

    void SetRange(std::int32_t id, float lo, float hi)
    {
        // A second call for the same id replaces the earlier range.
        mMappings.insert_or_assign(id, Corvell::MappingTools::PotardMappingHolder(lo, hi, Corvell::MappingTools::kMappingLinear, 1.0f));
    }
    // Stores the floats as raw bytes, so three values take 12 bytes. An empty curve still leaves
    // an entry, which keeps the id a data parameter. Views are not told of the change here.
    void SetCurve(std::int32_t id, const std::vector<float>& curve)
    {
        std::vector<std::uint8_t> bytes(curve.size() * sizeof(float));
        // An empty vector may return a null pointer, which memcpy must not be given even for a
        // length of zero.
        if (!bytes.empty())
            std::memcpy(bytes.data(), curve.data(), bytes.size());
        mData[id] = bytes;
    }

    // Ids that answer as streams. They all share the one mStream.
    std::set<std::int32_t> mStreams;
    std::map<std::int32_t, std::vector<std::uint8_t>> mData;
    std::map<std::int32_t, Corvell::MappingTools::PotardMappingHolder> mMappings;
    // An id is resettable unless it is listed here.
    std::set<std::int32_t> mNotResettable;
    SilentStream mStream;
};

inline EqTestController::EqTestController(EqTestModel& model, std::int32_t paramId, IViewControlled* view)
    : TestParameterController(model, paramId, view), mEqModel(model)
{
}

// A stream counts as a data parameter too, even without a data block.
inline bool EqTestController::IsDataParameter() const
{
    return mEqModel.mStreams.count(GetParamId()) > 0 || mEqModel.mData.count(GetParamId()) > 0;
}

// Returns a copy of the block, or an empty one when the id has none.
inline std::vector<std::uint8_t> EqTestController::GetValueBytes() const
{
    const auto found = mEqModel.mData.find(GetParamId());
    return found != mEqModel.mData.end() ? found->second : std::vector<std::uint8_t> {};
}

// The model keeps ownership of the stream; an id that is not listed as a stream gets null.
inline Corvell::WrapperLib::FeedbackStream* EqTestController::GetFeedbackStream() const
{
    return mEqModel.mStreams.count(GetParamId()) > 0 ? &mEqModel.mStream : nullptr;
}

// The reference points into the map, where adding other ids does not move it. An id without a
// range of its own falls back to the base mapping, as the curve, Q and resonance ids do in the
// fixture.
inline const Corvell::MappingTools::PotardMappingHolder& EqTestController::GetMapping() const
{
    const auto found = mEqModel.mMappings.find(GetParamId());
    return found != mEqModel.mMappings.end() ? found->second : IParameterController::GetMapping();
}

inline bool EqTestController::CanReset() const
{
    return mEqModel.mNotResettable.count(GetParamId()) == 0;
}

/** Builds one eq_spectrum "Eq" of 200 x 100 (attributes and children given) in a 400 x 300
    view. Parameter 1 is a stream; 10..18 the force-eq roles, 20..23 the force-filter roles
    and 30, 31 the high-pass and low-pass cutoffs, their frequencies on 20 Hz - 20 kHz. */
class EqSpectrumFixture
{
public:
    EqSpectrumFixture()
    {
        mRoot.setSize(400, 300);
        mModel.mStreams.insert(1);
        for (const std::int32_t id : { 10, 13, 16, 20, 22, 30, 31 })
            mModel.SetRange(id, 20.0f, 20000.0f);
        for (const std::int32_t id : { 11, 14, 17 })
            mModel.SetRange(id, -24.0f, 24.0f);
        for (std::int32_t id = 10; id < 40; ++id)
            mModel.mParameters[id].mDefault = 0.5f;
    }

    // May be called repeatedly, since the previous builder and children are dropped first. A
    // failed build is returned and not asserted, so a test can examine the error.
    ViewBuildResult Build(const std::string& attributes, const std::string& children)
    {
        mBuilder.reset();
        mRoot.removeAllChildren();
        mBuilder = std::make_unique<ModelBuilder<BasicUIBuilder>>(&mRoot, mModel);
        const auto path = mFolder / "view.xml";
        // The stream is a temporary that closes the file at the end of this statement, so the text
        // is complete on disk before the builder reads it. The attributes go inside the opening
        // tag and the children between the tags.
        std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="400" h="300">)"
                                R"(<eq_spectrum title="Eq" x="0" y="0" w="200" h="100" min-frequency="20" max-frequency="20000" )"
                                + attributes + ">" + children + "</eq_spectrum></components></rootnode>");
        return TryBuildUI(*mBuilder, path.string());
    }

    // Needs an earlier Build, as the builder is null until then.
    Corvell::JuceCorvellLib::EQSpectrum& Eq() { return FindBuilt<Corvell::JuceCorvellLib::EQSpectrum>(*mBuilder, "Eq"); }

    // Members are destroyed in reverse order: the builder and the root view go before the model,
    // and JUCE is shut down last.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("eqspectrum");
    EqTestModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::ViewComp mRoot { "View" };
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
};

/** One titled parameter entry. */
inline std::string Param(std::int32_t id, const std::string& title)
{
    // The title goes into the XML as it is, so it must not contain characters that need escaping
    // there.
    return "<multiple_params param=\"" + std::to_string(id) + "\" title=\"" + title + "\"/>";
}

inline const std::string kStream = Param(1, "Spectrum Stream 1");

inline std::string ForceEqParams()
{
    // The order is fixed by the ids: name k belongs to parameter 10 + k, so the frequencies fall
    // on 10, 13 and 16 and the gains on 11, 14 and 17, where the fixture sets their ranges.
    const char* names[] { "Low Shelf Frequency",  "Low Shelf Gain",  "Low Shelf Curve", "Bell Frequency",  "Bell Gain",
                          "Bell Q",               "High Shelf Frequency", "High Shelf Gain", "High Shelf Curve" };
    std::string text;
    for (int k = 0; k < 9; ++k)
        text += Param(10 + k, names[k]);
    return text;
}

inline std::string ForceFilterParams()
{
    return Param(20, "Low Pass Frequency") + Param(21, "Low Pass Resonance") + Param(22, "High Pass Frequency")
           + Param(23, "High Pass Resonance");
}

// Two of the titles also occur in ForceFilterParams, but here they belong to ids 30 and 31.
inline std::string HpLpParams()
{
    return Param(30, "High Pass Frequency") + Param(31, "Low Pass Frequency");
}

} // namespace KeystrandTest
