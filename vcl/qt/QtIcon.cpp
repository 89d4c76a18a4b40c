/*
 * Turns the bytes of an icon file into a QIcon, with its own decoder first and Qt's ICO reader
 * second. The decoder hands back a null image for any layout it does not take, and that null is
 * what sends the bytes on to Qt. When neither can read them, the icon is empty.
 */
#include "QtIcon.h"

#include <QImage>
#include <QPixmap>
#include <cstdint>

namespace {

// Little-endian: the bytes 34 12 give 0x1234. Nothing here checks the range, so callers compare
// sizes first.
std::uint32_t Read(std::span<const unsigned char> bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

// An icon's image is a bitmap of twice its height: the colour rows, then
// the transparency mask, both bottom-up with rows padded to four bytes.
QImage DecodePaletteImage(std::span<const unsigned char> file)
{
    if (file.size() < 6 + 16 || Read(file, 2, 2) != 1 || Read(file, 4, 2) < 1) return {};
    const std::size_t offset = Read(file, 6 + 12, 4);
    if (offset + 40 > file.size()) return {};
    const auto header = file.subspan(offset);
    const int width = static_cast<int>(Read(header, 4, 4));
    // The stored height counts colour rows and mask rows together: 64 means an image 32 high.
    const int height = static_cast<int>(Read(header, 8, 4)) / 2;
    const int bits = static_cast<int>(Read(header, 14, 2));
    const std::size_t headerSize = Read(header, 0, 4);
    if ((bits != 1 && bits != 4 && bits != 8) || Read(header, 16, 4) != 0 || width <= 0 || height <= 0 ||
        width > 256 || height > 256)
        return {};
    std::size_t colours = Read(header, 32, 4);
    // A count of zero stands for the full palette, 16 entries at 4 bits.
    if (colours == 0) colours = std::size_t{1} << bits;
    // Twenty pixels at 4 bits are 80 bits, rounded up to three 32-bit words: 12 bytes.
    const std::size_t colourRow = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const std::size_t maskRow = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t palette = headerSize, pixels = palette + colours * 4, mask = pixels + colourRow * height;
    // The mask is the last block, so if it fits, the palette and colour rows before it fit too.
    if (headerSize < 40 || mask + maskRow * height > header.size()) return {};

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            const unsigned byte = header[pixels + row * colourRow + bit / 8];
            // The leftmost pixel sits in the high bits: at 4 bits, x = 3 starts at bit 12, so byte
            // 1 is shifted by 0 and its low half is the index.
            const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            const bool transparent = header[mask + row * maskRow + x / 8] >> (7 - x % 8) & 1;
            if (index >= colours || transparent) {
                image.setPixel(x, y, 0);
                continue;
            }
            const std::size_t entry = palette + index * 4;  // blue, green, red, unused
            image.setPixel(x, y, qRgb(header[entry + 2], header[entry + 1], header[entry]));
        }
    }
    return image;
}

}  // namespace

QIcon IconFromFile(std::span<const unsigned char> file)
{
    if (const QImage image = DecodePaletteImage(file); !image.isNull())
        return QIcon(QPixmap::fromImage(image));
    QPixmap pixmap;
    if (pixmap.loadFromData(file.data(), static_cast<uint>(file.size()), "ICO")) return QIcon(pixmap);
    return {};
}
