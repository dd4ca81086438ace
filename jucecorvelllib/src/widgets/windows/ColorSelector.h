#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The content of the colour selector window: a colour picker with named swatches. It
    emits "ColorChanged" (int, the colour as ARGB) on every change. */
class ColorSelectorContent : public DeclarativeUI::SmartComponent, private juce::ChangeListener
{
public:
    ColorSelectorContent();
    ~ColorSelectorContent() override;

    void AddSwatch(const std::string& name, juce::Colour colour);
    const std::vector<std::pair<std::string, juce::Colour>>& GetSwatches() const noexcept { return mSwatches; }
    void SetColour(juce::Colour colour);
    juce::Colour GetColour() const;

    bool CreateSignal(const std::string& name) override;
    void resized() override;

private:
    class Picker;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    std::vector<std::pair<std::string, juce::Colour>> mSwatches;
    std::unique_ptr<Picker> mPicker;
    std::unique_ptr<boost::signals2::signal<void(int)>> mColorChanged;
};

/** The view's colour selector window ("color_selector" shared component): a resizable
    document window of 400 x 200 that is created hidden and off the desktop; whoever opens
    it puts it there. Its content emits "ColorChanged". */
class ColorSelector : public juce::DocumentWindow
{
public:
    explicit ColorSelector(const std::string& title);
    ~ColorSelector() override;

    ColorSelectorContent& GetContent() noexcept { return *mContent; }
    void closeButtonPressed() override { setVisible(false); }

private:
    ColorSelectorContent* mContent = nullptr;
};

} // namespace Corvell::JuceCorvellLib
