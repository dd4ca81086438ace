#include "jucecorvelllib/src/actions/ChordPresetSelector.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

namespace Corvell::JuceCorvellLib
{

namespace
{

constexpr int kMaxVoicesLimit = static_cast<int>(ChordPresetSelector::kNoteCount);

} // namespace

const std::vector<std::string>& ChordPresetSelector::RoleNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> built {"ChordSelected", "PresetLoading"};
        for (std::size_t k = 1; k <= kNoteCount; ++k)
            built.push_back("ChordNote" + std::to_string(k));
        return built;
    }();
    return names;
}

std::unique_ptr<ChordPresetSelector> ChordPresetSelector::Create(const XmlNode& node, const std::string& title,
                                                                 DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(node, title, shared, "param");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const bool oneOctaveOnly =
        GetBoolAttributeOrDefault("one-octave-only", &node, style, false, shared.mNumericConstants);
    const int maxVoices = GetAttribute<int>("max-voices-limit", &node, style, kMaxVoicesLimit,
                                            shared.mNumericConstants, kMaxVoicesLimit);
    // The count is kept in 8 bits: a negative one would wrap to a cap that is never reached.
    if (maxVoices < 0)
        CORVELL_THROW("attribute max-voices-limit negative: " + std::to_string(maxVoices));
    return std::make_unique<ChordPresetSelector>(title, shared.mParameterControllerGenerator, parameters.mIds,
                                                 parameters.mNames, static_cast<std::uint8_t>(maxVoices),
                                                 oneOctaveOnly);
}

ChordPresetSelector::ChordPresetSelector(const std::string& title,
                                         DeclarativeUI::IParameterControllerGenerator* generator,
                                         const std::vector<std::int32_t>& paramIds,
                                         const std::vector<std::string>& roles, std::uint8_t maxVoices,
                                         bool oneOctaveOnly)
    : DeclarativeUI::ISmartComponentListener(title),
      DeclarativeUI::IViewControlledWithParamList(generator, nullptr,
                                                  DeclarativeUI::ParamListDeclaration {RoleNames(), roles, paramIds}),
      mMaxVoices(maxVoices),
      mOneOctaveOnly(oneOctaveOnly)
{
    for (std::int32_t role = 0; role < static_cast<std::int32_t>(RoleNames().size()); ++role)
        CheckRequiredParam(role);
    ResetNotes();
}

void ChordPresetSelector::UpdateViewFromModel(std::int32_t)
{
}

void ChordPresetSelector::ResetNotes()
{
    mNoteValues.fill(0.0f);
    mNoteValues[0] = 1.0f;
    mActiveNotes = 1;
}

} // namespace Corvell::JuceCorvellLib
