#pragma once
// Fixed-size arrays of the global state, indexed from 1 like the routines
// that use them: Fixed<T, N> holds N values a(1)..a(N); Fixed2<T, R, C> holds
// an R x C matrix a(i, j) stored column-major (the first index runs fastest),
// so that data() can be handed to CBLAS/LAPACKE with layout 102.
// Every element starts value-initialised (0 for numbers, zero characters for
// fem::str texts, empty for std::string).
#include <array>
#include <cassert>
#include <cstddef>

namespace Tavrin {

template <typename T, std::size_t N>
struct Fixed {
    std::array<T, N> values{};

    T& operator()(std::size_t i) {
        assert(i >= 1 && i <= N);
        return values[i - 1];
    }
    const T& operator()(std::size_t i) const {
        assert(i >= 1 && i <= N);
        return values[i - 1];
    }
    T* data() { return values.data(); }
    const T* data() const { return values.data(); }
    static constexpr std::size_t size() { return N; }
    auto begin() { return values.begin(); }
    auto end() { return values.end(); }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }
};

template <typename T, std::size_t R, std::size_t C>
struct Fixed2 {
    std::array<T, R * C> values{};

    T& operator()(std::size_t i, std::size_t j) {
        assert(i >= 1 && i <= R && j >= 1 && j <= C);
        return values[(i - 1) + (j - 1) * R];
    }
    const T& operator()(std::size_t i, std::size_t j) const {
        assert(i >= 1 && i <= R && j >= 1 && j <= C);
        return values[(i - 1) + (j - 1) * R];
    }
    T* data() { return values.data(); }
    const T* data() const { return values.data(); }
    static constexpr std::size_t rows() { return R; }
    static constexpr std::size_t columns() { return C; }
};

}  // namespace Tavrin
