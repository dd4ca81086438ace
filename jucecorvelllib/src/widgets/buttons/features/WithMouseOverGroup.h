#pragma once

#include "jucecorvelllib/src/DeclarativeUI/MouseEnterGroup.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonFeature.h"

#include <memory>

namespace Corvell::JuceCorvellLib
{

/** The button keeps its hover look while the mouse is over it or any of its children (a
    label inside it, say): the group's enter and exit set and clear its forced hover. */
class WithMouseOverGroup : public ButtonFeature
{
public:
    /** Drives the forced-hover flag of one component from its mouse group. */
    class MouseOverListener : public MouseEnterGroup
    {
    public:
        explicit MouseOverListener(DeclarativeUI::SmartComponent& component);
        ~MouseOverListener() override;

        void MouseEnteredGroup(const juce::MouseEvent& event) override;
        void MouseExitedGroup(const juce::MouseEvent& event) override;

    private:
        void SetHover(bool hover);

        DeclarativeUI::SmartComponent& mComponent;
    };

    /** A new listener over the button and everything nested in it, replacing an older one. */
    void SetAttributes(const XmlNode* node, const XmlNode* style, DeclarativeUI::SShared& shared);

    MouseOverListener* GetListener() const noexcept { return mListener.get(); }

private:
    std::unique_ptr<MouseOverListener> mListener;
};

} // namespace Corvell::JuceCorvellLib
