#pragma once
// Shows MsgBox and InputBox requests as real dialogs.
void InstallGuiMessageBoxes();
