#pragma once
// Start of the window program.
#include <string>

// Builds the main window and runs it until it is closed; returns the exit code, 0.
int ProgramMain();

// Builds the hidden main window with its icons, toolbar and boxes; AppState.MainDialog is
// nullptr if the window could not be made. The part of ProgramMain before the loop.
void BuildMainWindow();

// The text the code box starts with: four lines of BASIC joined by CR LF, 63 bytes.
std::string SampleCode();
