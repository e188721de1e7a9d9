#pragma once
// A two-dimensional table of rows x cols values, stored row by row (a colour table of 30 costumes by 3
// materials, a pattern table of 10 avatars by 30 costumes). Out-of-range cells are the caller's fault:
// at() checks and answers a shared fallback cell instead of touching memory outside the table.
#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
class Array2D {
public:
    Array2D() = default;
    Array2D(size_t rows, size_t cols, const T& fill = T{})
        : rows_(rows), cols_(cols), cells_(rows * cols, Cell{fill}) {}

    // Makes the table rows x cols of `fill` again, in the memory it holds where that is enough.
    void assign(size_t rows, size_t cols, const T& fill = T{}) {
        rows_ = rows;
        cols_ = cols;
        cells_.assign(rows * cols, Cell{fill});
    }

    size_t rows() const { return rows_; }
    size_t cols() const { return cols_; }
    size_t size() const { return cells_.size(); }
    bool contains(size_t row, size_t col) const { return row < rows_ && col < cols_; }

    T& operator()(size_t row, size_t col) { return cells_[row * cols_ + col].value; }
    const T& operator()(size_t row, size_t col) const { return cells_[row * cols_ + col].value; }
    T& at(size_t row, size_t col) { return contains(row, col) ? (*this)(row, col) : Fallback(); }
    const T& at(size_t row, size_t col) const { return contains(row, col) ? (*this)(row, col) : Fallback(); }
    // Cells in row order, for the store.
    T& cell(size_t i) { return cells_[i].value; }
    const T& cell(size_t i) const { return cells_[i].value; }

    bool operator==(const Array2D& o) const {
        if (rows_ != o.rows_ || cols_ != o.cols_) return false;
        for (size_t i = 0; i < cells_.size(); ++i)
            if (!(cells_[i].value == o.cells_[i].value)) return false;
        return true;
    }

private:
    // Wrapping the value keeps Array2D<bool> cells addressable (std::vector<bool> packs its bits).
    struct Cell {
        T value;
    };
    size_t rows_ = 0;
    size_t cols_ = 0;
    std::vector<Cell> cells_;

    static T& Fallback() {
        static T cell{};
        cell = T{};
        return cell;
    }
};

}  // namespace engine
