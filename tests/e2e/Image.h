#pragma once
// Pixels as the end-to-end tests compare them: an RGB image, a colour and
// a point. Nothing here knows where the pixels came from.

#include <cstddef>
#include <string>
#include <vector>

struct Rgb {
    int R = 0, G = 0, B = 0;
    bool operator==(const Rgb&) const = default;
};

struct Image {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Pixels;  // RGB rows
    Rgb At(int x, int y) const
    {
        const auto i = (static_cast<std::size_t>(y) * Width + x) * 3;
        return {Pixels[i], Pixels[i + 1], Pixels[i + 2]};
    }
    Image Crop(int x, int y, int w, int h) const;
    bool operator==(const Image&) const = default;
};

struct Point {
    int X = 0, Y = 0;
    bool operator==(const Point&) const = default;
};

// Image from a binary PPM (P6, 8 bits a channel).
Image ReadPpm(const std::string& data);
