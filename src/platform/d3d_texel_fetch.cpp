// The texel fetches: a scalar loop for every processor and for span tails, and AVX2 loops of
// eight texels (permutes and gathers) that read exactly the texels the scalar loop reads.
#include "platform/d3d_texel_fetch.h"

#include <immintrin.h>

#include "platform/d3d_shading.h"

namespace soft3d {
namespace {

// Texture sides are powers of two, so row * width is row << rowShift and never carries into
// the column bits.
struct TexelAddress {
    const std::uint32_t* pixels;
    std::int64_t maskU;
    std::int64_t maskV;
    int rowShift;
};

TexelAddress addressOf(const Image& texture) {
    return TexelAddress{texture.pixels.data(), texture.width - 1, texture.height - 1,
                        __builtin_ctz(static_cast<unsigned>(texture.width))};
}

// Copies texels into a span along three kinds of path: backwards through a row, through a prepared
// list of columns, or at a constant 32.32 step in u and v. The processor's abilities pick a wide
// or a scalar loop at run time, and both must yield the same texels. Columns and stepped positions
// wrap by masking their whole part with side - 1, which needs sides that are powers of two.
// ColumnTexels and SteppedTexels hold work that depends on the steps alone or on a shared row
// layout, so it can serve many spans.
inline std::uint32_t texelAt(const TexelAddress& t, std::int64_t tu, std::int64_t tv) {
    return t.pixels[(((tv >> 32) & t.maskV) << t.rowShift) | ((tu >> 32) & t.maskU)];
}

// Returns how many texels it wrote, a multiple of eight; the caller does the rest. `last` is the
// first texel to come out, and reading moves to lower addresses.
__attribute__((target("avx2"))) int fetchReversedWide(std::uint32_t* out, const std::uint32_t* last,
                                                      int count, std::uint32_t orBits) {
    // _mm256_set_epi32 names the highest lane first, so lane 0 gets index 7.
    const __m256i backwards = _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i bits = _mm256_set1_epi32(static_cast<int>(orBits));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        // For i = 0 this loads last[-7] to last[0]; the permute then puts last[0] into out[0].
        const __m256i run = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(last - i - 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_or_si256(_mm256_permutevar8x32_epi32(run, backwards), bits));
    }
    return i;
}

// Eight columns that lie within a window of sixteen texels are picked out of the window by two
// permutes; any other group takes the scalar loop. Either way the texels are row[columns[i]].
__attribute__((target("avx2"))) int fetchColumnsWide(std::uint32_t* out, const std::uint32_t* row,
                                                     int rowLength, const std::int32_t* columns,
                                                     int count, std::uint32_t orBits) {
    const __m256i bits = _mm256_set1_epi32(static_cast<int>(orBits));
    const __m256i fifteen = _mm256_set1_epi32(15);
    const __m256i seven = _mm256_set1_epi32(7);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const int first = columns[i];
        const __m256i offsets =
            _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i)),
                             _mm256_set1_epi32(first));
        const bool inWindow =
            first + 16 <= rowLength && _mm256_movemask_epi8(_mm256_cmpeq_epi32(
                                           _mm256_max_epu32(offsets, fifteen), fifteen)) == -1;
        if (!inWindow) {
            for (int k = i; k < i + 8; ++k)
                out[k] = row[columns[k]] | orBits;
            continue;
        }
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + first));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + first + 8));
        const __m256i texels = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, offsets),
                                                  _mm256_permutevar8x32_epi32(high, offsets),
                                                  _mm256_cmpgt_epi32(offsets, seven));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(texels, bits));
    }
    return i;
}

// Texel addresses of four positions per register of 64-bit lanes; the loads stay scalar, as
// gathers are slower than plain loads on the processors we run on. A logical shift leaves the
// same low 32 bits as the scalar loop's arithmetic shift, and the masks keep only those.
struct SteppedLanes {
    __m256i u, v, stepU4, stepV4, maskU, maskV;
    __m128i rowShift;
};

__attribute__((target("avx2"))) inline __m128i addressFour(SteppedLanes& l) {
    const __m256i column = _mm256_and_si256(_mm256_srli_epi64(l.u, 32), l.maskU);
    const __m256i row = _mm256_and_si256(_mm256_srli_epi64(l.v, 32), l.maskV);
    const __m256i index = _mm256_or_si256(_mm256_sll_epi64(row, l.rowShift), column);
    l.u = _mm256_add_epi64(l.u, l.stepU4);
    l.v = _mm256_add_epi64(l.v, l.stepV4);
    const __m256i lowHalves =
        _mm256_permutevar8x32_epi32(index, _mm256_set_epi32(7, 5, 3, 1, 6, 4, 2, 0));
    return _mm256_castsi256_si128(lowHalves);
}

__attribute__((target("avx2"))) int fetchSteppedWide(std::uint32_t* out, const TexelAddress& t,
                                                     std::int64_t tu, std::int64_t tv,
                                                     std::int64_t stepU, std::int64_t stepV,
                                                     int count, std::uint32_t orBits) {
    SteppedLanes lanes{_mm256_set_epi64x(tu + stepU * 3, tu + stepU * 2, tu + stepU, tu),
                       _mm256_set_epi64x(tv + stepV * 3, tv + stepV * 2, tv + stepV, tv),
                       _mm256_set1_epi64x(stepU * 4),
                       _mm256_set1_epi64x(stepV * 4),
                       _mm256_set1_epi64x(t.maskU),
                       _mm256_set1_epi64x(t.maskV),
                       _mm_cvtsi32_si128(t.rowShift)};
    alignas(16) std::uint32_t index[8];
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        _mm_store_si128(reinterpret_cast<__m128i*>(index), addressFour(lanes));
        _mm_store_si128(reinterpret_cast<__m128i*>(index + 4), addressFour(lanes));
        for (int k = 0; k < 8; ++k)
            out[i + k] = t.pixels[index[k]] | orBits;
    }
    return i;
}

}  // namespace

void fetchReversed(std::uint32_t* out, const std::uint32_t* last, int count, std::uint32_t orBits) {
    // With 19 texels the wide loop writes 16 and the loop below the last 3; without it the loop
    // starts at 0.
    int i = useWideKernels() ? fetchReversedWide(out, last, count, orBits) : 0;
    for (; i < count; ++i)
        out[i] = last[-i] | orBits;
}

void fetchColumns(std::uint32_t* out, const std::uint32_t* row, int rowLength,
                  const std::int32_t* columns, int count, std::uint32_t orBits) {
    int i = useWideKernels() ? fetchColumnsWide(out, row, rowLength, columns, count, orBits) : 0;
    for (; i < count; ++i)
        out[i] = row[columns[i]] | orBits;
}

void fetchStepped(std::uint32_t* out, const Image& texture, std::int64_t tu, std::int64_t tv,
                  std::int64_t stepU, std::int64_t stepV, int count, std::uint32_t orBits) {
    const TexelAddress address = addressOf(texture);
    int i =
        useWideKernels() ? fetchSteppedWide(out, address, tu, tv, stepU, stepV, count, orBits) : 0;
    tu += stepU * i;
    tv += stepV * i;
    for (; i < count; ++i) {
        out[i] = texelAt(address, tu, tv) | orBits;
        tu += stepU;
        tv += stepV;
    }
}

}  // namespace soft3d
