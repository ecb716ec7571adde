#pragma once

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace platform::testing {

// A screenshot read back as RGB, and the questions the window's tests ask of a part of it.
class Picture {
  public:
    struct Colour {
        int r = 0, g = 0, b = 0;
    };
    // A box in pixels from the top left, as `screenrect` answers.
    struct Box {
        float x = 0, y = 0, width = 0, height = 0;
    };

    explicit Picture(const std::string& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &width_, &height_, &channels, 3);
        if (data != nullptr) {
            pixels_.assign(data, data + static_cast<std::size_t>(width_) * height_ * 3);
            stbi_image_free(data);
        }
    }

    [[nodiscard]] bool loaded() const { return !pixels_.empty(); }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    [[nodiscard]] Colour at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    // "#rrggbb" or "#rrggbbaa" (the alpha ignored).
    static Colour parse(const std::string& hex) {
        const auto channel = [&hex](std::size_t at) {
            return hex.size() > at + 1 ? static_cast<int>(std::strtol(hex.substr(at, 2).c_str(), nullptr, 16))
                                       : 0;
        };
        return {channel(1), channel(3), channel(5)};
    }

    static bool near(Colour a, Colour b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    // The share of the box's pixels (clipped to the picture) within TOLERANCE of COLOUR on every channel.
    [[nodiscard]] double shareNear(Box box, Colour colour, int tolerance) const {
        int matching = 0;
        int total = 0;
        forEach(box, [&](Colour pixel) {
            ++total;
            matching += near(pixel, colour, tolerance) ? 1 : 0;
        });
        return total == 0 ? 0 : static_cast<double>(matching) / total;
    }

    // How many pixels of the box pass TEST.
    template <typename Test>
    [[nodiscard]] int count(Box box, Test test) const {
        int matching = 0;
        forEach(box, [&](Colour pixel) { matching += test(pixel) ? 1 : 0; });
        return matching;
    }

    [[nodiscard]] std::size_t distinctColours(Box box) const {
        std::set<std::uint32_t> colours;
        forEach(box, [&](Colour pixel) {
            colours.insert(static_cast<std::uint32_t>(pixel.r << 16 | pixel.g << 8 | pixel.b));
        });
        return colours.size();
    }

  private:
    template <typename Visit>
    void forEach(Box box, Visit visit) const {
        const int x0 = std::max(0, static_cast<int>(std::ceil(box.x)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(box.y)));
        const int x1 = std::min(width_, static_cast<int>(std::floor(box.x + box.width)));
        const int y1 = std::min(height_, static_cast<int>(std::floor(box.y + box.height)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                visit(at(x, y));
            }
        }
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
};

}  // namespace platform::testing
