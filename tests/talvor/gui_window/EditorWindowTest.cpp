#include "tests/talvor/gui_window/EditorWindowTest.h"

#include "tests/support/VirtualDisplay.h"

namespace KeystrandTest
{

namespace
{
/** Before the instance starts the toolkit, which reads the atoms once. */
std::string gDisplayProblem;
const bool gDisplayReady = PrepareDisplay(gDisplayProblem);
} // namespace

bool EditorWindowDisplayReady(std::string& problem)
{
    problem = gDisplayProblem;
    return gDisplayReady;
}

} // namespace KeystrandTest
