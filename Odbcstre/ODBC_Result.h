#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One column of a result: its name as the driver gives it and the type name the readers
// were written against ("UCHAR*", "long int", "double" or "unknown").
struct RowLabels {
    std::string name;
    std::string type_name;
};

// The whole result set of one SELECT, held in memory: every cell as Windows-1252 text, a NULL
// cell as the empty text, each cell whole however long. Filled once by
// ODBC_Class::fetch_text, cell after cell in row order; a row counts once all column_count() of
// its cells are in. The cells' texts lie end to end in one buffer, so a row costs no
// allocation of its own.
//
// A result can also be some rows of another, whole result, in an order of their own (made by
// rows_of): it reads like a result of those rows alone and shares the whole one's labels and
// cells, which it keeps alive.
class ODBC_Result {
public:
    ODBC_Result() = default;
    ODBC_Result(const ODBC_Result&) = delete;
    ODBC_Result& operator=(const ODBC_Result&) = delete;

    // The rows of whole at the given 0-based positions, in that order; each position must be
    // below whole->row_count().
    static std::unique_ptr<ODBC_Result> rows_of(std::shared_ptr<const ODBC_Result> whole,
                                                std::vector<std::size_t> rows);

    std::size_t column_count() const { return labels().size(); }
    std::size_t row_count() const;
    const std::vector<RowLabels>& labels() const {
        if (whole_) {
            return whole_->labels();
        }
        return shared_labels_ ? *shared_labels_ : labels_;
    }

    // The cell at the 0-based row and column; nothing when either is out of range.
    std::optional<std::string_view> value_at(std::size_t row, std::size_t column) const;

    // Used while fetching: a label per column, or the labels of a statement that runs again
    // shared by all of its results.
    void add_label(RowLabels label) { labels_.push_back(std::move(label)); }
    void share_labels(std::shared_ptr<const std::vector<RowLabels>> labels) {
        shared_labels_ = std::move(labels);
    }
    // The next cell, after the previous row's last; call only once the labels are in.
    void add_cell(std::string_view text) {
        text_.append(text);
        ends_.push_back(text_.size());
    }
    // Room for `rows` more rows, so that the buffers are not copied as they grow: their cell
    // ends, and their texts at the mean size of the rows held so far (a guess; texts beyond
    // it grow the buffer as usual).
    void reserve_rows(std::size_t rows);
    // Drops the cells of a row that was not finished, as after a failed fetch.
    void drop_unfinished_row();

    // The readers' type name of an ODBC SQL data type code.
    static std::string_view type_name_of(int sql_type);

private:
    std::vector<RowLabels> labels_;
    std::shared_ptr<const std::vector<RowLabels>> shared_labels_;
    // All cells' texts end to end, and where each cell ends in it: cell c of row r is the
    // (r * column_count() + c)-th, starting where the one before it ends.
    std::string text_;
    std::vector<std::size_t> ends_;
    // Set for a result of chosen rows: the whole result and the positions in it.
    std::shared_ptr<const ODBC_Result> whole_;
    std::vector<std::size_t> picked_;
};
