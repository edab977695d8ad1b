// Shift-JIS <-> UTF-8 through glibc's iconv (CP932 is Microsoft's Shift-JIS).
#include "platform/system/sjis.h"

#include <iconv.h>

#include <cerrno>

namespace {

using SkipLength = std::size_t (*)(unsigned char first);

// Gives the whole span a lead byte announces, so one unconvertible character yields one '?' and
// not one per byte: lead 0xE3 skips 3 bytes. A stray continuation byte (0x80 to 0xBF) counts as 1.
std::size_t utf8CharacterLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Steps over a single byte, so decoding is tried again from the very next one.
std::size_t oneByte(unsigned char) {
    return 1;
}

// Converts all of `in`; a sequence that does not convert is replaced by `bad`, stepped over and
// counted in `replaced`.
std::string convert(const char* to, const char* from, std::string_view in, std::string_view bad,
                    SkipLength skipLength, std::size_t& replaced) {
    replaced = 0;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::string(in);
    }
    std::string out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[256];
    // A full buffer (E2BIG) is not an error: iconv has already advanced `src` and `srcLeft`, so
    // the next turn carries on with an empty buffer.
    while (srcLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof(buffer);
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out.append(bad);
            ++replaced;
            std::size_t skip = skipLength(static_cast<unsigned char>(*src));
            // A sequence cut off at the end can announce more bytes than remain; without this
            // bound the unsigned `srcLeft` would wrap and the loop would run past the input.
            skip = skip < srcLeft ? skip : srcLeft;
            src += skip;
            srcLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string utf8ToSjis(std::string_view utf8) {
    std::size_t replaced = 0;
    return convert("CP932", "UTF-8", utf8, "?", utf8CharacterLength, replaced);
}

bool utf8ToSjisExactly(std::string_view utf8, std::string& sjis) {
    std::size_t replaced = 0;
    sjis = convert("CP932", "UTF-8", utf8, "?", utf8CharacterLength, replaced);
    return replaced == 0;
}

std::string sjisToUtf8(std::string_view sjis) {
    std::size_t replaced = 0;
    return convert("UTF-8", "CP932", sjis, "\xEF\xBF\xBD", oneByte, replaced);
}
