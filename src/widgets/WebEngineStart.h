#pragma once
// The web engine draws every preview and print. Its sandbox cannot start in a process
// run as root (as in a container), and the engine then ends the whole program at the
// first print; call this before the QApplication is made.
namespace WebEngineStart {

// As root, starts the engine without its sandbox: a template's scripts never run and
// its pages reach neither files nor the network (SafeTemplatePage), so printing works
// there. Other users keep the sandbox; a setting the user made is left alone.
void AllowRunningAsRoot();

} // namespace WebEngineStart
