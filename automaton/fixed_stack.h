// A stack of at most N items held in one allocation.
#pragma once

namespace trov {

template <class T, int N> class TROVFixedStack {
public:
    static const int Capacity = N;

    int Count() const { return count; }
    bool IsFull() const { return count == N; }
    void Push(const T &item) { items[count++] = item; }
    T &Pop() { return items[--count]; }
    T &operator[](int i) { return items[i]; }
    const T &operator[](int i) const { return items[i]; }

private:
    int count = 0;
    T items[N];
};

}  // namespace trov
