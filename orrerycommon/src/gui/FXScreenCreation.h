#pragma once

#include "orrerycommon/src/gui/IFXScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

/** The usual creation of an effect screen: its "param" list, `check` (which throws to refuse
    the list), the screen itself, then its attributes and first values. */
template <typename Screen, typename Check>
std::unique_ptr<Screen> CreateFXScreen(const XmlNode& element, const std::string& title,
                                       DeclarativeUI::SShared& shared, Check&& check)
{
    DeclarativeUI::ParametersAttributes parameters;
    const std::vector<std::int32_t> ids = IFXScreen::ReadBoundIds(element, title, shared, parameters);
    check(ids);
    auto screen = std::make_unique<Screen>(title, shared.mParameterControllerGenerator, ids);
    screen->FinishCreation(element, shared, parameters);
    return screen;
}

template <typename Screen>
std::unique_ptr<Screen> CreateFXScreen(const XmlNode& element, const std::string& title,
                                       DeclarativeUI::SShared& shared)
{
    return CreateFXScreen<Screen>(element, title, shared, [](const std::vector<std::int32_t>&) {});
}

} // namespace Corvell::JuceCorvellLib::OrreryCommon
