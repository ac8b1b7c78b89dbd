/*
 * Answers row and column labels from one shared buffer, so fetching a column label overwrites the
 * row label fetched before it.
 */
#include "model/Qx_Matrix.h"

Qx_Matrix::~Qx_Matrix() = default;

std::string_view Qx_Matrix::row_label(int row) {
    label_text_.clear();
    if (const Qx_Component* component = rows_.item_at(row)) {
        label_text_ = component->name_text();
    }
    return label_text_;
}

std::string_view Qx_Matrix::column_label(int column) {
    label_text_.clear();
    if (const Qx_Component* component = columns_.item_at(column)) {
        label_text_ = component->name_text();
    }
    return label_text_;
}
