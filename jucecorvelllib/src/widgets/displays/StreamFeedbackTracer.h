#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{
class FeedbackStream;
}

namespace Corvell::JuceCorvellLib
{

/** A scrolling history of the engine's feedback streams (XML tag "streamfeedbacktracer"):
    "audio" streams drawn as filled envelopes, "value" streams as lines, newest at the right,
    one pixel column per slice of the last "nb-seconds-shown" seconds. Stream parameters are
    titled "AudioStream0" ... then "ValStream0" ...; each holds the engine's ring.
    @code
    <streamfeedbacktracer title="Trace" nb-audio-streams="1" nb-val-streams="1" nb-seconds-shown="3"
                          AudioStream0-color="FF20C0FF" ValStream0-invert="1" x-grid-lines="1, 2" w="300" h="80">
      <multiple_params param="OutStream" title="AudioStream0"/>
      <multiple_params param="EnvStream" title="ValStream0"/>
    </streamfeedbacktracer>
    @endcode
    A message-thread timer drains the rings (whole columns only) into per-stream histories;
    the render hook builds the columns that new samples produced and shifts the rest. The
    grid is painted in software. The rings are read without any lock: they have one writer
    and one reader, and the engine side never waits for the editor.
*/
class StreamFeedbackTracer : public DeclarativeUI::SmartComponent,
                             public DeclarativeUI::IViewControlledWithParamList,
                             public juce::Timer
{
public:
    enum class ComputingType
    {
        kMiddle = 0,
        kMin = 1,
        kMax = 2
    };

    struct Stream
    {
        bool mAudio = true;
        WrapperLib::FeedbackStream* mStream = nullptr;
        /** Twice the history, each sample stored at i and i + mCapacity, so that the history
            from its oldest sample (at mHead) is one run of memory; empty until a positive
            rate is known. */
        std::vector<float> mHistory;
        std::size_t mCapacity = 0;
        std::size_t mHead = 0;
        std::vector<juce::Point<float>> mPoints;
        std::vector<float> mVertices;
        std::vector<float> mFill;
        std::vector<float> mLineVertices;
        juce::Colour mColour;
        juce::Colour mLineColour {0xFFFFFFFF};
        float mLineThickness = 2.0f;
        float mDefault = 0.0f;
        float mGradientAlpha = 0.7f;
        ComputingType mComputing = ComputingType::kMiddle;
        bool mShown = true;
        bool mInverted = false;
        bool mPlain = false;
        bool mMirrored = false;
        bool mGradient = false;

        /** The history, oldest sample first: mCapacity samples. */
        const float* Oldest() const noexcept { return mHistory.data() + mHead; }
    };

    static std::unique_ptr<StreamFeedbackTracer> Create(const XmlNode& element, const std::string& title,
                                                        DeclarativeUI::SShared& shared);
    /** "AudioStream0" ... "AudioStream<A-1>", then "ValStream0" ... "ValStream<V-1>". */
    static std::vector<std::string> StreamTitles(std::size_t audioCount, std::size_t valueCount);

    StreamFeedbackTracer(const std::string& name, std::size_t audioCount, std::size_t valueCount, float secondsShown,
                         DeclarativeUI::SShared& shared, const DeclarativeUI::ParamListDeclaration& declaration);
    ~StreamFeedbackTracer() override;

    virtual void InitFromXML(const XmlNode& element, DeclarativeUI::SShared& shared);
    using SmartComponent::InitFromXML;

    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    /** DrawFrame while the component is on screen. */
    void RenderOpenGL() override;
    /** Builds the pending geometry and draws the baseline and the shown streams, y up. */
    void DrawFrame();
    void UpdateChildrenBounds() override;
    void PropagateShownState(bool shown) override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    void timerCallback() override;

    /** New histories of trunc(rate x seconds shown) default values; nothing unless rate > 0. */
    void ResetBuffers(float rate);
    /** Drains whole columns of every ring into the histories. */
    void ProcessStreams();
    /** Points (and vertices) of the pending columns; the others shifted. */
    void BuildStreamGeometry(Stream& stream);
    /** The geometry of every stream, pending columns then 0: the render hook's first step. */
    void BuildAllGeometry();

    // Slots
    void ClearDisplayBuffers();
    void ShowStream(int stream, bool show);

    const std::vector<Stream>& GetStreams() const noexcept { return mStreams; }
    std::size_t GetPendingColumns() const noexcept { return mPendingColumns; }
    float GetSampleRate() const noexcept { return mSampleRate; }
    float GetSecondsShown() const noexcept { return mSecondsShown; }
    bool IsBipolar() const noexcept { return mBipolar; }
    bool IsResyncPending() const noexcept { return mResyncPending; }
    float GetMarginRatio() const noexcept { return mMarginRatio; }
    float GetDrawingHeight() const noexcept { return mDrawingHeight; }
    juce::Colour GetGridColour() const noexcept { return mGridColour; }
    float GetGridThickness() const noexcept { return mGridThickness; }
    const std::vector<float>& GetXGrid() const noexcept { return mXGrid; }
    const std::vector<float>& GetYGrid() const noexcept { return mYGrid; }
    bool AllStreamsBound() const noexcept;

private:
    void ReadStreamKeys(Stream& stream, const std::string& prefix, const XmlNode& element, const XmlNode* style,
                        DeclarativeUI::SShared& shared);
    std::vector<float> ReadGridList(const char* key, const XmlNode& element, const XmlNode* style,
                                    DeclarativeUI::SShared& shared) const;
    void Append(Stream& stream, const float* samples, std::size_t count);
    /** One stream's fill and line (audio) or gradient and stroke (value), in the projection set. */
    void DrawStream(const Stream& stream);

    std::size_t mAudioCount = 0;
    float mSecondsShown = 3.0f;
    float mSampleRate = 0.0f;
    std::size_t mPendingColumns = 0;
    bool mResyncPending = false;
    bool mBipolar = false;
    bool mWasShown = false;
    float mMarginRatio = 0.05f;
    float mMargin = 0.0f;
    float mDrawingHeight = 0.0f;
    juce::Colour mGridColour {0xFFFFE4C4};
    float mGridThickness = 1.0f;
    std::vector<float> mXGrid;
    std::vector<float> mYGrid;
    std::vector<Stream> mStreams;
    /** Room for one drain, kept between timer ticks. */
    std::vector<float> mScratch;
};

} // namespace Corvell::JuceCorvellLib
