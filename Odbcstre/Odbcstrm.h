#pragma once

#include "Odbcstre/ODBC_Queued_Value.h"
#include "Odbcstre/ODBC_Result.h"

#include <deque>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

class ODBC_Class;

// The failure of one statement: where it was dispatched and what kind of statement it was,
// e.g. "Odbcstre\Odbcstrm[290] --> Failed on non-viewable, non-DBMS ODBC operation.".
class TXOdbcStm {
public:
    explicit TXOdbcStm(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The text with every single quote doubled, for a literal between single quotes.
std::string quote_sql_text(std::string_view text);
std::string quote_sql_text(const char* text);

// A text value of a statement. On an odbcstream it becomes a "?" and a bound parameter; on any
// other stream the quoted literal it stands for.
struct odbc_text {
    std::string_view text;
};
std::ostream& operator<<(std::ostream& out, odbc_text value);

// The statement stream: a caller composes one statement with ordinary insertions (fixed words,
// keys and numbers) and odbc_text values, marks it viewable (it yields rows) or non_viewable,
// and executes it on the bound connection. A viewable statement leaves its ODBC_Result in a
// queue of at most max_queued results, taken oldest first.
//
// A failing statement leaves the connection's boxes shown, the queue unchanged and
// execute_statement answering false; failure() then describes it. The stream can be reset
// and used again.
class odbcstream : public std::ostream {
public:
    static constexpr std::size_t max_queued = 19;
    // The source lines the failure texts name.
    static constexpr int viewable_dispatch_line = 256;
    static constexpr int non_viewable_dispatch_line = 290;

    enum class Kind : unsigned char { viewable, non_viewable };

    explicit odbcstream(ODBC_Class& connection);
    ~odbcstream() override;
    odbcstream(const odbcstream&) = delete;
    odbcstream& operator=(const odbcstream&) = delete;

    // Viewable again; no text, parameters or queued results.
    void reset_statement();
    virtual void reset_state();

    [[nodiscard]] bool execute_statement();
    // A row statement handed to the connection's queue (ODBC_Class::queue) as its shape and
    // values; the stream's own text and parameters are neither used nor changed. A false
    // answer (this row's or an earlier queued row's failure) reads as execute_statement's.
    [[nodiscard]] bool queue_statement(std::string_view shape,
                                       std::vector<ODBC_Queued_Value> values);
    // Runs the rows queued so far; false, with failure() set, when one of them failed.
    [[nodiscard]] bool flush_queued();
    // The oldest queued result, now the caller's; null when none waits.
    std::unique_ptr<ODBC_Result> take_result();

    Kind statement_kind() const { return kind_; }
    void set_statement_kind(Kind kind) { kind_ = kind; }
    // The composed text up to its end mark (a zero character), and its values.
    std::string statement_text() const;
    const std::vector<std::string>& parameters() const { return parameters_; }
    void add_parameter(std::string_view text);
    std::size_t queued() const { return results_.size(); }
    const TXOdbcStm& failure() const { return failure_; }
    ODBC_Class& connection() const { return connection_; }

private:
    [[nodiscard]] bool fail(int line, std::string_view what);

    std::stringbuf buffer_;
    ODBC_Class& connection_;
    std::deque<std::unique_ptr<ODBC_Result>> results_;
    std::vector<std::string> parameters_;
    Kind kind_ = Kind::viewable;
    TXOdbcStm failure_{""};
};

// Manipulators: on an odbcstream they set the statement kind; on other streams nothing.
std::ostream& viewable(std::ostream& out);
std::ostream& non_viewable(std::ostream& out);
