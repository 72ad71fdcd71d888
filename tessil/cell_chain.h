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
#include <memory>
#include <utility>
#include <vector>

namespace tessil_detail {

template <class T> struct ChainCell {
    T value;
    ChainCell *next;
};

// Cells are allocated in growing blocks and freed all together with the pool.
template <class T> class CellPool {
public:
    CellPool() = default;
    CellPool(const CellPool &) = delete;
    CellPool &operator=(const CellPool &) = delete;

    ~CellPool() {
        // Kept pools can form long chains (one per Concat); release them without recursion.
        std::vector<std::shared_ptr<CellPool>> work;
        work.swap(kept_);
        while (!work.empty()) {
            std::shared_ptr<CellPool> p = std::move(work.back());
            work.pop_back();
            if (p.use_count() == 1) {
                for (auto &k : p->kept_) work.push_back(std::move(k));
                p->kept_.clear();
            }
        }
    }

    ChainCell<T> *New(const T &value) {
        if (used_ == capacity_) {
            capacity_ = capacity_ == 0 ? 2 : (capacity_ < 512 ? capacity_ * 2 : capacity_);
            blocks_.emplace_back(new ChainCell<T>[capacity_]);
            used_ = 0;
        }
        ChainCell<T> *cell = &blocks_.back()[used_++];
        cell->value = value;
        cell->next = nullptr;
        return cell;
    }

    void Keep(const std::shared_ptr<CellPool> &other) {
        if (!other || other.get() == this) return;
        if (!kept_.empty() && kept_.back() == other) return;
        kept_.push_back(other);
    }

private:
    std::vector<std::unique_ptr<ChainCell<T>[]>> blocks_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::vector<std::shared_ptr<CellPool>> kept_;
};

template <class T> class Chain {
public:
    typedef ChainCell<T> Cell;

    Chain() = default;
    // Copying a chain shares its cells.
    Chain(const Chain &) = default;
    Chain &operator=(const Chain &) = default;
    Chain(Chain &&other) noexcept
        : first_(other.first_), last_(other.last_), length_(other.length_), pool_(std::move(other.pool_)) {
        other.first_ = other.last_ = nullptr;
        other.length_ = 0;
    }
    Chain &operator=(Chain &&other) noexcept {
        if (this != &other) {
            first_ = other.first_;
            last_ = other.last_;
            length_ = other.length_;
            pool_ = std::move(other.pool_);
            other.first_ = other.last_ = nullptr;
            other.length_ = 0;
        }
        return *this;
    }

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
        if (!pool_) pool_ = other.pool_;
        else pool_->Keep(other.pool_);
    }

    // Forgets the cells; they are freed once no other chain can reach them.
    void Reset() {
        first_ = last_ = nullptr;
        length_ = 0;
        pool_.reset();
    }

private:
    CellPool<T> &Pool() {
        if (!pool_) pool_ = std::make_shared<CellPool<T>>();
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
        std::shared_ptr<CellPool<T>> old = std::move(pool_);
        first_ = last_ = nullptr;
        length_ = 0;
        pool_ = std::make_shared<CellPool<T>>();
        for (const T &v : values) {
            Cell *c = pool_->New(v);
            if (last_) last_->next = c;
            else first_ = c;
            last_ = c;
            ++length_;
        }
    }

    Cell *first_ = nullptr;
    Cell *last_ = nullptr;
    int length_ = 0;
    std::shared_ptr<CellPool<T>> pool_;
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
