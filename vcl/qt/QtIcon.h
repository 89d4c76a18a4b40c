#pragma once
// The program's icon file as a Qt icon.

#include <QIcon>
#include <span>

// The first image of an icon file. Palette images (1, 4 or 8 bits a pixel
// with their transparency mask) are decoded here; anything else goes to
// Qt's icon reader, a plugin that takes milliseconds to load at start-up.
QIcon IconFromFile(std::span<const unsigned char> file);
