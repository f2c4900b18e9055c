// Lays PNG pictures side by side on one sheet, in rows of `columns`, each scaled down (by box
// filtering) to `width` pixels across, with a thin dark gutter; for the pictures the game's
// figures scripts put in bench/results/ (the contact sheet of the levels, the quality levels
// side by side). Prints the sheet's size and what went where.
//   bench_contact_sheet OUT.png COLUMNS WIDTH [--crop X,Y,W,H] IN.png...
// --crop takes the same rectangle (pixels from the top-left) of every picture first, to compare
// pictures at their own resolution.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace {

constexpr int kGutter = 8;                                    // pixels between pictures
constexpr unsigned char kBackground[3] = {0x18, 0x1a, 0x1e};  // the gutter's colour

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

bool Load(const std::string& path, Image& image) {
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (!pixels) return false;
    image.rgb.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 3);
    stbi_image_free(pixels);
    return true;
}

bool Crop(Image& image, int x, int y, int width, int height) {
    if (x + width > image.width || y + height > image.height) return false;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        std::copy_n(&image.rgb[(static_cast<std::size_t>(y + row) * image.width + x) * 3], width * 3,
                    &rgb[static_cast<std::size_t>(row) * width * 3]);
    }
    image = {width, height, std::move(rgb)};
    return true;
}

// The mean of each source block under a target pixel: no aliasing of the fine detail (text, the
// facades' windows) a plain pick of every n-th pixel would give.
Image Shrink(const Image& source, int width) {
    Image out;
    out.width = std::min(width, source.width);
    out.height = std::max(1, source.height * out.width / source.width);
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) {
        const int y0 = y * source.height / out.height, y1 = std::max(y0 + 1, (y + 1) * source.height / out.height);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = x * source.width / out.width, x1 = std::max(x0 + 1, (x + 1) * source.width / out.width);
            long sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const unsigned char* p = &source.rgb[(static_cast<std::size_t>(sy) * source.width + sx) * 3];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            }
            const long n = static_cast<long>(y1 - y0) * (x1 - x0);
            for (int c = 0; c < 3; ++c) {
                out.rgb[(static_cast<std::size_t>(y) * out.width + x) * 3 + c] = static_cast<unsigned char>(sum[c] / n);
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s OUT.png COLUMNS WIDTH IN.png...\n", argv[0]);
        return 2;
    }
    const std::string outPath = argv[1];
    const int columns = std::atoi(argv[2]), width = std::atoi(argv[3]);
    if (columns < 1 || width < 16) {
        std::fprintf(stderr, "COLUMNS must be 1 or more and WIDTH 16 pixels or more\n");
        return 2;
    }
    int first = 4;
    int crop[4] = {0, 0, 0, 0};
    if (argc > first + 1 && std::string(argv[first]) == "--crop") {
        if (std::sscanf(argv[first + 1], "%d,%d,%d,%d", &crop[0], &crop[1], &crop[2], &crop[3]) != 4 || crop[2] < 1 ||
            crop[3] < 1 || crop[0] < 0 || crop[1] < 0) {
            std::fprintf(stderr, "--crop needs X,Y,W,H with W and H of 1 or more\n");
            return 2;
        }
        first += 2;
    }
    std::vector<Image> tiles;
    for (int i = first; i < argc; ++i) {
        Image image;
        if (!Load(argv[i], image)) {
            std::fprintf(stderr, "%s: not a readable PNG\n", argv[i]);
            return 1;
        }
        if (crop[2] > 0 && !Crop(image, crop[0], crop[1], crop[2], crop[3])) {
            std::fprintf(stderr, "%s: the crop does not fit its %d x %d pixels\n", argv[i], image.width, image.height);
            return 1;
        }
        tiles.push_back(Shrink(image, width));
    }
    int tileHeight = 0;
    for (const Image& t : tiles) tileHeight = std::max(tileHeight, t.height);
    const int count = static_cast<int>(tiles.size());
    const int rows = (count + columns - 1) / columns, across = std::min(columns, count);
    Image sheet;
    sheet.width = across * width + (across + 1) * kGutter;
    sheet.height = rows * tileHeight + (rows + 1) * kGutter;
    sheet.rgb.resize(static_cast<std::size_t>(sheet.width) * sheet.height * 3);
    for (std::size_t i = 0; i < sheet.rgb.size(); ++i) sheet.rgb[i] = kBackground[i % 3];
    for (int i = 0; i < count; ++i) {
        const Image& t = tiles[static_cast<std::size_t>(i)];
        const int left = kGutter + (i % columns) * (width + kGutter),
                  top = kGutter + (i / columns) * (tileHeight + kGutter);
        for (int y = 0; y < t.height; ++y) {
            std::copy_n(&t.rgb[static_cast<std::size_t>(y) * t.width * 3], t.width * 3,
                        &sheet.rgb[(static_cast<std::size_t>(top + y) * sheet.width + left) * 3]);
        }
        std::printf("%d: %s at row %d, column %d\n", i + 1, argv[first + i], i / columns + 1, i % columns + 1);
    }
    if (!stbi_write_png(outPath.c_str(), sheet.width, sheet.height, 3, sheet.rgb.data(), sheet.width * 3)) {
        std::fprintf(stderr, "%s: could not be written\n", outPath.c_str());
        return 1;
    }
    std::printf("%s: %d x %d pixels, %d pictures\n", outPath.c_str(), sheet.width, sheet.height, count);
    return 0;
}
