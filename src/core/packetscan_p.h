#pragma once

// Finding, in the text of a value, the first byte that needs more than a
// copy, sixteen bytes at a time where the processor allows. The packet writer
// and reader share it: they differ only in which bytes are plain text and at
// which markup characters they stop. Not for use outside the packet files.

#include <bit>
#include <cstddef>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define XRBQJ_HAVE_SSE2 1
#endif

namespace xrbqj::Internal {

// Which bytes are plain text, besides the markup characters a scanner stops at.
enum class PlainBytes {
    Ascii,      // 0x20..0x7F: UTF-8 text, whose other bytes must be decoded
    Cp1252,     // 0x20..0xFF: text already in the code page of the files written
    SingleByte, // 0x20..0x7F and 0xA0..0xFF: text of a single-byte file, whose 0x80..0x9F depend on its code page
};

template <PlainBytes Plain, std::size_t N>
class ByteScanner
{
public:
    template <typename... C>
    explicit ByteScanner(C... marks)
        : m_marks{char(marks)...}
    {
        static_assert(sizeof...(C) == N);
#ifdef XRBQJ_HAVE_SSE2
        for (std::size_t i = 0; i < N; ++i)
            m_vectors[i] = _mm_set1_epi8(m_marks[i]);
#endif
    }

    bool stopsAt(unsigned char x) const
    {
        bool plain;
        if constexpr (Plain == PlainBytes::Ascii)
            plain = x >= 0x20 && x < 0x80;
        else if constexpr (Plain == PlainBytes::Cp1252)
            plain = x >= 0x20;
        else
            plain = (x & 0x60) != 0; // controls and 0x80..0x9F are the bytes with bits 5 and 6 clear
        return !plain || isMark(x, std::make_index_sequence<N>());
    }

#ifdef XRBQJ_HAVE_SSE2
    // Bit i set when byte i of v stops the scan.
    unsigned mask(__m128i v) const
    {
        __m128i m;
        if constexpr (Plain == PlainBytes::Ascii)
            m = _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)); // signed: below 0x20 or at least 0x80
        else
            m = _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(char(Plain == PlainBytes::Cp1252 ? 0xE0 : 0x60))),
                               _mm_setzero_si128());
        return unsigned(_mm_movemask_epi8(_mm_or_si128(m, marks(v, std::make_index_sequence<N>()))));
    }
#endif

    // The first byte of [p, end) that stops the scan; end when there is none.
    const char *find(const char *p, const char *end) const
    {
#ifdef XRBQJ_HAVE_SSE2
        while (end - p >= 16) {
            const unsigned m = mask(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
            if (m)
                return p + std::countr_zero(m);
            p += 16;
        }
#endif
        for (; p < end; ++p)
            if (stopsAt(static_cast<unsigned char>(*p)))
                return p;
        return end;
    }

private:
    template <std::size_t... I>
    bool isMark(unsigned char x, std::index_sequence<I...>) const
    {
        return ((x == static_cast<unsigned char>(m_marks[I])) || ...);
    }
#ifdef XRBQJ_HAVE_SSE2
    template <std::size_t... I>
    __m128i marks(__m128i v, std::index_sequence<I...>) const
    {
        __m128i m = _mm_setzero_si128();
        ((m = _mm_or_si128(m, _mm_cmpeq_epi8(v, m_vectors[I]))), ...);
        return m;
    }
    __m128i m_vectors[N];
#endif
    char m_marks[N];
};

} // namespace xrbqj::Internal
