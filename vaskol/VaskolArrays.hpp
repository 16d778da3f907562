#pragma once
// The arrays of the soil generator's state: indexed from 1, the first index
// running fastest (column-major), sized per profile and zero-filled when
// sized. An index outside the array throws std::out_of_range with the text
// "invalid vector<T> subscript".
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace vaskol {

[[noreturn]] inline void ThrowSubscript() { throw std::out_of_range("invalid vector<T> subscript"); }

// A one-index array; also used for the lists that are emptied per profile
// and filled by appending.
template <typename T>
class Array {
public:
    Array() = default;
    explicit Array(int n, const T& value = T{}) { resize(n, value); }

    // Replaces the contents by n entries of `value` (n below 0 counts as 0).
    void resize(int n, const T& value = T{}) { v_.assign(static_cast<std::size_t>(std::max(n, 0)), value); }
    void clear() { v_.clear(); }
    void push_back(const T& value) { v_.push_back(value); }
    int size() const { return static_cast<int>(v_.size()); }
    bool empty() const { return v_.empty(); }

    T& operator()(int i) { return v_[index(i)]; }
    const T& operator()(int i) const { return v_[index(i)]; }

    std::vector<T>& values() { return v_; }
    const std::vector<T>& values() const { return v_; }

private:
    std::size_t index(int i) const {
        if (i < 1 || static_cast<std::size_t>(i) > v_.size()) ThrowSubscript();
        return static_cast<std::size_t>(i - 1);
    }
    std::vector<T> v_;
};

// A two-index array (i, j), i = 1..n1 fastest.
template <typename T>
class Array2 {
public:
    Array2() = default;
    void resize(int n1, int n2, const T& value = T{}) {
        n1_ = std::max(n1, 0);
        n2_ = std::max(n2, 0);
        v_.assign(static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_), value);
    }
    void fill(const T& value) { std::fill(v_.begin(), v_.end(), value); }
    int size1() const { return n1_; }
    int size2() const { return n2_; }

    T& operator()(int i, int j) { return v_[index(i, j)]; }
    const T& operator()(int i, int j) const { return v_[index(i, j)]; }

private:
    std::size_t index(int i, int j) const {
        if (i < 1 || i > n1_ || j < 1 || j > n2_) ThrowSubscript();
        return static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(n1_);
    }
    int n1_ = 0;
    int n2_ = 0;
    std::vector<T> v_;
};

// A three-index array (i, j, k), i = 1..n1 fastest.
template <typename T>
class Array3 {
public:
    Array3() = default;
    void resize(int n1, int n2, int n3, const T& value = T{}) {
        n1_ = std::max(n1, 0);
        n2_ = std::max(n2, 0);
        n3_ = std::max(n3, 0);
        v_.assign(static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_) * static_cast<std::size_t>(n3_),
                  value);
    }
    int size1() const { return n1_; }
    int size2() const { return n2_; }

    T& operator()(int i, int j, int k) { return v_[index(i, j, k)]; }
    const T& operator()(int i, int j, int k) const { return v_[index(i, j, k)]; }

private:
    std::size_t index(int i, int j, int k) const {
        if (i < 1 || i > n1_ || j < 1 || j > n2_ || k < 1 || k > n3_) ThrowSubscript();
        return static_cast<std::size_t>(i - 1) +
               static_cast<std::size_t>(n1_) *
                   (static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(n2_));
    }
    int n1_ = 0;
    int n2_ = 0;
    int n3_ = 0;
    std::vector<T> v_;
};

}  // namespace vaskol
