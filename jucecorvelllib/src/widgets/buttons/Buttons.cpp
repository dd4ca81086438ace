/*
 * Creates buttons from XML by looking up a "type" word. CreateButton reads the word, FindCreator
 * maps it to a function pointer, and the chosen Create instance builds the button, with or without
 * a parameter. A new type needs a kType value, an explicit instantiation and a branch in
 * FindCreator.
 */
#include "jucecorvelllib/src/widgets/buttons/Buttons.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiAssignable.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonComposer.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonTags.h"
#include "jucecorvelllib/src/widgets/buttons/features/WithIcon.h"
#include "jucecorvelllib/src/widgets/buttons/features/WithMouseOverGroup.h"
#include "jucecorvelllib/src/widgets/buttons/features/WithParamIncrement.h"
#include "jucecorvelllib/src/widgets/buttons/features/WithToggleSwitch.h"

namespace Corvell::JuceCorvellLib
{

// These words are what the XML must contain, matched with case. They are initialised at start-up,
// so buttons should not be created from static initialisers in other files.
const std::string MouseGroupButton::kType = "mousegroup";
const std::string ToggleSwitch::kType = "toggle-switch";
const std::string IconButton::kType = "icon";
const std::string IncrementButton::kType = "increment";

// Compiles the members of each composition here, where the feature headers are included.
template class ButtonComposer<MouseGroupButton, WithMouseOverGroup>;
template class ButtonComposer<ToggleSwitch, WithToggleSwitch>;
template class ButtonComposer<IconButton, WithIcon>;
template class ButtonComposer<IncrementButton, WithParamIncrement>;

namespace Buttons
{

namespace
{

using Creator = std::unique_ptr<IButton> (*)(const XmlNode&, const std::string&, MidiConfigManager*,
                                             DeclarativeUI::SShared&);

/** Builds a `T`, bound to the element's "param" when it names one. */
template <class T>
std::unique_ptr<IButton> Create(const XmlNode& element, const std::string& name, MidiConfigManager* midiManager,
                                DeclarativeUI::SShared& shared)
{
    DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::ReadParametersAttributes(element, name, shared, "param");
    // An id of -1 means no parameter, so the binding and MIDI steps are skipped.
    if (parameters.mId == -1)
        return std::make_unique<T>(name);
    auto button = std::make_unique<T>(name, parameters.mGenerator, parameters.mId);
    DeclarativeUI::BindParametersAttributes(element, name, shared, parameters, *button, false);
    DeclarativeUI::MidiAssignable::Init(*button, midiManager, button.get());
    DeclarativeUI::ApplyParametersAttributes(*button, *button, shared.mParamTooltipManager, parameters);
    return button;
}

// An empty type selects the plain button; an unknown one gives nullptr, which the caller must
// check before calling.
Creator FindCreator(const std::string& type)
{
    if (type.empty())
        return &Create<IButton>;
    if (type == MouseGroupButton::kType)
        return &Create<ButtonComposer<MouseGroupButton, WithMouseOverGroup>>;
    if (type == ToggleSwitch::kType)
        return &Create<ButtonComposer<ToggleSwitch, WithToggleSwitch>>;
    if (type == IconButton::kType)
        return &Create<ButtonComposer<IconButton, WithIcon>>;
    if (type == IncrementButton::kType)
        return &Create<ButtonComposer<IncrementButton, WithParamIncrement>>;
    return nullptr;
}

// Collects names in a set, so repeats add nothing, and only while recording is on.
void Record(DeclarativeUI::SShared& shared, const std::string& name)
{
    if (shared.mRecordUsedTags)
        shared.mUsedTags.insert(name);
}

} // namespace

// The caller owns the result. An unknown type throws before anything is built.
std::unique_ptr<IButton> CreateButton(const XmlNode& element, const std::string& name, MidiConfigManager* midiManager,
                                      DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const std::string type = shared.GetOptionalStringAttribute("type", &element, style, "");
    const Creator creator = FindCreator(type);
    if (creator == nullptr)
        CORVELL_THROW("IButton: Button unknown type='" + type + "'");
    std::unique_ptr<IButton> button = creator(element, name, midiManager, shared);
    // Recorded after creation, so a creator that throws leaves no entry. An icon button records
    // both "IButton" and "IButton_icon".
    Record(shared, "IButton");
    if (!type.empty())
        Record(shared, "IButton_" + type);
    return button;
}

} // namespace Buttons

} // namespace Corvell::JuceCorvellLib
