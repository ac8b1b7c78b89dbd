/*
 * Carries values between the bridge's variants and ODBC. Outgoing, Parameters::bind picks a C type
 * and an SQL type for each value and parks it in a slot that the driver reads at execution.
 * Incoming, describe lists the result's columns, and read_value turns one column of the current
 * row into a variant, going by the column's type first and by the text it holds second. Statement
 * owns one handle and frees it, environment makes the handle that connections are allocated from,
 * and raise_diag turns a driver's complaint into the current failure.
 */
#include "platform/ado/Odbc_Call.h"

#include "platform/ado/Ado_Text.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>

namespace odbc_call {
namespace {

constexpr std::size_t message_capacity = 1024;
constexpr std::size_t chunk_size = 4096;
constexpr SQLSMALLINT name_capacity = 256;

} // namespace

SQLHENV environment() {
    // Made on the first call and kept for the whole process. A failed allocation is kept as well,
    // so later calls go on answering null.
    static SQLHENV env = [] {
        SQLHENV made = nullptr;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &made))) {
            return static_cast<SQLHENV>(nullptr);
        }
        // Must come before a connection is allocated: the driver manager refuses one on an
        // environment whose version is not set.
        SQLSetEnvAttr(made, SQL_ATTR_ODBC_VERSION,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_OV_ODBC3)), 0);
        return made;
    }();
    return env;
}

// Reads the first diagnostic record alone. It has to run before another ODBC call on the same
// handle, which would replace the records, and before the handle is freed.
ado::Status raise_diag(SQLSMALLINT handle_type, SQLHANDLE handle, std::string_view fallback) {
    std::array<SQLCHAR, 6> state{};
    std::array<SQLCHAR, message_capacity> message{};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (handle != nullptr &&
        SQL_SUCCEEDED(SQLGetDiagRec(handle_type, handle, 1, state.data(), &native, message.data(),
                                    static_cast<SQLSMALLINT>(message.size()), &length))) {
        // The reported length is that of the full message even when the buffer cut it: for 1500,
        // 1023 bytes are kept, the last byte of the buffer being the terminating zero.
        const std::size_t kept =
            std::min<std::size_t>(static_cast<std::size_t>(length), message.size() - 1);
        return ado::raise(ado::err_database,
                          std::string(reinterpret_cast<const char*>(message.data()), kept));
    }
    return ado::raise(ado::err_database, fallback);
}

Statement::~Statement() {
    reset();
}

Statement::Statement(Statement&& other) noexcept
    : handle_(other.handle_), kept_text_(std::move(other.kept_text_)),
      kept_opening_(other.kept_opening_), columns_(std::move(other.columns_)),
      described_(other.described_) {
    // With its handle null, the source's destructor has nothing to free, so the handle is not
    // freed twice.
    other.handle_ = nullptr;
    other.described_ = false;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The handle held so far must be freed before it is overwritten, or it would leak. The
        // self-move test above keeps this from freeing the very handle about to be taken.
        reset();
        handle_ = other.handle_;
        kept_text_ = std::move(other.kept_text_);
        kept_opening_ = other.kept_opening_;
        columns_ = std::move(other.columns_);
        described_ = other.described_;
        other.handle_ = nullptr;
        other.described_ = false;
    }
    return *this;
}

ado::Status Statement::allocate(SQLHDBC dbc) {
    // The old handle goes, and its kept text with it, so the new handle cannot enter the
    // connection's pool under the old text.
    reset();
    if (dbc == nullptr) {
        return ado::raise(ado::err_object_closed);
    }
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &handle_))) {
        handle_ = nullptr;
        return raise_diag(SQL_HANDLE_DBC, dbc, "The driver gave no statement.");
    }
    return ado::ok;
}

void Statement::reset() {
    if (handle_ != nullptr) {
        SQLFreeHandle(SQL_HANDLE_STMT, handle_);
        handle_ = nullptr;
    }
    kept_text_.clear();
    columns_.clear();
    described_ = false;
}

namespace {

ado::Status read_chunks(SQLHSTMT statement, int number, SQLSMALLINT c_type, std::string& out,
                        bool& is_null) {
    out.clear();
    is_null = false;
    // Left unfilled: the driver writes every byte read from it, and clearing the whole chunk
    // for every value read was a good part of a row's reading.
    std::array<char, chunk_size> buffer; // NOLINT(cppcoreguidelines-pro-type-member-init)
    // Character data ends with a zero the driver adds inside the buffer.
    const std::size_t terminator = c_type == SQL_C_CHAR ? 1 : 0;
    // A text of 10000 bytes arrives as 4095, 4095 and 1810: the terminator takes one byte of each
    // full buffer, and the loop ends once the rest fits. Binary data uses all 4096.
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc =
            SQLGetData(statement, static_cast<SQLUSMALLINT>(number), c_type, buffer.data(),
                       static_cast<SQLLEN>(buffer.size()), &indicator);
        if (rc == SQL_NO_DATA) {
            return ado::ok;
        }
        if (!SQL_SUCCEEDED(rc)) {
            return raise_diag(SQL_HANDLE_STMT, statement, "A column value could not be read.");
        }
        if (indicator == SQL_NULL_DATA) {
            is_null = true;
            return ado::ok;
        }
        const std::size_t room = buffer.size() - terminator;
        // The indicator counts the bytes that were left before this call, not those delivered, so
        // one larger than the room means a full buffer with more to come. SQL_NO_TOTAL, where the
        // driver cannot say how much is left, is treated the same way.
        const bool whole = rc == SQL_SUCCESS && indicator != SQL_NO_TOTAL &&
                           static_cast<std::size_t>(indicator) <= room;
        const std::size_t got = whole ? static_cast<std::size_t>(indicator) : room;
        out.append(buffer.data(), got);
        if (whole) {
            return ado::ok;
        }
    }
}

bool parse_sql_timestamp(std::string_view text, ado::Date_Time& out) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    const std::string copy(text);
    const int fields = std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &year, &month, &day,
                                   &hour, &minute, &second);
    // "2024-05-17" fills 3 fields and leaves the time at midnight. "2024-05-17 08:30" fills 5 and
    // is refused, and read_value then keeps it as text. A fraction after the seconds is ignored.
    if (fields != 3 && fields != 6) {
        return false;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59) {
        return false;
    }
    out = {year, month, day, hour, minute, second};
    return true;
}

ado::Variant integer_value(std::string_view text, int sql_type) {
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12.5" stops at the point with 12 read, so it is read again
    // as the fraction 12.5. A whole number too large for 64 bits also goes this way.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        // SQLite keeps what it was given; a column declared whole may hold a fraction or text.
        double number = 0;
        const auto real = std::from_chars(text.data(), text.data() + text.size(), number);
        if (real.ec == std::errc() && real.ptr == text.data() + text.size()) {
            return number;
        }
        return ado::Variant(ado_text::cp1252_from_utf8(text));
    }
    const bool small = sql_type == SQL_SMALLINT || sql_type == SQL_TINYINT;
    // The result depends on the declared type as well as the value: 300 is an int16 from a
    // SMALLINT column but an int32 from an INTEGER one, and 40000 in a SMALLINT column is widened,
    // not cut.
    if (small && value >= std::numeric_limits<std::int16_t>::min() &&
        value <= std::numeric_limits<std::int16_t>::max()) {
        return static_cast<std::int16_t>(value);
    }
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(value);
    }
    // Values such as 5000000000 end here; a double holds every whole number exactly only up to 2
    // to the power 53.
    return static_cast<double>(value);
}

} // namespace

// `binary_size` is both a flag and a limit: 0 means the parameter is not declared binary, and
// anything above is the most bytes it takes.
ado::Status Parameters::bind(SQLHSTMT statement, int number, const ado::Variant& value,
                             SQLULEN binary_size) {
    // The driver stores the addresses of the slot's fields and reads through them at SQLExecute,
    // so the slot must neither move nor be destroyed before then.
    Slot& slot = slots_.emplace_back();
    SQLSMALLINT c_type = SQL_C_CHAR;
    SQLSMALLINT sql_type = SQL_VARCHAR;
    SQLULEN column_size = 1;
    SQLPOINTER data = nullptr;
    SQLLEN buffer_length = 0;
    switch (value.type()) {
    case ado::Variant_Type::empty:
    case ado::Variant_Type::null:
        slot.indicator = SQL_NULL_DATA;
        if (binary_size > 0) {
            c_type = SQL_C_BINARY;
            sql_type = SQL_LONGVARBINARY;
        }
        data = slot.bytes.data();
        break;
    case ado::Variant_Type::int16:
    case ado::Variant_Type::int32:
    case ado::Variant_Type::boolean: {
        std::int32_t whole = 0;
        (void)value.to_int32(whole);
        slot.integer = whole;
        c_type = SQL_C_SBIGINT;
        sql_type = SQL_BIGINT;
        column_size = 0;
        data = &slot.integer;
        break;
    }
    case ado::Variant_Type::float64:
        (void)value.to_double(slot.number);
        c_type = SQL_C_DOUBLE;
        sql_type = SQL_DOUBLE;
        column_size = 0;
        data = &slot.number;
        break;
    case ado::Variant_Type::text:
        if (binary_size > 0) {
            // Taken as raw bytes: the conversion to UTF-8 would change the bytes from 0x80 up.
            slot.bytes = *value.text_value();
            c_type = SQL_C_BINARY;
            sql_type = SQL_LONGVARBINARY;
        } else {
            slot.bytes = ado_text::utf8_from_cp1252(*value.text_value());
            sql_type = SQL_LONGVARCHAR;
        }
        break;
    case ado::Variant_Type::bytes: {
        const auto& bytes = *value.bytes_value();
        slot.bytes.assign(bytes.begin(), bytes.end());
        c_type = SQL_C_BINARY;
        sql_type = SQL_LONGVARBINARY;
        break;
    }
    case ado::Variant_Type::date: {
        const ado::Date_Time& date = *value.date_value();
        // Dates travel as text such as "2024-05-17 08:30:00", the form parse_sql_timestamp reads
        // back.
        std::array<char, 64> text{};
        const int length =
            std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d:%02d", date.year,
                          date.month, date.day, date.hour, date.minute, date.second);
        slot.bytes.assign(text.data(), static_cast<std::size_t>(length));
        break;
    }
    }
    // Numbers point into the slot and NULL has its own indicator, so the values held in slot.bytes
    // are what comes here with `data` still unset.
    if (data == nullptr) {
        // A value too long is refused, not cut: 300 bytes for a size of 255 raise a failure and
        // nothing is bound.
        if (binary_size > 0 && slot.bytes.size() > binary_size) {
            return ado::raise(ado::err_database, "A value of " + std::to_string(slot.bytes.size()) +
                                                     " bytes does not fit its parameter of " +
                                                     std::to_string(binary_size) + " bytes.");
        }
        slot.indicator = static_cast<SQLLEN>(slot.bytes.size());
        // An empty value declares a column size of 1 while its indicator says 0 bytes, which keeps
        // it apart from NULL.
        column_size = std::max<SQLULEN>(1, slot.bytes.size());
        buffer_length = static_cast<SQLLEN>(slot.bytes.size());
        data = slot.bytes.data();
    }
    const SQLRETURN rc =
        SQLBindParameter(statement, static_cast<SQLUSMALLINT>(number), SQL_PARAM_INPUT, c_type,
                         sql_type, column_size, 0, data, buffer_length, &slot.indicator);
    if (!SQL_SUCCEEDED(rc)) {
        return raise_diag(SQL_HANDLE_STMT, statement, "A parameter could not be bound.");
    }
    return ado::ok;
}

ado::Status read_value(SQLHSTMT statement, int number, int sql_type, ado::Variant& out) {
    bool is_null = false;
    std::string raw;
    switch (sql_type) {
    case SQL_DOUBLE:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_NUMERIC:
    case SQL_DECIMAL: {
        double value = 0;
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(statement, static_cast<SQLUSMALLINT>(number), SQL_C_DOUBLE,
                                        &value, sizeof value, &indicator);
        if (!SQL_SUCCEEDED(rc)) {
            return raise_diag(SQL_HANDLE_STMT, statement, "A column value could not be read.");
        }
        // The indicator decides, not the number: `value` is 0 both for a stored zero and for NULL.
        out = indicator == SQL_NULL_DATA ? ado::Variant::null() : ado::Variant(value);
        return ado::ok;
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        if (const ado::Status status = read_chunks(statement, number, SQL_C_BINARY, raw, is_null);
            status != ado::ok) {
            return status;
        }
        out = is_null ? ado::Variant::null()
                      : ado::Variant(std::vector<unsigned char>(raw.begin(), raw.end()));
        return ado::ok;
    default:
        break;
    }
    // The remaining types are fetched as text first, because SQLite may hold a text or a fraction
    // in a column declared whole or as a date, and a typed read could lose it.
    if (const ado::Status status = read_chunks(statement, number, SQL_C_CHAR, raw, is_null);
        status != ado::ok) {
        return status;
    }
    if (is_null) {
        out = ado::Variant::null();
        return ado::ok;
    }
    switch (sql_type) {
    case SQL_BIT:
        out = ado::Variant(raw != "0" && !raw.empty());
        return ado::ok;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        out = integer_value(raw, sql_type);
        return ado::ok;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_DATE: {
        ado::Date_Time date;
        // Text that does not parse comes back as text, so a caller cannot count on a date variant
        // from a date column.
        out = parse_sql_timestamp(raw, date) ? ado::Variant(date)
                                             : ado::Variant(ado_text::cp1252_from_utf8(raw));
        return ado::ok;
    }
    default:
        out = ado::Variant(ado_text::cp1252_from_utf8(raw));
        return ado::ok;
    }
}

ado::Status describe(SQLHSTMT statement, std::vector<Column_Info>& out) {
    out.clear();
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(statement, &count))) {
        return raise_diag(SQL_HANDLE_STMT, statement, "The query's columns could not be read.");
    }
    // ODBC numbers result columns from 1; 0 is the bookmark column. A statement without a result
    // set has a count of 0 and gives an empty list and ok.
    for (SQLSMALLINT i = 1; i <= count; ++i) {
        std::array<SQLCHAR, name_capacity> name{};
        SQLSMALLINT name_length = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        if (!SQL_SUCCEEDED(SQLDescribeCol(statement, static_cast<SQLUSMALLINT>(i), name.data(),
                                          name_capacity, &name_length, &type, &size, &digits,
                                          &nullable))) {
            return raise_diag(SQL_HANDLE_STMT, statement, "The query's columns could not be read.");
        }
        const std::size_t kept =
            std::min<std::size_t>(static_cast<std::size_t>(name_length), name_capacity - 1);
        out.push_back({ado_text::cp1252_from_utf8(
                           std::string_view(reinterpret_cast<const char*>(name.data()), kept)),
                       type});
    }
    return ado::ok;
}

} // namespace odbc_call
