// Singly linked chains of cells shared between lists.
//
// The lists of the library (indexes, integers, pragmas) hand their cells around: a sharing copy
// or a Concat makes two lists walk the same cells. Cells therefore live in pools kept alive by
// every list that may reach them, so freeing or forgetting one list never leaves another one
// dangling: the memory goes back when the last list that can reach it is gone.
//
// Every walk is bounded by the list's own last cell and length, so cells that another list
// linked after our last cell are never visited.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessil_detail {

template <class T> struct ChainCell {
    T value;
    ChainCell *next;
};

// Cells of one or more chains, freed all together with the pool once no chain holds it.
//
// Most lists are short: the first cells live in the pool object itself, so a list of up to
// InlineCells values costs one small object; later cells come in blocks that double up to 512
// cells. The count of holders is plain (the readers are single-threaded).
template <class T> class CellPool {
public:
    typedef ChainCell<T> Cell;
    // Cells are copied and dropped without running constructors or destructors of their own.
    static_assert(std::is_trivially_destructible<T>::value, "chain values are plain data");
    static constexpr std::uint32_t InlineCells = 3;
    static constexpr std::uint32_t LargestBlock = 512;

    CellPool(const CellPool &) = delete;
    CellPool &operator=(const CellPool &) = delete;

    // A new pool with one holder.
    static CellPool *Make() { return new CellPool; }
    void Hold() { ++holders_; }
    // Lets go of one holder; the last one frees the pool.
    static void Drop(CellPool *pool) {
        if (pool && --pool->holders_ == 0) Free(pool);
    }

    Cell *New(const T &value) {
        Cell *cell;
        if (used_ < InlineCells) {
            cell = reinterpret_cast<Cell *>(inline_) + used_++;
        } else {
            if (block_used_ == block_capacity_) NewBlock();
            cell = CellsOf(blocks_) + block_used_++;
        }
        return new (cell) Cell{value, nullptr};
    }

    // This pool holds the other one until it is freed itself.
    void Keep(CellPool *other) {
        if (!other || other == this) return;
        if (!kept_) kept_ = new std::vector<CellPool *>;
        else if (kept_->back() == other) return;
        other->Hold();
        kept_->push_back(other);
    }

    // Pools alive now (for the tests of the lists' ownership).
    static std::size_t &Alive() {
        static std::size_t alive = 0;
        return alive;
    }

private:
    // A block is its link to the previous block, then its cells.
    struct BlockHead {
        BlockHead *previous;
    };
    static constexpr std::size_t CellOffset = (sizeof(BlockHead) + alignof(Cell) - 1) / alignof(Cell) * alignof(Cell);
    static Cell *CellsOf(BlockHead *block) {
        return reinterpret_cast<Cell *>(reinterpret_cast<char *>(block) + CellOffset);
    }

    // Frees the pool, then lets go of the pools it kept (kept pools can form long chains, one
    // per Concat: released without recursion). Out of line: the rare path.
    [[gnu::noinline]] static void Free(CellPool *pool) {
        if (!pool->kept_) {
            delete pool;
            return;
        }
        std::vector<CellPool *> work{pool};
        while (!work.empty()) {
            CellPool *p = work.back();
            work.pop_back();
            if (p->kept_)
                for (CellPool *k : *p->kept_)
                    if (--k->holders_ == 0) work.push_back(k);
            delete p;
        }
    }

    CellPool() { ++Alive(); }
    ~CellPool() {
        for (BlockHead *b = blocks_; b;) {
            BlockHead *previous = b->previous;
            ::operator delete(b);
            b = previous;
        }
        delete kept_;
        --Alive();
    }

    void NewBlock() {
        std::uint32_t capacity = block_capacity_ == 0 ? 4 : block_capacity_;
        if (blocks_ && capacity < LargestBlock) capacity *= 2;
        void *room = ::operator new(CellOffset + std::size_t(capacity) * sizeof(Cell));
        blocks_ = new (room) BlockHead{blocks_};
        block_capacity_ = capacity;
        block_used_ = 0;
    }

    std::uint32_t holders_ = 1;
    std::uint32_t used_ = 0;  // of the cells in the pool object
    std::uint32_t block_used_ = 0;
    std::uint32_t block_capacity_ = 0;
    BlockHead *blocks_ = nullptr;  // the newest block
    std::vector<CellPool *> *kept_ = nullptr;
    alignas(Cell) unsigned char inline_[InlineCells * sizeof(Cell)];
};

template <class T> class Chain {
public:
    typedef ChainCell<T> Cell;

    Chain() = default;
    // Copying a chain shares its cells.
    Chain(const Chain &other) : first_(other.first_), last_(other.last_), length_(other.length_), pool_(other.pool_) {
        if (pool_) pool_->Hold();
    }
    Chain &operator=(const Chain &other) {
        if (other.pool_) other.pool_->Hold();
        CellPool<T>::Drop(pool_);
        first_ = other.first_;
        last_ = other.last_;
        length_ = other.length_;
        pool_ = other.pool_;
        return *this;
    }
    Chain(Chain &&other) noexcept
        : first_(other.first_), last_(other.last_), length_(other.length_), pool_(other.pool_) {
        other.first_ = other.last_ = nullptr;
        other.length_ = 0;
        other.pool_ = nullptr;
    }
    Chain &operator=(Chain &&other) noexcept {
        if (this != &other) {
            CellPool<T>::Drop(pool_);
            first_ = other.first_;
            last_ = other.last_;
            length_ = other.length_;
            pool_ = other.pool_;
            other.first_ = other.last_ = nullptr;
            other.length_ = 0;
            other.pool_ = nullptr;
        }
        return *this;
    }
    ~Chain() { CellPool<T>::Drop(pool_); }

    Cell *First() const { return first_; }
    Cell *Last() const { return last_; }
    int Length() const { return length_; }
    bool Empty() const { return length_ == 0; }

    // The cell after c within this chain, null after the last one.
    Cell *Next(const Cell *c) const { return c == last_ ? nullptr : c->next; }

    void Append(const T &value) {
        OwnTail();
        Cell *c = Pool().New(value);
        if (last_) last_->next = c;
        else first_ = c;
        last_ = c;
        ++length_;
    }

    void Cons(const T &value) {
        Cell *c = Pool().New(value);
        c->next = first_;
        first_ = c;
        if (!last_) last_ = c;
        ++length_;
    }

    // Inserts a new cell after `prev` (at the head when prev is null).
    void InsertAfter(Cell *prev, const T &value) {
        if (!prev) {
            Cons(value);
            return;
        }
        if (prev == last_) {
            Append(value);
            return;
        }
        Cell *c = Pool().New(value);
        c->next = prev->next;
        prev->next = c;
        ++length_;
    }

    // Unlinks the cell after `prev` (the head when prev is null); the cell goes back with the pool.
    void RemoveAfter(Cell *prev) {
        Cell *c = prev ? prev->next : first_;
        if (!c || length_ == 0) return;
        if (prev) prev->next = c->next;
        else first_ = (c == last_) ? nullptr : c->next;
        if (c == last_) last_ = prev;
        if (--length_ == 0) first_ = last_ = nullptr;
    }

    void AppendCopies(const Chain &other) {
        // Copy first: other may be this very chain.
        std::vector<T> values;
        values.reserve(other.length_);
        int n = 0;
        for (Cell *c = other.first_; c && n < other.length_; c = other.Next(c), ++n) values.push_back(c->value);
        for (const T &v : values) Append(v);
    }

    // Links the other chain's cells after ours; both chains then walk them.
    void Concat(Chain &other) {
        if (other.length_ == 0) return;
        if (&other == this) {
            AppendCopies(other);
            return;
        }
        OwnTail();
        if (last_) last_->next = other.first_;
        else first_ = other.first_;
        last_ = other.last_;
        length_ += other.length_;
        if (!pool_) {
            pool_ = other.pool_;
            if (pool_) pool_->Hold();
        } else {
            pool_->Keep(other.pool_);
        }
    }

    // Forgets the cells; they are freed once no other chain can reach them.
    void Reset() {
        first_ = last_ = nullptr;
        length_ = 0;
        CellPool<T>::Drop(pool_);
        pool_ = nullptr;
    }

private:
    CellPool<T> &Pool() {
        if (!pool_) pool_ = CellPool<T>::Make();
        return *pool_;
    }

    // Another chain continues after our last cell (a sharing copy that grew): linking there would
    // change what it walks, so we take our own copy of the cells first.
    void OwnTail() {
        if (!last_ || !last_->next) return;
        std::vector<T> values;
        values.reserve(length_);
        int n = 0;
        for (Cell *c = first_; c && n < length_; c = Next(c), ++n) values.push_back(c->value);
        CellPool<T> *old = pool_;
        first_ = last_ = nullptr;
        length_ = 0;
        pool_ = CellPool<T>::Make();
        for (const T &v : values) {
            Cell *c = pool_->New(v);
            if (last_) last_->next = c;
            else first_ = c;
            last_ = c;
            ++length_;
        }
        CellPool<T>::Drop(old);
    }

    Cell *first_ = nullptr;
    Cell *last_ = nullptr;
    int length_ = 0;
    CellPool<T> *pool_ = nullptr;
};

// Walks a chain from its head; remembers the chain's last cell so it stops there.
template <class T> class ChainWalker {
public:
    ChainWalker() = default;
    explicit ChainWalker(const Chain<T> &chain) : current_(chain.First()), last_(chain.Last()), left_(chain.Length()) {}
    T *operator()() {
        if (!current_ || left_ <= 0) return nullptr;
        ChainCell<T> *c = current_;
        current_ = (c == last_) ? nullptr : c->next;
        --left_;
        return &c->value;
    }

private:
    ChainCell<T> *current_ = nullptr;
    ChainCell<T> *last_ = nullptr;
    int left_ = 0;
};

}  // namespace tessil_detail
