/*
 * Turns the bytes of a binary PPM into an Image and cuts rectangles out of one, both as tightly
 * packed rows of three bytes a pixel.
 */
#include "Image.h"

#include <cstdio>
#include <stdexcept>

Image Image::Crop(int x, int y, int w, int h) const
{
    Image out{w, h, {}};
    out.Pixels.reserve(static_cast<std::size_t>(w) * h * 3);
    for (int row = y; row < y + h; ++row) {
        // The rectangle must lie inside the image: in one 4 wide, x 1 of row 2 starts at byte (2 *
        // 4 + 1) * 3 = 27.
        const auto begin = Pixels.begin() + (static_cast<std::ptrdiff_t>(row) * Width + x) * 3;
        out.Pixels.insert(out.Pixels.end(), begin, begin + w * 3);
    }
    return out;
}

Image ReadPpm(const std::string& ppm)
{
    Image image;
    int maxValue = 0, consumed = 0;
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &image.Width, &image.Height, &maxValue, &consumed) != 3)
        throw std::runtime_error("not a PPM image");
    if (maxValue != 255) throw std::runtime_error("the image is not 8 bits a channel");
    const std::size_t size = static_cast<std::size_t>(image.Width) * image.Height * 3;
    // One whitespace byte ends the header: "P6 2 1 255" consumes 10, so pixels start at 11.
    const std::size_t start = static_cast<std::size_t>(consumed) + 1;
    if (ppm.size() < start + size) throw std::runtime_error("the image is cut short");
    image.Pixels.assign(ppm.begin() + static_cast<std::ptrdiff_t>(start),
                        ppm.begin() + static_cast<std::ptrdiff_t>(start + size));
    return image;
}
