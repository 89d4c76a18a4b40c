// The platform's entry point: start-up, then the program's WinMain.

#include "QtPlatform.h"

int main(int argc, char** argv)
{
    return RunPlatform(argc, argv, [] { return std::make_unique<TQtWidgetset>(); });
}
