/*
 * Creates the pop-up keyboard with its parameters bound in a fixed name order, and reads a part's
 * keyboard offset by its position in that order. The index arithmetic holds only while the name
 * list keeps its layout.
 */
#include "talvor/src/gui/TalvorKeyboardPopup.h"

#include "talvor/src/gui/KeyboardOffsets.h"

namespace Corvell::JuceCorvellLib::Talvor
{

namespace
{
// Each part's five names follow each other; the offset is the second.
constexpr std::size_t kNamesPerPart = 5;
// Counted from zero within a part's group.
constexpr std::size_t kKbdOffsetInPart = 1;
} // namespace

const std::vector<std::string>& TalvorKeyboardPopup::ParamNames()
{
    static const std::vector<std::string> kNames(Corvell::Talvor::kTalvorKeyboardPopupParams.begin(),
                                                 Corvell::Talvor::kTalvorKeyboardPopupParams.end());
    return kNames;
}

std::unique_ptr<TalvorKeyboardPopup> TalvorKeyboardPopup::Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared)
{
    return std::make_unique<TalvorKeyboardPopup>(title,
                                                 DeclarativeUI::ReadParametersAttributes(element, title, shared, "param"));
}

TalvorKeyboardPopup::TalvorKeyboardPopup(const std::string& title, const DeclarativeUI::ParametersAttributes& parameters)
    : NamedParamsComponent(title, ParamNames(), parameters)
{
}

int TalvorKeyboardPopup::GetKeyboardOffset(int part) const
{
    // Must come before the cast: part 0 would give -1, which wraps to a huge unsigned index.
    if (part != 1 && part != 2)
        return 0;
    // Part 1 reads index 0 * 5 + 1 = 1, and part 2 reads 1 * 5 + 1 = 6.
    return KeyboardOffsetOf(*this, static_cast<std::size_t>(part - 1) * kNamesPerPart + kKbdOffsetInPart);
}

} // namespace Corvell::JuceCorvellLib::Talvor
