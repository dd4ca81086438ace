#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/displays/Oscilloscope.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The oscilloscope drawn with OpenGL (XML tag "opengl_oscilloscope"): the same display
    values, zoom and size as Oscilloscope, its trace stroked 2 units wide in the trace colour.
    @code
    <opengl_oscilloscope title="Scope" zoom="2" x="0" y="0" w="300" h="120"/>
    @endcode
    The render hook reads the display while the root view locks the message thread out for
    the frame, as every OpenGL widget of the view does.
*/
class OpenGLOscilloscope : public Oscilloscope
{
public:
    explicit OpenGLOscilloscope(const std::string& name);

    /** Reads "zoom" (see Oscilloscope::ReadZoom). */
    static std::unique_ptr<OpenGLOscilloscope> Create(const XmlNode* element, const std::string& title,
                                                      DeclarativeUI::SShared& shared);

    void RenderOpenGL() override;
};

} // namespace Corvell::JuceCorvellLib
