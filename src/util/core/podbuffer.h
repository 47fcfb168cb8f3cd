#pragma once
// A growable array of plain values in one block from malloc. It grows with realloc,
// which moves the pages of a large block instead of copying them: a column that
// doubles never holds its old and its new copy at once, and capacity not yet
// written costs no resident memory. release() hands the block back at once.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace util {

template <typename T>
class PodBuffer
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    PodBuffer() = default;
    PodBuffer(const PodBuffer &o) { append(o.data(), o.size()); }
    PodBuffer(PodBuffer &&o) noexcept
        : m_data(std::exchange(o.m_data, nullptr)), m_size(std::exchange(o.m_size, 0)),
          m_capacity(std::exchange(o.m_capacity, 0))
    {
    }
    PodBuffer &operator=(const PodBuffer &o)
    {
        if (this != &o) {
            m_size = 0;
            append(o.data(), o.size());
        }
        return *this;
    }
    PodBuffer &operator=(PodBuffer &&o) noexcept
    {
        if (this != &o) {
            std::free(m_data);
            m_data = std::exchange(o.m_data, nullptr);
            m_size = std::exchange(o.m_size, 0);
            m_capacity = std::exchange(o.m_capacity, 0);
        }
        return *this;
    }
    ~PodBuffer() { std::free(m_data); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }
    T *data() { return m_data; }
    const T *data() const { return m_data; }
    T &operator[](size_t i) { return m_data[i]; }
    const T &operator[](size_t i) const { return m_data[i]; }
    T *begin() { return m_data; }
    T *end() { return m_data + m_size; }
    const T *begin() const { return m_data; }
    const T *end() const { return m_data + m_size; }
    T &back() { return m_data[m_size - 1]; }
    const T &back() const { return m_data[m_size - 1]; }

    void push_back(T v)
    {
        if (m_size == m_capacity)
            grow(m_size + 1);
        m_data[m_size++] = v;
    }

    // `p` may point into this buffer.
    void append(const T *p, size_t n)
    {
        if (n == 0)
            return;
        if (n > m_capacity - m_size) {
            const bool inside = m_data && p >= m_data && p < m_data + m_size;
            const size_t at = inside ? size_t(p - m_data) : 0;
            grow(m_size + n);
            if (inside)
                p = m_data + at;
        }
        std::memcpy(m_data + m_size, p, n * sizeof(T));
        m_size += n;
    }

    // New elements take `fill`.
    void resize(size_t n, T fill = T{})
    {
        if (n > m_capacity)
            reallocate(n);
        std::fill(m_data + std::min(m_size, n), m_data + n, fill);
        m_size = n;
    }
    void assign(size_t n, T fill)
    {
        m_size = 0;
        resize(n, fill);
    }
    void reserve(size_t n)
    {
        if (n > m_capacity)
            reallocate(n);
    }
    void clear() { m_size = 0; }
    void shrinkToFit()
    {
        if (m_size == 0)
            release();
        else if (m_capacity > m_size)
            reallocate(m_size);
    }
    void release()
    {
        std::free(m_data);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }
    size_t bytes() const { return m_capacity * sizeof(T); }

private:
    void grow(size_t need) { reallocate(std::max({need, m_capacity * 2, size_t(16)})); }
    void reallocate(size_t n)
    {
        if (n > std::numeric_limits<size_t>::max() / sizeof(T))
            throw std::bad_alloc();
        void *p = std::realloc(m_data, n * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        m_data = static_cast<T *>(p);
        m_capacity = n;
    }

    T *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

} // namespace util
