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
// ODBC_Class::fetch_text; after a fetch every row holds column_count() cells.
class ODBC_Result {
public:
    ODBC_Result() = default;
    ODBC_Result(const ODBC_Result&) = delete;
    ODBC_Result& operator=(const ODBC_Result&) = delete;

    std::size_t column_count() const { return labels().size(); }
    std::size_t row_count() const { return rows_.size(); }
    const std::vector<RowLabels>& labels() const {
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
    void add_row(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

    // The readers' type name of an ODBC SQL data type code.
    static std::string_view type_name_of(int sql_type);

private:
    std::vector<RowLabels> labels_;
    std::shared_ptr<const std::vector<RowLabels>> shared_labels_;
    std::vector<std::vector<std::string>> rows_;
};
