/*
 * Binds a fixed list of named parameters through its base and turns one of them, the keyboard
 * offset, into semitones by table lookup.
 */
#include "talvor/src/gui/MultiSampleKbdRange.h"

#include "talvor/src/gui/KeyboardOffsets.h"

namespace Corvell::JuceCorvellLib::Talvor
{

namespace
{
// Must match the place of "kbd-offset" in kMultiSampleKbdRangeParams; reordering that table
// without this would read another parameter.
constexpr std::size_t kKbdOffsetPosition = 1;
} // namespace

const std::vector<std::string>& MultiSampleKbdRange::ParamNames()
{
    static const std::vector<std::string> kNames(Corvell::Talvor::kMultiSampleKbdRangeParams.begin(),
                                                 Corvell::Talvor::kMultiSampleKbdRangeParams.end());
    return kNames;
}

std::unique_ptr<MultiSampleKbdRange> MultiSampleKbdRange::Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared)
{
    return std::make_unique<MultiSampleKbdRange>(title,
                                                 DeclarativeUI::ReadParametersAttributes(element, title, shared, "param"));
}

MultiSampleKbdRange::MultiSampleKbdRange(const std::string& title, const DeclarativeUI::ParametersAttributes& parameters)
    : NamedParamsComponent(title, ParamNames(), parameters)
{
}

int MultiSampleKbdRange::GetKeyboardOffset() const
{
    // Looked up at each call, so it follows the parameter; an index past the table gives its last
    // entry.
    return KeyboardOffsetOf(*this, kKbdOffsetPosition);
}

} // namespace Corvell::JuceCorvellLib::Talvor
