/*
 * Shows and edits a musical scale through twelve note buttons, optional weight sliders, a note
 * mask parameter and an optional preset parameter. The constructor checks the mask parameter and
 * collects the offered scales from a fixed table; UpdateAfterChildrenLoading then finds the
 * buttons and sliders and listens to them. From there, parameter changes arrive in
 * UpdateViewFromModel, which refreshes flags and buttons, and mouse actions arrive in the listener
 * callbacks, which write the parameters. mNoteFlags and mCustomWeights hold the user's scale, so
 * it survives while an offered one is shown.
 */
#include "jucecorvelllib/src/widgets/keyboards/Scales.h"

#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"
#include "jucecorvelllib/src/DeclarativeUI/IEditStateController.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonBase.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftBar.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{

// Bit k of the mask and entry k of the weights belong to note k of NoteNames, counted from C. The
// weights run from 1 to 6, one above the slider step that UpdateViewFromModel writes for them.
struct ScaleRow
{
    std::string_view mName;
    std::uint32_t mNoteMask;
    std::array<std::uint8_t, 12> mWeights;
};

// As an example, 661 is 512 + 128 + 16 + 4 + 1, so bits 0, 2, 4, 7 and 9 are set: C, D, E, G and
// A.
constexpr ScaleRow kScaleRows[] = {
    {"Chromatic", 4095, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}},
    {"Major", 2741, {6, 1, 3, 1, 4, 2, 1, 4, 1, 2, 1, 3}},
    {"Natural Minor", 1453, {6, 1, 3, 4, 1, 2, 1, 4, 3, 1, 3, 1}},
    {"Harmonic Minor", 2477, {6, 1, 3, 4, 1, 2, 1, 4, 3, 1, 1, 3}},
    {"Melodic Minor", 2733, {6, 1, 2, 4, 1, 2, 1, 4, 1, 3, 1, 3}},
    {"Lydian", 2773, {6, 1, 2, 1, 4, 1, 4, 4, 1, 2, 1, 2}},
    {"Mixolydian", 1717, {6, 1, 2, 1, 4, 3, 1, 4, 1, 2, 4, 1}},
    {"Dorian", 1709, {6, 1, 2, 4, 1, 2, 1, 4, 1, 4, 3, 1}},
    {"Phrygian", 1451, {6, 4, 1, 4, 1, 2, 1, 4, 2, 1, 3, 1}},
    {"Locrian", 1387, {6, 4, 1, 4, 1, 2, 4, 1, 2, 1, 3, 1}},
    {"Major Pentatonic", 661, {6, 1, 4, 1, 5, 1, 1, 5, 1, 4, 1, 1}},
    {"Minor Pentatonic", 1193, {6, 1, 1, 5, 1, 4, 1, 5, 1, 1, 4, 1}},
    {"Blues", 1257, {6, 1, 1, 5, 1, 4, 3, 5, 1, 1, 4, 3}},
    {"Fifth", 129, {6, 1, 1, 1, 1, 1, 1, 6, 1, 1, 1, 1}},
    {"Acid Trap Style", 1451, {6, 5, 1, 4, 1, 2, 1, 5, 2, 1, 4, 1}},
    {"Pentacidic", 1187, {6, 5, 1, 1, 1, 3, 1, 5, 1, 1, 5, 1}},
    {"All About The Bass", 1451, {6, 3, 1, 3, 1, 2, 1, 3, 2, 1, 3, 1}},
    {"Fifth Cruiser", 1449, {6, 1, 1, 2, 1, 4, 1, 5, 4, 1, 4, 1}},
    {"Acid Dreams", 1741, {6, 1, 2, 2, 1, 1, 2, 3, 1, 2, 5, 1}},
    {"Wonky Acid", 521, {6, 1, 1, 5, 1, 1, 1, 1, 1, 5, 1, 1}},
    {"Diminished", 585, {6, 1, 1, 4, 1, 1, 4, 1, 1, 4, 1, 1}},
    {"Desert", 1203, {6, 4, 1, 1, 5, 4, 1, 2, 1, 1, 4, 1}},
    {"Maj/Min", 1177, {6, 1, 1, 5, 4, 1, 1, 3, 1, 1, 4, 1}},
    {"BlueAcid", 1725, {6, 1, 2, 3, 3, 2, 1, 4, 1, 3, 4, 1}},
    {"Asian Penta", 661, {6, 1, 6, 1, 5, 1, 1, 5, 1, 5, 1, 1}},
    {"Contrasting Minor", 1453, {6, 1, 2, 5, 1, 2, 1, 5, 2, 1, 3, 1}},
    {"Oriental", 1741, {6, 1, 4, 2, 1, 1, 2, 4, 1, 4, 2, 1}},
    {"Japanese Thriller", 397, {6, 1, 4, 3, 1, 1, 1, 4, 3, 1, 1, 1}},
    {"Swinggity", 1257, {6, 1, 1, 5, 1, 4, 5, 4, 1, 1, 2, 1}},
};

/** Selecting "scale-preset"'s last value (normally "Custom") means the user scale. */
constexpr float kUserScaleValue = 1.0f;
// The table has no scale of this name, so the constructor leaves it out when it takes the names
// from the preset parameter; looking it up would throw.
constexpr std::string_view kCustomName = "Custom";

// The walk goes depth first in child order, and that order decides which note a slider stands for:
// the k-th bar found receives weight k. Rearranging the bars in the layout therefore reassigns the
// weights.
void CollectSoftBars(const juce::Component& parent, std::vector<ISlider*>& found)
{
    for (int i = 0; i < parent.getNumChildComponents(); ++i)
    {
        juce::Component* child = parent.getChildComponent(i);
        if (auto* bar = dynamic_cast<SoftBar*>(child))
            found.push_back(bar);
        CollectSoftBars(*child, found);
    }
}

} // namespace

//==============================================================================
// ScaleTable

const ScaleTable& ScaleTable::Get()
{
    // Built on the first call and kept until the program ends, so pointers returned by Find may be
    // held.
    static const ScaleTable table;
    return table;
}

ScaleTable::ScaleTable()
{
    for (const ScaleRow& row : kScaleRows)
        mScales.emplace(std::string(row.mName), ScaleDescriptor {row.mNoteMask, row.mWeights});
}

const ScaleDescriptor* ScaleTable::Find(std::string_view name) const
{
    const auto found = mScales.find(name);
    return found == mScales.end() ? nullptr : &found->second;
}

//==============================================================================
// Scales

const std::array<std::string_view, Scales::kNoteCount>& Scales::NoteNames()
{
    static constexpr std::array<std::string_view, kNoteCount> names {"C",  "C#", "D",  "D#", "E",  "F",
                                                                      "F#", "G",  "G#", "A",  "A#", "B"};
    return names;
}

// The order is part of the contract: the rest of the class addresses the mask parameter as entry 0
// and the preset parameter as entry 1.
const std::vector<std::string>& Scales::DeclaredParamNames()
{
    static const std::vector<std::string> names {"user-scale-data", "scale-preset"};
    return names;
}

DeclarativeUI::ParamListDeclaration Scales::BuildParamListSpec(const DeclarativeUI::ParametersAttributes& parameters)
{
    return DeclarativeUI::ParamListDeclaration {DeclaredParamNames(), parameters.mNames, parameters.mIds};
}

std::unique_ptr<Scales> Scales::Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    return std::make_unique<Scales>(title, element, shared, BuildParamListSpec(parameters));
}

Scales::Scales(const std::string& name, const XmlNode& element, DeclarativeUI::SShared& shared,
               const DeclarativeUI::ParamListDeclaration& declaration)
    : SmartComponent(name),
      IViewControlledWithParamList(shared.mParameterControllerGenerator, this, declaration),
      ISmartComponentListener(name)
{
    CheckRequiredParam(name, 0);
    // The mask is exchanged as a discrete index and written as mask / (kMaskValueCount - 1), so a
    // parameter with another number of values would turn it into a different set of notes.
    if (GetParameterControllerAt(0).GetNbDiscreteValues() != kMaskValueCount)
        CORVELL_THROW("[Scales] : ScaleData parameter has not a valid size.");
    mNoteFlags.fill(true);
    mCustomWeights.fill(0);
    if (!HasPresetParam())
        return;

    // A scale's place in this list is later matched with the preset's discrete index, so names
    // given in "scales-to-use" must follow the order of the preset's values. Without that
    // attribute the parameter's own items supply the names.
    std::vector<std::string> names = SplitNameList(shared.GetOptionalStringAttribute("scales-to-use", &element, nullptr, ""));
    if (names.empty())
        for (const std::string& item : GetParameterControllerAt(1).GetItemList())
            if (item != kCustomName)
                names.push_back(item);
    for (const std::string& scaleName : names)
    {
        const ScaleDescriptor* descriptor = ScaleTable::Get().Find(scaleName);
        if (descriptor == nullptr)
            CORVELL_THROW("[Scales] : Scale " + scaleName + " does not exist");
        mOfferedScales.push_back(*descriptor);
        mOfferedNames.push_back(scaleName);
    }
}

Scales::~Scales() = default;

void Scales::UpdateAfterChildrenLoading()
{
    const std::string name = getName().toStdString();
    for (std::size_t k = 0; k < kNoteCount; ++k)
    {
        const std::string buttonName = name + "_" + std::string(NoteNames()[k]);
        auto* button = dynamic_cast<ButtonBase*>(FindChildComponent(buttonName, true));
        // A missing child and a child of another type both end here, since the cast yields null
        // for either. All twelve buttons are thus required.
        if (button == nullptr)
            CORVELL_THROW("[Scales] : component " + buttonName + " is not a button.");
        mButtons[k] = button;
        button->AddListener(this);
    }

    std::vector<ISlider*> sliders;
    CollectSoftBars(*this, sliders);
    // Weight sliders are optional, but it is none or twelve. Every slider is checked before the
    // first gets a listener.
    if (!sliders.empty())
    {
        if (sliders.size() != kNoteCount)
            CORVELL_THROW("[Scales] : if using weights, 12 weight sliders must be defined");
        for (ISlider* slider : sliders)
        {
            // The order of the tests matters: the controller is fetched by id only once the slider
            // is known to have one and the id to be bound.
            const std::int32_t id = slider->GetMainParamId();
            if (!slider->HasController() || !DeclarativeUI::IsBoundParamId(id)
                || slider->GetParameterController(id).GetNbDiscreteValues() != kWeightValueCount)
                CORVELL_THROW("[Scales] : weights sliders must use a discrete parameter with 6 values");
        }
        for (ISlider* slider : sliders)
            slider->AddListener(this);
    }
    // Stored before the capture below, which loops over mSliders and would otherwise find nothing
    // to read.
    mSliders = std::move(sliders);
    // The weights stored while the user scale is selected are its custom weights.
    mUserScaleShown = SelectedOfferedScale() == nullptr;
    if (mUserScaleShown)
        CaptureCustomWeights();
    UpdateViewFromModel(mParamIds[0]);
}

void Scales::ShowButton(std::size_t k, bool on)
{
    if (mButtons[k] != nullptr)
        mButtons[k]->SetToggleState(on);
}

// Null stands for the user scale. With three offered scales, indexes 0 to 2 select one of them,
// and index 3 lies past the end and gives null, as does having no preset parameter.
const ScaleDescriptor* Scales::SelectedOfferedScale() const
{
    if (!HasPresetParam())
        return nullptr;
    const std::int32_t index = GetParameterControllerAt(1).GetDiscreteIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= mOfferedScales.size())
        return nullptr;
    return &mOfferedScales[static_cast<std::size_t>(index)];
}

void Scales::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId == mParamIds[0])
    {
        // A mask of 145 is 128 + 16 + 1 and sets the flags of C, E and G. The flags follow the
        // mask even while an offered scale is selected; in that case the buttons other than C are
        // left as they are.
        const std::int32_t mask = GetParameterControllerAt(0).GetDiscreteIndex();
        // C is the root: always part of the scale, whatever bit 0 says.
        mNoteFlags[0] = true;
        ShowButton(0, true);
        for (std::size_t k = 1; k < kNoteCount; ++k)
            mNoteFlags[k] = ((mask >> k) & 1) != 0;
        if (SelectedOfferedScale() == nullptr)
            for (std::size_t k = 1; k < kNoteCount; ++k)
                ShowButton(k, mNoteFlags[k]);
    }
    else if (HasPresetParam() && paramId == mParamIds[1])
    {
        // Only the user's own change of the preset moves the weights: a change by the host or
        // a preset comes with the weights' stored values.
        const bool byUser =
            DeclarativeUI::IsBeingEdited(GetParameterControllerAt(1)) && !GetParameterControllerAt(0).IsLoadingPreset();
        const ScaleDescriptor* scale = SelectedOfferedScale();
        // The sliders must be read before the writes below replace their values. Moving from one
        // offered scale to another skips this, because the sliders then show that scale's weights
        // and not the user's.
        if (byUser && scale != nullptr && mUserScaleShown)
            CaptureCustomWeights();
        for (std::size_t k = 0; k < kNoteCount; ++k)
            ShowButton(k, scale != nullptr ? ((scale->mNoteMask >> k) & 1) != 0 : mNoteFlags[k]);
        // Table weights run from 1 to 6 and become steps 0 to 5, while custom weights are stored
        // as steps already. A table weight of 6 is written as step 5.
        if (byUser)
            for (std::size_t k = 0; k < mSliders.size(); ++k)
                WriteWeight(k, scale != nullptr ? scale->mWeights[k] - 1 : mCustomWeights[k]);
        // Updated last, since the capture above depends on what was shown before this change.
        mUserScaleShown = scale == nullptr;
    }
    repaint();
}

// Packs the flags into one number, the reverse of what UpdateViewFromModel does: C, E and G give 1
// + 16 + 128 = 145. Callers must bring mNoteFlags up to date first.
void Scales::WriteNoteMask()
{
    std::int32_t mask = 0;
    for (std::size_t k = 0; k < kNoteCount; ++k)
        if (mNoteFlags[k])
            mask |= 1 << k;
    const std::int32_t id = mParamIds[0];
    DeclarativeUI::ParamGesture gesture(GetParameterControllerAt(0));
    SetParamValueById(id, static_cast<float>(mask) / static_cast<float>(kMaskValueCount - 1), true);
}

// Returns the note number of a button, or -1 for null and for components that are not among the
// buttons. Slots emptied by onSmartComponentDeleted are skipped.
int Scales::ButtonIndex(const SmartComponent* component) const
{
    if (component == nullptr)
        return -1;
    for (std::size_t k = 0; k < kNoteCount; ++k)
        if (mButtons[k] != nullptr && static_cast<const SmartComponent*>(mButtons[k]) == component)
            return static_cast<int>(k);
    return -1;
}

int Scales::SliderIndex(const SmartComponent* component) const
{
    if (component == nullptr)
        return -1;
    for (std::size_t k = 0; k < mSliders.size(); ++k)
        if (mSliders[k] != nullptr && static_cast<const SmartComponent*>(mSliders[k]) == component)
            return static_cast<int>(k);
    return -1;
}

// Stores the slider's shown value as a step, the form WriteWeight takes back. A slot whose slider
// was deleted keeps its last captured step.
void Scales::CaptureCustomWeight(std::size_t k)
{
    ISlider* slider = mSliders[k];
    if (slider == nullptr)
        return;
    const float shown = slider->GetShownValueOf(slider->GetMainParamId());
    mCustomWeights[k] = static_cast<std::uint8_t>(DeclarativeUI::DiscreteStepOf(shown, kWeightValueCount));
}

void Scales::CaptureCustomWeights()
{
    for (std::size_t k = 0; k < mSliders.size(); ++k)
        CaptureCustomWeight(k);
}

void Scales::WriteWeight(std::size_t k, int step)
{
    ISlider* slider = mSliders[k];
    if (slider == nullptr)
        return;
    DeclarativeUI::ParamGesture gesture(slider->GetParameterController(slider->GetMainParamId()));
    // Six values lie 0.2 apart, so step 0 becomes 0, step 3 becomes 0.6 and step 5 becomes 1.
    slider->SetMainParamValue(static_cast<float>(step) * 0.2f);
}

void Scales::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    const int button = ButtonIndex(component);
    // Without a preset parameter there is no other scale to leave, so the one clicked note is
    // updated and clicks on anything but a button are ignored.
    if (!HasPresetParam())
    {
        if (button < 0)
            return;
        mNoteFlags[static_cast<std::size_t>(button)] = mButtons[static_cast<std::size_t>(button)]->GetToggleState();
        WriteNoteMask();
        return;
    }
    if (button < 0 && dynamic_cast<SoftBar*>(component) == nullptr)
        return;
    // Touching the selector while a preset is shown makes what it shows the user scale.
    {
        DeclarativeUI::ParamGesture gesture(GetParameterControllerAt(1));
        SetParamValueById(mParamIds[1], kUserScaleValue, false);
    }
    // All the flags are taken over, not just the clicked one, so the offered scale becomes the
    // starting point of the user's. If Major (2741) is shown and C# has just been switched on, the
    // mask written is 2743. The weights the sliders show are adopted in the same way.
    for (std::size_t k = 0; k < kNoteCount; ++k)
        if (mButtons[k] != nullptr)
            mNoteFlags[k] = mButtons[k]->GetToggleState();
    CaptureCustomWeights();
    WriteNoteMask();
}

// Dragging a slider records its new weight. Dragging from a button across others paints the first
// button's state onto them, which works only without a preset parameter.
void Scales::onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent& event)
{
    if (const int slider = SliderIndex(component); slider >= 0)
    {
        CaptureCustomWeight(static_cast<std::size_t>(slider));
        return;
    }
    const int source = ButtonIndex(component);
    if (source < 0 || HasPresetParam())
        return;
    // The event position is relative to the component that was pressed, so it is converted before
    // the search for what lies under the pointer.
    const juce::Point<int> point = getLocalPoint(component, event.getPosition());
    int target = -1;
    // The hit may be a part nested inside a button, so the search climbs through the parents until
    // it meets a known button or reaches this component.
    for (juce::Component* under = getComponentAt(point); under != nullptr && under != this;
         under = under->getParentComponent())
        if (auto* smart = dynamic_cast<SmartComponent*>(under); (target = ButtonIndex(smart)) >= 0)
            break;
    if (target < 0 || target == source)
        return;
    const bool state = mButtons[static_cast<std::size_t>(source)]->GetToggleState();
    // A target that already has the state is left alone, which avoids another gesture for each
    // further movement over it.
    if (mButtons[static_cast<std::size_t>(target)]->GetToggleState() == state)
        return;
    // Only the flag and the parameter change here; the target button itself is switched in
    // UpdateViewFromModel when the mask is read back.
    mNoteFlags[static_cast<std::size_t>(target)] = state;
    WriteNoteMask();
}

// The slot is emptied rather than erased, because its index names the note: erasing it would shift
// every later button or weight by one.
void Scales::onSmartComponentDeleted(SmartComponent* component)
{
    if (const int button = ButtonIndex(component); button >= 0)
        mButtons[static_cast<std::size_t>(button)] = nullptr;
    // The weight sliders too: a preset change would write through a slider that is gone.
    if (const int slider = SliderIndex(component); slider >= 0)
        mSliders[static_cast<std::size_t>(slider)] = nullptr;
}

} // namespace Corvell::JuceCorvellLib
