#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class Fw_Text_File;

// Writes the lines of one section of the neutral text until the first failure; after it
// nothing more is read or written, so the lines before stay in the file and the rest of the
// section, its closing line included, is missing. status() answers the first failure.
class Section_Writer {
public:
    explicit Section_Writer(Fw_Text_File& out) : out_(out) {}

    bool ok() const { return status_ == ado::ok; }
    ado::Status status() const { return status_; }
    // Records a failure found outside the writer (answers false when there is one).
    bool check(ado::Status status);

    void line(std::string_view text);
    void empty_line() { line({}); }
    // The label and a one-line value: a line break inside the value is written as a blank, so
    // that it cannot open a line of its own.
    void labelled(std::string_view label, const ado::Variant& value);
    // The label and the value of a column of the current row ("  Name:  " + TASK_NAME).
    void labelled(std::string_view label, ado::Recordset& set, std::string_view column);
    // A value line: the column's text written unchanged with one line end; an empty line when
    // the value is Null or empty.
    void value_line(ado::Recordset& set, std::string_view column);
    // The same, but no line at all when the value is Null.
    void value_line_unless_null(ado::Recordset& set, std::string_view column);
    // A kept text block: its opening line, the column's text unless Null, its closing line.
    void kept_block(ado::Recordset& set, std::string_view open, std::string_view column,
                    std::string_view close);
    // A free-text block ("  Glossary" ... "  End  Glossary"): the same, the text's lines that
    // would end the block guarded (Free_Text_Guard.h), so a planning note cannot close it and
    // write keys of its own; with line_when_null an empty line stands for a Null value.
    void free_text(ado::Recordset& set, std::string_view open, std::string_view column,
                   std::string_view close, bool line_when_null);
    // The label and the column's value, or the label and `fallback` when the value is Null.
    void labelled_or(ado::Recordset& set, std::string_view label, std::string_view column,
                     std::string_view fallback);

    // A column of the current row; Empty after a failure.
    ado::Variant value(ado::Recordset& set, std::string_view column);
    ado::Variant value(ado::Recordset& set, int index);
    // A whole number or another value as text.
    std::string text(const ado::Variant& value);

    // Opens a static read-only query on the connection.
    void open(ado::Recordset& set, const std::string& sql, const ado::Connection_Ref& connection);
    // The same with '?' parameters bound in order.
    void open(ado::Recordset& set, const std::string& sql, std::vector<ado::Variant> parameters,
              const ado::Connection_Ref& connection);
    // A whole-number column of the current row; 0 after a failure (Null fails as
    // err_invalid_use_of_null, a value beyond 32 bits as err_overflow).
    std::int32_t number(ado::Recordset& set, std::string_view column);

private:
    Fw_Text_File& out_;
    ado::Status status_ = ado::ok;
};

// Shows a section's failure (its description, OK button only) and answers it.
ado::Status finish_section(const Section_Writer& out);

} // namespace fw
