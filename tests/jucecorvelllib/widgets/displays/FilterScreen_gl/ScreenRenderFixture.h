#pragma once

#include "tests/jucecorvelllib/graphics_gl/WindowTestSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** The screens' curve colour and their background (the 0 dB line) colour. */
inline const juce::Colour kCurve {0xff20e040};
inline const juce::Colour kLine {0xff2040ff};

/** A 64 x 64 screen rendered through the view's OpenGL tree, over a test model. */
class ScreenRenderTest : public ViewFrameTest
{
protected:
    template <typename T>
    std::unique_ptr<T> Make(const std::string& xml)
    {
        mDocuments.push_back(ParseXml(xml));
        mShared.mParameterControllerGenerator = &mModel;
        auto screen = T::Create(*mDocuments.back()->mRoot, "Screen", mShared);
        screen->GetForeground().SetColour(kCurve);
        screen->GetBackground().SetColour(kLine);
        screen->GetBorderPart().SetColour(kLine);
        Show(*screen);
        screen->UpdateAfterChildrenLoading();
        screen->UpdateChildrenBounds();
        return screen;
    }

    /** The rows of column x in the curve colour, from the top. */
    std::vector<int> CurveRows(int x) const
    {
        std::vector<int> rows;
        for (int y = 0; y < kSize; ++y)
            if (Pixel(x, y) == kCurve)
                rows.push_back(y);
        return rows;
    }
    static bool IsBlack(juce::Colour c) { return c.getRed() == 0 && c.getGreen() == 0 && c.getBlue() == 0; }

    juce::ScopedJuceInitialiser_GUI mJuce;
    TestParameterModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::SShared mShared;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
};

} // namespace KeystrandTest
