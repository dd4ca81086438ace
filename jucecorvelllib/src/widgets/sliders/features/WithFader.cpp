#include "jucecorvelllib/src/widgets/sliders/features/WithFader.h"

namespace Corvell::JuceCorvellLib
{

void WithFader::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib
