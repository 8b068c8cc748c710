#pragma once
// How a picture's pixels mix with what lies below them: result = src × source factor +
// dst × destination factor. The factor values are OpenGL's, so numbers written for a phone's
// renderer mean the same here. A renderer maps the common pairs to its own modes (Canvas.h).
#include <cstdint>

namespace zorvi {

struct BlendFunc {
    static constexpr std::uint32_t ZERO = 0;
    static constexpr std::uint32_t ONE = 1;
    static constexpr std::uint32_t SRC_COLOR = 0x0300;
    static constexpr std::uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
    static constexpr std::uint32_t SRC_ALPHA = 0x0302;
    static constexpr std::uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
    static constexpr std::uint32_t DST_ALPHA = 0x0304;
    static constexpr std::uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
    static constexpr std::uint32_t DST_COLOR = 0x0306;
    static constexpr std::uint32_t ONE_MINUS_DST_COLOR = 0x0307;

    std::uint32_t src = SRC_ALPHA;
    std::uint32_t dst = ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Straight (not premultiplied) alpha: the pixels the engine decodes.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // Adds the picture's light to what lies below (flashes, glows).
    static const BlendFunc ADDITIVE;
    // Opaque copy.
    static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{SRC_ALPHA, ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{ONE, ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{SRC_ALPHA, ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{ONE, ZERO};

}  // namespace zorvi
