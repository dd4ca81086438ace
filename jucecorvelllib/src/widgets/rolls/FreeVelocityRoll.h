#pragma once

#include "jucecorvelllib/src/widgets/rolls/FreePianoRoll.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The velocity lane of a free piano roll ("freevelocityroll"): one bar per note of the piano
    roll named by "free-piano-roll", over its own "track-max-length" steps. It follows the
    piano roll's list as a listener and writes its edits through the piano roll's "Data":
    @code
    <freevelocityroll free-piano-roll="Roll" track-max-length="16"/>
    @endcode
    Without such a piano roll it stays unbound and shows nothing. GUI thread only. */
template <std::uint32_t N>
class FreeVelocityRoll : public DeclarativeUI::SmartComponent,
                         public DeclarativeUI::IViewControlledWithParamList,
                         public FreePianoRollListener<N>
{
public:
    using Block = BasicFreeRollNoteBlock<N>;
    using PianoRoll = FreePianoRoll<N>;

    static constexpr std::int32_t kTrackLengthRole = 3;
    /** 127 / 0.95: velocity steps per height of the bar area. */
    static constexpr float kVelocityPerHeight = 133.68422f;

    static const std::vector<std::string>& Roles();
    static std::unique_ptr<FreeVelocityRoll> Create(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared);

    FreeVelocityRoll(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     const DeclarativeUI::ParamListDeclaration& declaration, const std::string& pianoRollName,
                     std::uint32_t steps);
    ~FreeVelocityRoll() override;

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;
    /** Binds to the piano roll of mPianoRollName when there is one. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    void NotesChanged(const Block* block) override;

    virtual juce::Colour GetVelocityColour(float v) const;

    /** The note whose bar head is at (x, y) in pixels, selected notes first; -1 for none. */
    std::int32_t NoteAtPosition(float x, float y) const;
    void DrawVelocityBar(float start, float length, float v, float stepW, juce::Graphics& g, bool selected,
                         bool hovered) const;

    void ReadColourAttributes(const XmlNode& node, const XmlNode* style, const DeclarativeUI::SShared& shared);

    /** Follows the piano roll's lifetime: null once it is gone. */
    juce::Component::SafePointer<PianoRoll> mPianoRoll;
    std::uint32_t mTrackMaxLength;
    std::string mPianoRollName;
    Block mNotes;
    Block mDragNotes;
    bool mDragActive = false;
    bool mRubberBandActive = false;
    /** x in steps, y as a fraction of the height from the top. */
    std::array<float, 2> mPressPosition {};
    std::array<float, 4> mRubberBand {};
    std::uint32_t mTrackLength = 0;
    FreeRollColours mColours;

private:
    void PushToPianoRoll();
    /** A press of this lane is in progress: a new list from the piano roll does not end its drag. */
    bool mPressed = false;
    /** A new note list came during the press: the rest of the press changes nothing. */
    bool mPressSuperseded = false;
    float StepWidth() const;
};

extern template class FreeVelocityRoll<1024>;

} // namespace Corvell::JuceCorvellLib
