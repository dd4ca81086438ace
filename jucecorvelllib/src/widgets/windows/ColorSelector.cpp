#include "jucecorvelllib/src/widgets/windows/ColorSelector.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr int kWidth = 400;
constexpr int kHeight = 200;
} // namespace

// The toolkit's picker asks its subclass for the swatches.
class ColorSelectorContent::Picker : public juce::ColourSelector
{
public:
    explicit Picker(ColorSelectorContent& owner)
        : juce::ColourSelector(juce::ColourSelector::showColourAtTop | juce::ColourSelector::showSliders
                               | juce::ColourSelector::showColourspace),
          mOwner(owner)
    {
    }

    int getNumSwatches() const override { return static_cast<int>(mOwner.mSwatches.size()); }
    juce::Colour getSwatchColour(int index) const override
    {
        return index >= 0 && index < getNumSwatches() ? mOwner.mSwatches[static_cast<std::size_t>(index)].second
                                                      : juce::Colours::black;
    }
    void setSwatchColour(int index, const juce::Colour& colour) override
    {
        if (index >= 0 && index < getNumSwatches())
            mOwner.mSwatches[static_cast<std::size_t>(index)].second = colour;
    }

private:
    ColorSelectorContent& mOwner;
};

ColorSelectorContent::ColorSelectorContent() : SmartComponent("Color Selector Content"), mPicker(std::make_unique<Picker>(*this))
{
    addAndMakeVisible(*mPicker);
    mPicker->addChangeListener(this);
}

ColorSelectorContent::~ColorSelectorContent()
{
    mPicker->removeChangeListener(this);
}

void ColorSelectorContent::AddSwatch(const std::string& name, juce::Colour colour)
{
    mSwatches.emplace_back(name, colour);
    mPicker->repaint();
}

void ColorSelectorContent::SetColour(juce::Colour colour)
{
    mPicker->setCurrentColour(colour, juce::sendNotificationSync);
}

juce::Colour ColorSelectorContent::GetColour() const
{
    return mPicker->getCurrentColour();
}

bool ColorSelectorContent::CreateSignal(const std::string& name)
{
    return CreateOwnSignal(name, "ColorChanged", mColorChanged) || SmartComponent::CreateSignal(name);
}

void ColorSelectorContent::resized()
{
    SmartComponent::resized();
    mPicker->setBounds(getLocalBounds());
}

void ColorSelectorContent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    if (mColorChanged != nullptr)
        (*mColorChanged)(static_cast<int>(mPicker->getCurrentColour().getARGB()));
}

ColorSelector::ColorSelector(const std::string& title)
    : juce::DocumentWindow(juce::String::fromUTF8(title.c_str()), juce::Colours::darkgrey, juce::DocumentWindow::allButtons,
                           false)
{
    auto content = std::make_unique<ColorSelectorContent>();
    mContent = content.get();
    mContent->CreateSignal("ColorChanged");
    mContent->AddSwatch("MyColor", juce::Colours::white);
    setContentOwned(content.release(), false);
    setResizable(true, false);
    setSize(kWidth, kHeight);
}

ColorSelector::~ColorSelector()
{
    clearContentComponent();
}

} // namespace Corvell::JuceCorvellLib
