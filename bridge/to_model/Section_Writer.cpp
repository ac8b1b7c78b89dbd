/*
 * Turns recordset values into lines of the output text and remembers the first failure. The reads,
 * prints and opens test ok() beforehand and pass their status to check(), so callers can chain
 * calls and test once at the end. The label and block methods are built from value() and line().
 * finish_section comes after the last line of a section, shows the failure and hands back the
 * status.
 */
#include "bridge/to_model/Section_Writer.h"

#include "bridge/Fw_Text_File.h"
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Planning_Db_Helpers.h"
#include "platform/ado/Vb_Text.h"
#include "platform/common/Free_Text_Guard.h"

#include <algorithm>

namespace fw {

// Answers whether the whole section is still good, not just this status: check(ok) is false after
// an earlier failure, and a later failure does not replace the first.
bool Section_Writer::check(ado::Status status) {
    if (status_ == ado::ok && status != ado::ok) {
        status_ = status;
    }
    return status_ == ado::ok;
}

void Section_Writer::line(std::string_view text) {
    if (ok()) {
        check(out_.print(text));
    }
}

void Section_Writer::labelled(std::string_view label, const ado::Variant& value) {
    if (!ok()) {
        return;
    }
    std::string whole(label);
    whole += vb_text::one_line(value.text_or_empty());
    line(whole);
}

void Section_Writer::labelled(std::string_view label, ado::Recordset& set,
                              std::string_view column) {
    const ado::Variant read = value(set, column);
    labelled(label, read);
}

void Section_Writer::value_line(ado::Recordset& set, std::string_view column) {
    const ado::Variant read = value(set, column);
    line(read.text_or_empty());
}

void Section_Writer::value_line_unless_null(ado::Recordset& set, std::string_view column) {
    const ado::Variant read = value(set, column);
    if (ok() && !read.is_null()) {
        line(read.text_or_empty());
    }
}

void Section_Writer::kept_block(ado::Recordset& set, std::string_view open, std::string_view column,
                                std::string_view close) {
    line(open);
    value_line_unless_null(set, column);
    line(close);
}

void Section_Writer::free_text(ado::Recordset& set, std::string_view open, std::string_view column,
                               std::string_view close, bool line_when_null) {
    line(open);
    const ado::Variant read = value(set, column);
    if (ok() && (line_when_null || !read.is_null())) {
        // The tag is the opening line without its leading blanks: "  Purpose" gives "Purpose". For
        // a line of blanks find_first_not_of answers npos; min turns that into the length, where
        // substr gives an empty view instead of throwing.
        const std::string_view tag =
            open.substr(std::min(open.find_first_not_of(' '), open.size()));
        line(guarded_free_text(read.text_or_empty(), tag));
    }
    line(close);
}

void Section_Writer::labelled_or(ado::Recordset& set, std::string_view label,
                                 std::string_view column, std::string_view fallback) {
    const ado::Variant read = value(set, column);
    // Only Null takes the fallback; an empty value prints the label alone.
    labelled(label, read.is_null() ? ado::Variant(std::string(fallback)) : read);
}

ado::Variant Section_Writer::value(ado::Recordset& set, std::string_view column) {
    ado::Variant out;
    if (!ok()) {
        return out;
    }
    const ado::Status status = set.get(column, out);
    if (status == ado::err_no_current_record) {
        // Says which value could not be read: the bare text names no place.
        check(ado::raise(status, ado::err().description + " (" + std::string(column) + ")"));
        return {};
    }
    if (!check(status)) {
        // A new Variant is returned so that callers get Empty whatever the failed get left in out.
        return {};
    }
    return out;
}

ado::Variant Section_Writer::value(ado::Recordset& set, int index) {
    ado::Variant out;
    if (ok() && !check(set.get(index, out))) {
        return {};
    }
    return out;
}

std::string Section_Writer::text(const ado::Variant& value) {
    return value.text_or_empty();
}

void Section_Writer::open(ado::Recordset& set, const std::string& sql,
                          const ado::Connection_Ref& connection) {
    if (ok()) {
        // A static cursor can count its rows and move back to the first; write_scenarios and its
        // helpers rely on both.
        check(set.Open(sql, connection, ado::adOpenStatic, ado::adLockReadOnly));
    }
}

void Section_Writer::open(ado::Recordset& set, const std::string& sql,
                          std::vector<ado::Variant> parameters,
                          const ado::Connection_Ref& connection) {
    if (ok()) {
        check(set.Open(sql, std::move(parameters), connection, ado::adOpenStatic,
                       ado::adLockReadOnly));
    }
}

std::int32_t Section_Writer::number(ado::Recordset& set, std::string_view column) {
    const ado::Variant read = value(set, column);
    std::int32_t out = 0;
    if (ok() && !check(read.to_int32(out))) {
        return 0;
    }
    return out;
}

// The status is returned even when nothing is shown, so callers must still test it. Nothing is
// reset: a second call for the same writer would show the failure again.
ado::Status finish_section(const Section_Writer& out) {
    // Numbers that ran out stop the whole conversion; the driver reports that once.
    if (!out.ok() && conversion_state().number_failure.empty()) {
        show_failure();
    }
    return out.status();
}

} // namespace fw
