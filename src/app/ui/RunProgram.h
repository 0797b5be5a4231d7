#pragma once
// The program body: single-instance check, application set-up, splash, main window, message loop.
int RunProgram(int& argc, char** argv);
