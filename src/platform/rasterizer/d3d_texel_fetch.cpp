// The texel fetches: a scalar loop for every processor and for span tails, and AVX2 loops of
// eight texels that read exactly the texels the scalar loop reads.
#include "platform/rasterizer/d3d_texel_fetch.h"

#include <immintrin.h>

#include "platform/rasterizer/d3d_shading.h"

namespace soft3d {
namespace {

inline std::uint32_t texelAt(const TexelAddress& t, std::int64_t tu, std::int64_t tv) {
    return t.pixels[(((tv >> 32) & t.maskV) << t.rowShift) | ((tu >> 32) & t.maskU)];
}

__attribute__((target("avx2"))) int fetchReversedWide(std::uint32_t* out, const std::uint32_t* last,
                                                      int count, std::uint32_t orBits) {
    const __m256i backwards = _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i bits = _mm256_set1_epi32(static_cast<int>(orBits));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i run = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(last - i - 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_or_si256(_mm256_permutevar8x32_epi32(run, backwards), bits));
    }
    return i;
}

// A group whose columns lie within a window of sixteen texels is picked out of the window by
// two permutes; any other group takes the scalar loop. Either way the texels are row[column].
__attribute__((target("avx2"))) void fetchGroupsWide(std::uint32_t* out, const std::uint32_t* row,
                                                     const std::int32_t* columns,
                                                     const ColumnGroup* groups, int groupCount,
                                                     std::uint32_t orBits) {
    const __m256i bits = _mm256_set1_epi32(static_cast<int>(orBits));
    const __m256i seven = _mm256_set1_epi32(7);
    for (int g = 0; g < groupCount; ++g, out += 8, columns += 8) {
        const ColumnGroup& group = groups[g];
        if (!group.inWindow) {
            for (int k = 0; k < 8; ++k)
                out[k] = row[columns[k]] | orBits;
            continue;
        }
        const std::uint32_t* first = row + group.first;
        const __m256i offset = _mm256_load_si256(reinterpret_cast<const __m256i*>(group.offsets));
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + 8));
        const __m256i texels = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, offset),
                                                  _mm256_permutevar8x32_epi32(high, offset),
                                                  _mm256_cmpgt_epi32(offset, seven));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_or_si256(texels, bits));
    }
}

__attribute__((target("avx2,avx512f"))) void fetchGroupsWidest(
    std::uint32_t* out, const std::uint32_t* row, const std::int32_t* columns,
    const ColumnGroup* groups, int groupCount, std::uint32_t orBits) {
    const __m512i bits = _mm512_set1_epi32(static_cast<int>(orBits));
    for (int g = 0; g < groupCount; ++g, out += 16, columns += 16) {
        const ColumnGroup& group = groups[g];
        if (!group.inWindow) {
            for (int k = 0; k < 16; ++k)
                out[k] = row[columns[k]] | orBits;
            continue;
        }
        const std::uint32_t* first = row + group.first;
        const __m512i offset = _mm512_load_si512(group.offsets);
        const __m512i texels = _mm512_permutex2var_epi32(_mm512_loadu_si512(first), offset,
                                                         _mm512_loadu_si512(first + 16));
        _mm512_storeu_si512(out, _mm512_or_si512(texels, bits));
    }
}

// Texel addresses of eight positions at a time, held in registers of 64-bit lanes, one for the
// even and one for the odd positions, so that the high halves (the whole texel coordinates) of
// both blend into one register of eight in order, and one gather loads the eight texels (on the
// Zen 3 cores of our build machines a few per cent faster over the busy frame than eight plain
// loads). The low 32 bits of the high halves are what the scalar loop's shifts leave, and the
// masks keep only those.
struct SteppedLanes {
    __m256i uEven, uOdd, vEven, vOdd, stepU8, stepV8;
    __m256i maskU, maskV;
    __m128i rowShift;
};

__attribute__((target("avx2"))) inline __m256i loadFour(const std::int64_t* aligned) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(aligned));
}

__attribute__((target("avx2"))) inline SteppedLanes steppedLanes(
    const TexelAddress& t, const SteppedTexels::GroupSteps& steps, std::int64_t tu,
    std::int64_t tv) {
    const __m256i u = _mm256_set1_epi64x(tu);
    const __m256i v = _mm256_set1_epi64x(tv);
    return SteppedLanes{_mm256_add_epi64(u, loadFour(steps.u)),
                        _mm256_add_epi64(u, loadFour(steps.u + 4)),
                        _mm256_add_epi64(v, loadFour(steps.v)),
                        _mm256_add_epi64(v, loadFour(steps.v + 4)),
                        _mm256_set1_epi64x(steps.groupU),
                        _mm256_set1_epi64x(steps.groupV),
                        _mm256_set1_epi32(static_cast<int>(t.maskU)),
                        _mm256_set1_epi32(static_cast<int>(t.maskV)),
                        _mm_cvtsi32_si128(t.rowShift)};
}

__attribute__((target("avx2"))) inline __m256i addressEight(SteppedLanes& l) {
    const __m256i u = _mm256_blend_epi32(_mm256_srli_epi64(l.uEven, 32), l.uOdd, 0xAA);
    const __m256i v = _mm256_blend_epi32(_mm256_srli_epi64(l.vEven, 32), l.vOdd, 0xAA);
    l.uEven = _mm256_add_epi64(l.uEven, l.stepU8);
    l.uOdd = _mm256_add_epi64(l.uOdd, l.stepU8);
    l.vEven = _mm256_add_epi64(l.vEven, l.stepV8);
    l.vOdd = _mm256_add_epi64(l.vOdd, l.stepV8);
    return _mm256_or_si256(_mm256_sll_epi32(_mm256_and_si256(v, l.maskV), l.rowShift),
                           _mm256_and_si256(u, l.maskU));
}

template <bool kSetBits>
__attribute__((target("avx2"))) inline void storeEight(std::uint32_t* out, const int* pixels,
                                                       SteppedLanes& lanes, __m256i bits) {
    __m256i texels = _mm256_i32gather_epi32(pixels, addressEight(lanes), 4);
    if constexpr (kSetBits)
        texels = _mm256_or_si256(texels, bits);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), texels);
}

// Fetches count texels, a last group of fewer than eight included; kSetBits says whether
// orBits may be other than 0.
template <bool kSetBits>
__attribute__((target("avx2"))) void fetchSteppedWide(std::uint32_t* out, const TexelAddress& t,
                                                      const SteppedTexels::GroupSteps& steps,
                                                      std::int64_t tu, std::int64_t tv, int count,
                                                      std::uint32_t orBits) {
    SteppedLanes lanes = steppedLanes(t, steps, tu, tv);
    const __m256i bits = _mm256_set1_epi32(static_cast<int>(orBits));
    const int* pixels = reinterpret_cast<const int*>(t.pixels);
    int i = 0;
    for (; i + 8 <= count; i += 8)
        storeEight<kSetBits>(out + i, pixels, lanes, bits);
    if (i == count)
        return;
    if (count >= 8) {
        // The eight texels that end the run instead of a part group: those fetched twice get
        // the same texel both times, as every position is the first plus a whole number of
        // steps, and whole gathers and stores are much cheaper than masked ones.
        SteppedLanes last = steppedLanes(t, steps, steppedBy(tu, steps.pixelU, count - 8),
                                         steppedBy(tv, steps.pixelV, count - 8));
        storeEight<kSetBits>(out + count - 8, pixels, last, bits);
        return;
    }
    // A run shorter than a group: the lanes past count neither load nor store.
    const __m256i inSpan =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    __m256i texels =
        _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), pixels, addressEight(lanes), inSpan, 4);
    if constexpr (kSetBits)
        texels = _mm256_or_si256(texels, bits);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i), inSpan, texels);
}

}  // namespace

void fetchReversed(std::uint32_t* out, const std::uint32_t* last, int count, std::uint32_t orBits) {
    int i = useWideKernels() ? fetchReversedWide(out, last, count, orBits) : 0;
    for (; i < count; ++i)
        out[i] = last[-i] | orBits;
}

void ColumnTexels::prepare(const TexelLine& line, int first, int count, int rowLength) {
    count_ = count;
    columns_.resize(count);
    line.texels(first, count, columns_.data());
    const ShadingLoops loops = activeShadingLoops();
    groupSize_ = loops == ShadingLoops::Avx512 ? 16 : 8;
    groups_.resize(loops == ShadingLoops::Baseline ? 0 : count / groupSize_);
    const int window = 2 * groupSize_;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        ColumnGroup& group = groups_[g];
        const std::int32_t* columns = &columns_[g * groupSize_];
        group.first = columns[0];
        group.inWindow = group.first + window <= rowLength;
        for (int k = 0; k < groupSize_; ++k) {
            group.offsets[k] = columns[k] - group.first;
            group.inWindow = group.inWindow && group.offsets[k] >= 0 && group.offsets[k] < window;
        }
    }
}

void ColumnTexels::fetch(std::uint32_t* out, const std::uint32_t* row, std::uint32_t orBits) const {
    const int groups = static_cast<int>(groups_.size());
    if (groups > 0 && groupSize_ == 16) {
        fetchGroupsWidest(out, row, columns_.data(), groups_.data(), groups, orBits);
    } else if (groups > 0) {
        fetchGroupsWide(out, row, columns_.data(), groups_.data(), groups, orBits);
    }
    for (int i = groups * groupSize_; i < count_; ++i)
        out[i] = row[columns_[i]] | orBits;
}

void fetchStepped(std::uint32_t* out, const Image& texture, std::int64_t tu, std::int64_t tv,
                  std::int64_t stepU, std::int64_t stepV, int count, std::uint32_t orBits) {
    SteppedTexels(texture, stepU, stepV).fetch(out, tu, tv, count, orBits);
}

SteppedTexels::SteppedTexels(const Image& texture, std::int64_t stepU, std::int64_t stepV)
    : address_{texture.pixels.data(), texture.width - 1, texture.height - 1,
               texture.width > 0 ? __builtin_ctz(static_cast<unsigned>(texture.width)) : 0},
      wide_(useWideKernels()) {
    for (int k = 0; k < 4; ++k) {
        steps_.u[k] = steppedBy(0, stepU, 2 * k);
        steps_.u[k + 4] = steppedBy(0, stepU, 2 * k + 1);
        steps_.v[k] = steppedBy(0, stepV, 2 * k);
        steps_.v[k + 4] = steppedBy(0, stepV, 2 * k + 1);
    }
    steps_.pixelU = stepU;
    steps_.pixelV = stepV;
    steps_.groupU = steppedBy(0, stepU, kFetchGroup);
    steps_.groupV = steppedBy(0, stepV, kFetchGroup);
}

void SteppedTexels::fetch(std::uint32_t* out, std::int64_t tu, std::int64_t tv, int count,
                          std::uint32_t orBits) const {
    if (wide_) {
        fetchSteppedWide<true>(out, address_, steps_, tu, tv, count, orBits);
        return;
    }
    for (int i = 0; i < count; ++i) {
        out[i] = texelAt(address_, tu, tv) | orBits;
        tu = steppedBy(tu, steps_.pixelU, 1);
        tv = steppedBy(tv, steps_.pixelV, 1);
    }
}

void SteppedTexels::fetchGroups(std::uint32_t* out, std::int64_t tu, std::int64_t tv,
                                int count) const {
    if (!wide_) {
        fetch(out, tu, tv, count, 0);
        return;
    }
    const int whole = (count + kFetchGroup - 1) & -kFetchGroup;
    fetchSteppedWide<false>(out, address_, steps_, tu, tv, whole, 0);
}

}  // namespace soft3d
