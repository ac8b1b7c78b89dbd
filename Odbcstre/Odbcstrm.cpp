/*
 * Composes one SQL statement as stream text plus a list of bound values, then runs it on the
 * connection. Plain insertions go to buffer_, while an odbc_text value goes to parameters_ and
 * leaves a "?" in the text. execute_statement fetches or executes by kind_, and a fetched result
 * waits in results_ for take_result. Text, values and kind stay after a run, so reset_statement
 * has to come before the next statement is composed.
 */
#include "Odbcstre/Odbcstrm.h"

#include "Odbcstre/ODBC_Class.h"

namespace {

// The source part a failure names, written as the program's texts have always named it
// (backslash, no extension), whatever the build's own file layout.
constexpr const char* kSourcePath = "Odbcstre\\Odbcstrm";

} // namespace

std::string quote_sql_text(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (const char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out;
}

std::string quote_sql_text(const char* text) {
    // A string_view must not be built from a null pointer, so null reads as empty text.
    return quote_sql_text(text != nullptr ? std::string_view(text) : std::string_view());
}

std::ostream& operator<<(std::ostream& out, odbc_text value) {
    // an inserter receives any std::ostream
    if (auto* stream = dynamic_cast<odbcstream*>(&out)) {
        // Value and mark are added together, so the nth "?" matches the nth parameter.
        stream->add_parameter(value.text);
        return out << '?';
    }
    return out << '\'' << quote_sql_text(value.text) << '\'';
}

std::ostream& viewable(std::ostream& out) {
    // a manipulator receives any std::ostream
    if (auto* stream = dynamic_cast<odbcstream*>(&out)) {
        stream->set_statement_kind(odbcstream::Kind::viewable);
    }
    return out;
}

std::ostream& non_viewable(std::ostream& out) {
    // a manipulator receives any std::ostream
    if (auto* stream = dynamic_cast<odbcstream*>(&out)) {
        stream->set_statement_kind(odbcstream::Kind::non_viewable);
    }
    return out;
}

odbcstream::odbcstream(ODBC_Class& connection) : std::ostream(nullptr), connection_(connection) {
    // The base is constructed before buffer_ exists, so it starts with a null buffer; setting the
    // real one also clears the error state this caused.
    rdbuf(&buffer_);
    reset_state();
}

odbcstream::~odbcstream() = default;

void odbcstream::reset_state() {
    kind_ = Kind::viewable;
}

void odbcstream::reset_statement() {
    // Empty, but keeping the buffer's room for the next statement.
    std::string text = std::move(buffer_).str();
    text.clear();
    buffer_.str(std::move(text));
    // Resets the stream's error flags; after a failed insertion, later ones would otherwise write
    // nothing.
    clear();
    parameters_.clear();
    results_.clear();
    reset_state();
}

void odbcstream::add_parameter(std::string_view text) {
    // Stores a copy, so the viewed text need not outlive the insertion.
    parameters_.emplace_back(text);
}

std::string odbcstream::statement_text() const {
    std::string text = buffer_.str();
    const auto mark = text.find('\0');
    if (mark != std::string::npos) {
        text.resize(mark);
    }
    return text;
}

std::unique_ptr<ODBC_Result> odbcstream::take_result() {
    if (results_.empty()) {
        return nullptr;
    }
    std::unique_ptr<ODBC_Result> result = std::move(results_.front());
    results_.pop_front();
    return result;
}

bool odbcstream::fail(int line, std::string_view what) {
    // Stays set after later successes and resets, so it describes the latest failure only.
    failure_ = TXOdbcStm(std::string(kSourcePath) + "[" + std::to_string(line) + "] --> " +
                         std::string(what));
    return false;
}

bool odbcstream::execute_statement() {
    const std::string text = statement_text();
    if (kind_ == Kind::viewable) {
        // A full queue means a caller forgot to take its results; nothing is run then.
        if (results_.size() >= max_queued) {
            return fail(viewable_dispatch_line, "Failed on viewable, non-DBMS ODBC operation.");
        }
        auto result = std::make_unique<ODBC_Result>();
        if (connection_.fetch_text(*result, text, parameters_) == 0) {
            return fail(viewable_dispatch_line, "Failed on viewable, non-DBMS ODBC operation.");
        }
        // Queued only after the fetch succeeded; on failure the result is destroyed and the queue
        // stays as it was.
        results_.push_back(std::move(result));
        return true;
    }
    if (connection_.execute(text, parameters_) == 0) {
        return fail(non_viewable_dispatch_line, "Failed on non-viewable, non-DBMS ODBC operation.");
    }
    return true;
}

bool odbcstream::queue_statement(std::string_view shape, std::vector<ODBC_Queued_Value> values) {
    if (connection_.queue(shape, std::move(values)) == 0) {
        return fail(non_viewable_dispatch_line, "Failed on non-viewable, non-DBMS ODBC operation.");
    }
    return true;
}

bool odbcstream::flush_queued() {
    if (connection_.flush_queued() == 0) {
        return fail(non_viewable_dispatch_line, "Failed on non-viewable, non-DBMS ODBC operation.");
    }
    return true;
}
