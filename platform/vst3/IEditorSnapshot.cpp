#include "platform/vst3/IEditorSnapshot.h"

namespace Corvell
{

DEF_CLASS_IID(IEditorSnapshot)

} // namespace Corvell
