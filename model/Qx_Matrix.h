#pragma once

#include "model/Qx_List.h"

#include <string>
#include <string_view>

// The model behind a grid of components: rows and columns are components the matrix holds one
// reference on each (owning lists), with a label and a summary per row and column and a mark
// per set cell. Subclasses decide what forms the rows and columns and when a cell is set.
//
// Texts answered by the label, summary and cell operations belong to the matrix and are
// overwritten by the next call of the same kind; callers copy what they keep.
class Qx_Matrix {
public:
    Qx_Matrix() = default;
    Qx_Matrix(const Qx_Matrix&) = delete;
    Qx_Matrix& operator=(const Qx_Matrix&) = delete;
    virtual ~Qx_Matrix();

    virtual void reload() = 0;
    // The name text of the component at that position; empty when there is none.
    virtual std::string_view row_label(int row);
    virtual std::string_view column_label(int column);
    virtual std::string_view row_summary(int row) = 0;
    virtual std::string_view column_summary(int column) = 0;
    virtual std::string_view cell_text(int row, int column) = 0;
    virtual std::string_view cell_mark() const = 0;
    virtual bool is_cell_set(int row, int column) const = 0;

    Qx_List& rows() { return rows_; }
    const Qx_List& rows() const { return rows_; }
    Qx_List& columns() { return columns_; }
    const Qx_List& columns() const { return columns_; }

protected:
    std::string& summary_text() { return summary_text_; }

private:
    // Declared rows first so that the columns go (and are released) before the rows.
    Qx_List rows_{true};
    Qx_List columns_{true};
    std::string label_text_;
    std::string summary_text_;
};
