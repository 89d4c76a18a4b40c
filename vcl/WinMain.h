#pragma once
// The program's entry function, which the platform's start-up calls once
// every platform unit is ready, and returns from with the exit code.

#ifdef _WIN32
#include <windows.h>
#else
using HINSTANCE = void*;
using LPSTR = char*;
constexpr int SW_SHOWNORMAL = 1;
#define WINAPI
#endif

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
