#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/GestureChecks.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** `count` untitled parameters numbered from `first`. */
inline std::string NumberedParams(int first, int count)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += "<multiple_params param=\"" + std::to_string(first + k) + "\"/>";
    return text;
}

/** The slider fixture's model, resources folder and builder state, for editors built from a
    snippet through their own creator and laid out at a chosen size. */
class EditorFixture : public OlderSliderFixture
{
protected:
    template <typename T>
    std::unique_ptr<T> Build(const std::string& xml, int width, int height, const std::string& title = "Editor")
    {
        mDocuments.push_back(ParseXml(xml));
        auto editor = T::Create(*mDocuments.back()->mRoot, title, mShared);
        editor->setBounds(0, 0, width, height);
        editor->UpdateAfterChildrenLoading();
        editor->UpdateChildrenBounds();
        return editor;
    }

    /** Build, with the common component attributes (colours, text) read as the builder reads
        them; the snippet's first element gets the position they need. */
    template <typename T>
    std::unique_ptr<T> BuildStyled(const std::string& xml, int width, int height)
    {
        const std::size_t space = xml.find(' ');
        const std::string placed = xml.substr(0, space) + " x=\"0\" y=\"0\" w=\"" + std::to_string(width) + "\" h=\""
                                   + std::to_string(height) + "\"" + xml.substr(space);
        auto widget = Build<T>(placed, width, height);
        SmartComponent::GetSmartComponentAttribute(mDocuments.back()->mRoot, *widget, mShared);
        widget->setBounds(0, 0, width, height);
        widget->UpdateChildrenBounds();
        return widget;
    }

    /** The creator's failure text, without its location. */
    template <typename T>
    std::string CreationError(const std::string& xml)
    {
        mDocuments.push_back(ParseXml(xml));
        const XmlNode& root = *mDocuments.back()->mRoot;
        return ThrownText([&] { T::Create(root, "Editor", mShared); });
    }

    /** The model's value lines ("quiet 3 0.500000", "perform ...") in order. */
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> writes;
        for (const std::string& event : mModel.mEvents)
            if (event.rfind("quiet ", 0) == 0 || event.rfind("perform ", 0) == 0)
                writes.push_back(event);
        return writes;
    }

    float Value(std::int32_t id) { return mModel.mParameters[id].mValue; }
};

} // namespace KeystrandTest
