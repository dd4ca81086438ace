#pragma once

#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/Sliders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace KeystrandTest
{

/** The library's slider factory, in the shape the benches take. */
inline std::unique_ptr<Corvell::JuceCorvellLib::ISlider> LibrarySlider(const Corvell::JuceCorvellLib::XmlNode& node,
                                                                        const std::string& title,
                                                                        Corvell::JuceCorvellLib::MidiConfigManager* midi,
                                                                        Corvell::JuceCorvellLib::DeclarativeUI::SShared& shared)
{
    return Corvell::JuceCorvellLib::Sliders::CreateSlider(node, title, midi, shared);
}

/** Runs the posted messages (editor callbacks, asynchronous calls). */
inline void PumpMessages()
{
    KeystrandTest::RunMessagesFor(20);
}

/** `action` throws `expected` (without its location), or any text when `expected` is empty. */
inline void ExpectThrownText(const std::function<void()>& action, const std::string& expected,
                             const std::string& context)
{
    const std::string text = ThrownText(action);
    if (!expected.empty())
        EXPECT_EQ(text, expected) << context;
    else
        EXPECT_FALSE(text.empty()) << context;
}

} // namespace KeystrandTest
