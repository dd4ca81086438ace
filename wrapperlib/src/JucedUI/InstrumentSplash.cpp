#include "wrapperlib/src/JucedUI/InstrumentSplash.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Corvell::WrapperLib
{

namespace
{

class InstrumentSplash final : public juce::Component
{
public:
    InstrumentSplash() : juce::Component(kInstrumentSplashName)
    {
        // The splash only shows; clicks reach nothing while the GUI is rebuilt.
        setInterceptsMouseClicks(true, false);
    }

    void SetInstrumentName(const std::string& name)
    {
        mName = juce::String::fromUTF8(name.c_str());
        repaint();
    }

    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colours::black.withAlpha(0.8f));
        g.setColour(juce::Colours::white);
        g.setFont(28.0f);
        g.drawFittedText(mName, getLocalBounds().reduced(16), juce::Justification::centred, 2);
    }

private:
    juce::String mName;
};

InstrumentSplash* FindSplash(juce::Component& root)
{
    for (int i = 0; i < root.getNumChildComponents(); ++i)
        if (auto* splash = dynamic_cast<InstrumentSplash*>(root.getChildComponent(i)))
            return splash;
    return nullptr;
}

} // namespace

void ShowInstrumentSplash(juce::Component& root, const std::string& name)
{
    InstrumentSplash* splash = FindSplash(root);
    if (name.empty())
    {
        if (splash != nullptr)
        {
            root.removeChildComponent(splash);
            delete splash;
        }
        return;
    }
    if (splash == nullptr)
    {
        auto created = std::make_unique<InstrumentSplash>();
        splash = created.get();
        root.addChildComponent(created.release());
    }
    splash->setBounds(root.getLocalBounds());
    splash->SetInstrumentName(name);
    splash->setVisible(true);
    splash->toFront(false);
}

} // namespace Corvell::WrapperLib
