#pragma once

#include "tests/jucecorvelllib/widgets/FeatureViewSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/widgets/rolls/PianoRoll/PianoRoll.h"

#include <cstring>
#include <string>
#include <vector>

namespace KeystrandTest::PianoRollTest
{

using Corvell::JuceCorvellLib::PianoRoll;

/** The parameter ids of the roles, in role order. */
enum RollParam : std::int32_t
{
    kRunning = 1,
    kStep = 2,
    kInStep = 3,
    kState = 4,
    kParam1 = 5,
    kParam2 = 6,
    kTrack = 7,
    kPoly = 8,
    kOnOff = 9
};

/** A note: its row, first step and length in steps. */
struct Note
{
    std::int32_t mRow;
    std::int32_t mStep;
    float mLength;
};

inline std::vector<std::uint8_t> Bytes(const std::vector<float>& values)
{
    std::vector<std::uint8_t> bytes(values.size() * sizeof(float));
    if (!bytes.empty())
        std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

inline std::vector<float> Floats(const std::vector<std::uint8_t>& bytes)
{
    std::vector<float> values(bytes.size() / sizeof(float));
    if (!values.empty())
        std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
    return values;
}

/** A roll "R" of 320 x 40 pixels over data parameters sized for rows x steps (by default 4 x 8:
    a step is 40 px wide, a row 10 px high). */
class RollView : public FeatureView
{
public:
    explicit RollView(std::int32_t rows = 4, std::int32_t steps = 8) : mRows(rows), mSteps(steps)
    {
        const auto cells = static_cast<std::size_t>(rows * steps);
        const auto perRow = static_cast<std::size_t>(rows);
        mModel.mParameters[kRunning].mName = "Running";
        mModel.mExtras[kStep].mData = Bytes(std::vector<float>(perRow, -1.0f));
        mModel.mExtras[kInStep].mData = Bytes(std::vector<float>(perRow, 0.0f));
        mModel.mExtras[kState].mData = Bytes(std::vector<float>(cells, 0.0f));
        mModel.mExtras[kParam1].mData = Bytes(std::vector<float>(cells, 0.0f));
        mModel.mExtras[kParam2].mData = Bytes(std::vector<float>(cells, 0.0f));
        mModel.mExtras[kTrack].mData = Bytes(std::vector<float>(perRow, static_cast<float>(steps)));
        mModel.mParameters[kOnOff].mValue = 1.0f;
    }

    /** The element with `attributes` and the roles `params` (role name, parameter id). */
    static std::string Xml(const std::string& attributes,
                           const std::vector<std::pair<std::string, std::int32_t>>& params)
    {
        std::string xml = R"(<pianoroll title="R" x="0" y="0" w="320" h="40" )" + attributes + ">";
        for (const auto& [role, id] : params)
            xml += R"(<multiple_params param=")" + std::to_string(id) + R"(" title=")" + role + R"("/>)";
        return xml + "</pianoroll>";
    }

    /** The four mandatory roles, the two parameter grids and the switch. */
    static std::vector<std::pair<std::string, std::int32_t>> GridRoles()
    {
        return {{"IsRunning", kRunning},       {"PositionPointerCurrentStep", kStep},
                {"PositionPointerInStep", kInStep}, {"SequencerState", kState},
                {"SequencerParam1State", kParam1},  {"SequencerParam2State", kParam2},
                {"OnOff", kOnOff}};
    }

    ViewBuildResult BuildRoll(const std::string& attributes,
                              const std::vector<std::pair<std::string, std::int32_t>>& params = GridRoles())
    {
        const std::string rows = " rows-count=\"" + std::to_string(mRows) + "\" steps-count=\"" + std::to_string(mSteps)
                                 + "\" ";
        ViewBuildResult built = Build(Xml(rows + attributes, params));
        // What the binding delivers once the view is shown.
        if (!built.Failed())
        {
            Roll().UpdateViewFromModelAll();
            TakeEvents();
        }
        return built;
    }

    PianoRoll& Roll() { return Find<PianoRoll>("R"); }

    std::vector<float> Grid(const std::vector<Note>& notes, float fill = 0.0f) const
    {
        std::vector<float> cells(static_cast<std::size_t>(mRows * mSteps), fill);
        for (const Note& note : notes)
            cells[static_cast<std::size_t>(note.mRow * mSteps + note.mStep)] = note.mLength;
        return cells;
    }

    /** The host sets a data parameter; the roll hears of it. */
    void SetData(std::int32_t id, const std::vector<float>& values)
    {
        mModel.mExtras[id].mData = Bytes(values);
        Roll().UpdateViewFromModel(id);
    }
    void SetNotes(const std::vector<Note>& notes) { SetData(kState, Grid(notes)); }

    std::vector<float> Data(std::int32_t id) { return Floats(mModel.mExtras[id].mData.value_or(std::vector<std::uint8_t> {})); }

    /** SetValueData calls per parameter id since the last call. */
    std::map<std::int32_t, int> TakeDataWrites()
    {
        std::map<std::int32_t, int> writes;
        for (const std::string& event : TakeEvents())
            if (event.rfind("data ", 0) == 0)
                ++writes[std::stoi(event.substr(5))];
        return writes;
    }

    std::int32_t mRows;
    std::int32_t mSteps;
};

/** A press, drags and a release along `points`, with a move over the first point before. */
struct Gesture
{
    std::vector<juce::Point<float>> mPoints;
    juce::ModifierKeys mMods = juce::ModifierKeys::leftButtonModifier;
};

/** Runs the gesture; answers the SetValueData calls made before the release. */
inline std::map<std::int32_t, int> RunGesture(RollView& view, const Gesture& gesture)
{
    PianoRoll& roll = view.Roll();
    const juce::Point<float> first = gesture.mPoints.front();
    roll.mouseMove(Mouse(roll, first.x, first.y, {}));
    roll.mouseDown(Mouse(roll, first.x, first.y, gesture.mMods, first));
    for (std::size_t k = 1; k < gesture.mPoints.size(); ++k)
        roll.mouseDrag(Mouse(roll, gesture.mPoints[k].x, gesture.mPoints[k].y, gesture.mMods, first));
    std::map<std::int32_t, int> beforeRelease = view.TakeDataWrites();
    const juce::Point<float> last = gesture.mPoints.back();
    roll.mouseUp(Mouse(roll, last.x, last.y, gesture.mMods, first));
    return beforeRelease;
}

} // namespace KeystrandTest::PianoRollTest
